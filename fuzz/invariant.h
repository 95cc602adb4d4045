#pragma once

// What every fuzz target does on a broken invariant: say which, with the
// text that broke it, and stop, so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tabrelix::fuzz {

// Reports the broken invariant (and the text that broke it, if any), and stops.
[[noreturn]] inline void fail(const char* what, std::string_view text = {}) {
  if (text.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
  } else {
    std::fprintf(stderr, "invariant broken: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
                 text.data());
  }
  std::abort();
}

}  // namespace tabrelix::fuzz
