#pragma once

// What the command-line fuzz targets share: the fuzzer's bytes as the words
// of a command line, and the stop on a broken invariant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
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

// The fuzzer's bytes read as a command line by a companion's request reader,
// held to a request or a fault that says something, never both, and a
// request handed on to `check` for the ranges its help gives (with the words,
// where the check needs to see what was written).
template <class Read, class Check>
int readRequestOfWords(const std::uint8_t* data, std::size_t size, Read read, Check check) {
  const std::vector<std::string> words = commandWords(data, size);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const auto parsed = read(views);
  if (parsed) {
    if (!parsed.reason().empty()) fail("a request and a fault", parsed.reason());
    if constexpr (std::is_invocable_v<Check, decltype(*parsed), const std::vector<std::string>&>)
      check(*parsed, words);
    else
      check(*parsed);
  } else if (parsed.reason().empty()) {
    fail("no request and no fault");
  }
  return 0;
}

}  // namespace tabrelix::fuzz
