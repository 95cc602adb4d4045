#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Standard output handed on piece by piece as the work makes it, so that the
// summary of a million sights (200 MB), their CSV (600 MB) or their JSON
// (1.5 GB) is never held whole: each piece ends where a line of the output
// ends (in JSON, which is one line, where a sight's object ends).
namespace tabrelix::cli {

// Takes the next piece of the output.
using OutputSink = std::function<void(std::string_view piece)>;

// Text made a line or a table's block at a time and handed on to a sink
// whenever a good deal of it is held; the writer hands on the rest at its
// end (handOn).
class StreamedText {
 public:
  explicit StreamedText(OutputSink sink) : sink_(std::move(sink)) {}
  StreamedText(const StreamedText&) = delete;
  StreamedText& operator=(const StreamedText&) = delete;

  StreamedText& operator+=(std::string_view text) {
    text_ += text;
    return *this;
  }
  StreamedText& operator+=(char c) {
    text_ += c;
    return *this;
  }
  // Hands what is held on once it passes a block's worth (at a line's end).
  void handOnIfLarge() {
    if (text_.size() >= blockBytes) handOn();
  }
  void handOn() {
    if (text_.empty()) return;
    sink_(text_);
    text_.clear();
  }

 private:
  static constexpr std::size_t blockBytes = 1 << 20;
  OutputSink sink_;
  std::string text_;
};

// A sink that gathers every piece into `text`, for the callers that want the
// output whole (the tests, a GPX on standard output).
inline OutputSink gatherInto(std::string& text) {
  return [&text](std::string_view piece) { text += piece; };
}

}  // namespace tabrelix::cli
