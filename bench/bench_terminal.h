#pragma once

#include <string>
#include <utility>

#include "terminal/terminal.h"

// A terminal that costs nothing: keys from a script, nothing shown, no pause.
// A screen run on it measures the program's own work alone.
namespace tabrelix::bench {

class BenchTerminal : public Terminal {
 public:
  // Sets the keys for the next run, from the first.
  void script(std::string keys) {
    keys_ = std::move(keys);
    next_ = 0;
  }

  void show(const Screen&) override {}
  Key waitKey() override {
    if (next_ == keys_.size()) throw EndOfInput();
    return static_cast<unsigned char>(keys_[next_++]);
  }
  void discardPendingKeys() override {}
  bool escPressed() override { return false; }
  void pause(double) override {}

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

}  // namespace tabrelix::bench
