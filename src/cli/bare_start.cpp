// The front door's start on the bare system calls of Linux (x86-64 and
// AArch64), in place of the C library's. The door only reads its own path
// and replaces itself by the console or a companion (cli/hand_over.cpp),
// yet the C library's static start-up touches some 25 pages to get there,
// about half a millisecond a start on a virtual machine: a third of a
// whole `tabrelix almanac sun`. With this file the door costs the one exec
// and little more. Other machines build the door on the C library.
//
// Provided here, and nothing else: the entry point, readlink, execve,
// write, errno, environ, getauxval, and the memory routines a compiler may
// call.
#include <cstddef>

#if !defined(__linux__) || !(defined(__x86_64__) || defined(__aarch64__))
#error "the bare front door is for Linux on x86-64 or AArch64; build the door on the C library"
#endif

extern "C" {

char** environ = nullptr;

namespace {
int lastError = 0;

long systemCall(long number, long a, long b, long c, long d) {
#if defined(__x86_64__)
  long result;
  register long r10 __asm__("r10") = d;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                   : "rcx", "r11", "memory");
  return result;
#else
  register long x8 __asm__("x8") = number;
  register long x0 __asm__("x0") = a;
  register long x1 __asm__("x1") = b;
  register long x2 __asm__("x2") = c;
  register long x3 __asm__("x3") = d;
  __asm__ volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3) : "memory");
  return x0;
#endif
}

// A system call's result, its error kept in errno as the C library keeps it.
long checked(long result) {
  if (result < 0 && result > -4096) {
    lastError = static_cast<int>(-result);
    return -1;
  }
  return result;
}

#if defined(__x86_64__)
constexpr long sysWrite = 1, sysReadlink = 89, sysExecve = 59;
#else
constexpr long sysWrite = 64, sysReadlinkAt = 78, sysExecve = 221, atCurrentFolder = -100;
#endif
}  // namespace

int* __errno_location() {
  return &lastError;
}

long write(int fd, const void* bytes, std::size_t length) {
  return checked(
      systemCall(sysWrite, fd, reinterpret_cast<long>(bytes), static_cast<long>(length), 0));
}

long readlink(const char* path, char* into, std::size_t room) {
#if defined(__x86_64__)
  return checked(systemCall(sysReadlink, reinterpret_cast<long>(path), reinterpret_cast<long>(into),
                            static_cast<long>(room), 0));
#else
  return checked(systemCall(sysReadlinkAt, atCurrentFolder, reinterpret_cast<long>(path),
                            reinterpret_cast<long>(into), static_cast<long>(room)));
#endif
}

// The kernel's word `type` of the auxiliary vector, which it lays out just
// past the environment's end; 0 where it gives none.
unsigned long getauxval(unsigned long type) {
  char** after = environ;
  while (*after != nullptr) ++after;
  for (const auto* word = reinterpret_cast<const unsigned long*>(after + 1); word[0] != 0;
       word += 2)
    if (word[0] == type) return word[1];
  return 0;
}

int execve(const char* path, char* const* argv, char* const* envp) {
  return static_cast<int>(
      checked(systemCall(sysExecve, reinterpret_cast<long>(path), reinterpret_cast<long>(argv),
                         reinterpret_cast<long>(envp), 0)));
}

void* memcpy(void* to, const void* from, std::size_t n) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  while (n-- > 0) *t++ = *f++;
  return to;
}

void* memmove(void* to, const void* from, std::size_t n) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  if (t < f) {
    while (n-- > 0) *t++ = *f++;
  } else {
    while (n-- > 0) t[n] = f[n];
  }
  return to;
}

void* memset(void* to, int byte, std::size_t n) {
  auto* t = static_cast<unsigned char*>(to);
  while (n-- > 0) *t++ = static_cast<unsigned char>(byte);
  return to;
}

int memcmp(const void* a, const void* b, std::size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (; n > 0; --n, ++x, ++y)
    if (*x != *y) return *x < *y ? -1 : 1;
  return 0;
}

std::size_t strlen(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

}  // extern "C"

// The entry point: argc, argv and the environment from the stack the kernel
// laid out, main called, its status the process's (exit_group).
#if defined(__x86_64__)
__asm__(
    ".text\n"
    ".global _start\n"
    "_start:\n"
    "  xor %rbp, %rbp\n"
    "  mov (%rsp), %rdi\n"
    "  lea 8(%rsp), %rsi\n"
    "  lea 16(%rsp,%rdi,8), %rdx\n"
    "  mov %rdx, environ(%rip)\n"
    "  and $-16, %rsp\n"
    "  call main\n"
    "  mov %eax, %edi\n"
    "  mov $231, %eax\n"
    "  syscall\n"
    "  hlt\n");
#else
__asm__(
    ".text\n"
    ".global _start\n"
    "_start:\n"
    "  mov x29, #0\n"
    "  mov x30, #0\n"
    "  ldr x0, [sp]\n"
    "  add x1, sp, #8\n"
    "  add x2, x1, x0, lsl #3\n"
    "  add x2, x2, #8\n"
    "  adrp x3, environ\n"
    "  str x2, [x3, :lo12:environ]\n"
    "  bl main\n"
    "  mov x8, #94\n"
    "  svc #0\n");
#endif
