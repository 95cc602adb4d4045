#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/constants.h"
#include "terminal/line_ends.h"
#include "terminal/terminal.h"
#include "terminal/terminal_guard.h"
#include "terminal/window_frame.h"

// The back end for a real terminal (curses). It mirrors the screen model:
// each show copies only the cells that changed since the last one and lets
// curses work out what to send. Where the model's print window has scrolled
// and nothing outside it changed, the terminal scrolls the window itself: the
// window is made the terminal's scroll region and kept so from row to row of
// a listing (a row then costs its characters and a line feed), and given
// back as the whole screen as soon as anything outside it changes, on a
// resize, Ctrl-Z, a fault and on the way out. Curses never scrolls or wraps
// on its own. The 80 x 30 screen stands at the top left of a larger terminal; in a
// smaller one a notice asks for more room and the program waits until it
// has it, then repaints from the model.
namespace tabrelix {

class CursesTerminal : public Terminal {
 public:
  // `unicodeGlyphs`: the degree sign and the arrows as ° ↑ ↓ → ← (a UTF-8
  // locale), otherwise as the ASCII stand-ins o ^ v > <.
  CursesTerminal(std::FILE* input, std::FILE* output, bool unicodeGlyphs,
                 const char* terminalType = nullptr);

  void show(const Screen& screen) override;
  Key waitKey() override;
  void discardPendingKeys() override;
  bool escPressed() override;
  void pause(double seconds) override;

  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Gives the terminal back now (the destructor does it otherwise).
  void restore();

 private:
  struct RawKey {
    enum Kind {
      character,    // `code` is the character typed (a Unicode code point)
      keyCode,      // `code` is a function key's KEY_ value
      undecodable,  // bytes that make no character in this locale
      unbound,      // a key the program never uses (Alt with a key, the LF of CR LF)
    } kind;
    std::uint32_t code;
  };

  static std::optional<Key> keyOf(const RawKey& raw);
  std::optional<RawKey> readWaiting(bool altAsOneKey = true);
  std::optional<int> nextInput();
  std::optional<char32_t> decodeCharacter(unsigned char lead);
  bool inputReadable() const;
  bool inputEnded() const;
  void awaitInput();
  void endIfHungUp();
  bool takeResize();
  void waitUntilLargeEnough();
  void showSizeNotice();
  void mirror(const Screen& screen);
  void copyCells(const Screen& screen, int row, int first, int last);
  int rowsScrolled(const Screen& screen) const;
  bool changesStayInWindow(const Screen& screen, int scrolled) const;
  void showWindowFrame(const Screen& screen, int scrolled);
  void giveBackRegion();

  TerminalGuard guard_;
  int inputFd_;
  int outputFd_;
  bool unicode_;
  const Screen* model_ = nullptr;  // the screen last shown, for repaints
  bool mirrorValid_ = false;       // false: the terminal's content is unknown
  bool inputSeen_ = false;         // the last wait found input that no read has used
  bool hangUpSeen_ = false;        // the last wait found the input closed
  int held_ = -1;                  // a byte or key read but not yet used, or -1
  CrLfFolding lineEnds_;
  ShownCells shown_{};
  // The model's print window and its count of scrolls when last mirrored.
  int shownWindowTop_ = 0, shownWindowBottom_ = 0;
  std::uint64_t shownScrolls_ = 0;
  // The scroll region kept on the terminal (rows, 1-based), or 0 and 0 while
  // it scrolls its whole screen; and whether it can keep one at all.
  int regionTop_ = 0, regionBottom_ = 0;
  bool canScrollRegion_ = false;
};

}  // namespace tabrelix
