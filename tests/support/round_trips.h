#pragma once

#include <fstream>
#include <string>
#include <utility>

#include "terminal/terminal.h"

// The long watch at the console: a terminal (any back end, given as Base)
// that answers "3" and Enter at every menu for a number of round trips and
// then "6", noting the stack depth of each wait and the memory as the run
// goes on. Answers are made as they are asked for, so no script grows.
namespace tabrelix::testing {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
inline long statusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

template <class Base>
class RoundTrips : public Base {
 public:
  template <class... BaseArguments>
  explicit RoundTrips(long roundTrips, BaseArguments&&... arguments)
      : Base(std::forward<BaseArguments>(arguments)...), roundTrips_(roundTrips) {}

  Key waitKey() override {
    const char* frame = static_cast<const char*>(__builtin_frame_address(0));
    if (key_ == 0) {
      ++trips;
      if (trips == 1) firstFrame = frame;
      if (trips == 1000) rssAtStart = statusKilobytes("VmRSS");
      lastFrame = frame;
    }
    const char* answer = trips > roundTrips_ ? "6\n" : "3\n";
    const Key key = static_cast<unsigned char>(answer[key_]);
    key_ = (key_ + 1) % 2;
    return key;
  }

  long trips = 0;
  long rssAtStart = -1;
  const char* firstFrame = nullptr;
  const char* lastFrame = nullptr;

 private:
  long roundTrips_;
  int key_ = 0;  // which key of the answer comes next
};

}  // namespace tabrelix::testing
