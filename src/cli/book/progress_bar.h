#pragma once

#include <cstddef>
#include <cstdio>

// A progress bar on standard error while the book is drawn, shown only when
// standard error is a terminal, so logs and pipes stay clean.
namespace tabrelix::cli::book {

class ProgressBar {
 public:
  // `stream` is where the bar goes; `show` false makes every call do nothing.
  ProgressBar(std::FILE* stream, bool show) : stream_(stream), show_(show) {}
  // Redraws the bar for `done` of `total` pages (0 < total), in place.
  void update(std::size_t done, std::size_t total);
  // Ends the bar's line, if one was drawn.
  void finish();

 private:
  std::FILE* stream_;
  bool show_;
  bool drawn_ = false;
};

}  // namespace tabrelix::cli::book
