#pragma once

// What the command-line fuzz targets share: the fuzzer's bytes as the words
// of a command line, and the stop on a broken invariant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "invariant.h"

namespace tabrelix::fuzz {

// The input split into words at NUL bytes (no NUL: one word).
inline std::vector<std::string> commandWords(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  return words;
}

}  // namespace tabrelix::fuzz
