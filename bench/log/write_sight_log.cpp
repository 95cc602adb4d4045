// Writes a sight log of N sights for measuring `tabrelix fix` at volume:
//   build/bench/tabrelix_write_sight_log 1000000 /tmp/sights-1m.csv
// The benchmarks' night of star sights (star_log.h) logged over and over,
// so that anyone can make the log a figure was measured on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../star_log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIGHTS FILE\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  const unsigned long long count = std::strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || count == 0) {
    std::fprintf(stderr, "%s: '%s' is not a count of sights\n", argv[0], argv[1]);
    return 2;
  }
  const std::string text = tabrelix::bench::repeatedStarSightLog(count);
  std::FILE* f = std::fopen(argv[2], "w");
  if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() ||
      std::fclose(f) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
