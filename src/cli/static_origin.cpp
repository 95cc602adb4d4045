// The static almanac's start without the kernel's name of the program. The
// GNU C library's start-up of a static program asks the kernel for the
// program's own path (/proc/self/exe, some 20 µs in a new process, a
// fortieth of a whole `tabrelix almanac sun`) only to keep it for "$ORIGIN"
// in the paths of shared objects opened later; the almanac opens none. Its
// origin is given here as unknown, as the C library itself gives it where
// the kernel cannot say. Linked only into the static almanac (CMakeLists.txt),
// so the C library's own definition is never taken from its archive (were it
// taken too, the link would fail on the double definition, not go wrong).
#include <climits>  // any header of the C library names it (__GLIBC__)

#ifdef __GLIBC__
// The origin of the program, or (char *) -1 where it is not known.
extern "C" const char* _dl_get_origin() {
  return reinterpret_cast<const char*>(-1);
}
#endif
