#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

// A terminal for tests: answers come from a script, time from a fake clock
// that moves only when the program pauses, and the screen is read back as
// text. Keys "typed ahead" at a given time are seen only by the buffer
// operations (emptying, the Esc test) once the clock has reached that time.
namespace tabrelix {

class HeadlessTerminal : public Terminal {
 public:
  // Keys for the blocking reads, in order ("\n" is Enter, "\x1b" Esc).
  void type(std::string_view keys);
  void typeKey(Key key);
  // A key pressed while the program is busy: it lands in the keyboard buffer
  // once the fake clock reaches `atSeconds`.
  void typeAhead(double atSeconds, Key key);

  double now() const { return now_; }

  // The screen as last shown: 30 rows, trailing blanks trimmed, code page 437
  // bytes mapped to UTF-8 (° ↑ ↓ → ←).
  std::vector<std::string> rows() const { return rows_; }
  std::string row(int number) const { return rows_[cellIndex(number)]; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  // Scripted keys not yet read.
  std::size_t keysLeft() const { return script_.size(); }

  void show(const Screen& screen) override;
  Key waitKey() override;
  void discardPendingKeys() override;
  bool escPressed() override;
  void pause(double seconds) override { now_ += seconds; }

 private:
  struct TimedKey {
    double at;
    Key key;
  };

  std::deque<Key> script_;
  std::deque<TimedKey> ahead_;
  double now_ = 0;
  std::vector<std::string> rows_ = std::vector<std::string>(screenRows);
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
};

}  // namespace tabrelix
