/*
 * Draws the bar over itself on one line by starting each update with a carriage return; finish
 * then moves to a new line.
 */
#include "cli/book/progress_bar.h"

#include <string>

namespace tabrelix::cli::book {

namespace {
constexpr std::size_t kBarWidth = 40;  // characters between the brackets
}

void ProgressBar::update(std::size_t done, std::size_t total) {
  if (!show_ || total == 0) return;
  // Capped at the full width, or the unsigned subtraction below would wrap; 135 of 270 pages fill
  // 20 characters.
  const std::size_t filled = done >= total ? kBarWidth : done * kBarWidth / total;
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, ' ');
  std::fprintf(stream_, "\rtabrelix book: [%s] %zu/%zu pages", bar.c_str(), done, total);
  std::fflush(stream_);
  drawn_ = true;
}

void ProgressBar::finish() {
  if (!drawn_) return;
  std::fputc('\n', stream_);
  std::fflush(stream_);
  drawn_ = false;
}

}  // namespace tabrelix::cli::book
