#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/constants.h"
#include "terminal/line_ends.h"
#include "terminal/terminal.h"
#include "terminal/terminal_guard.h"

// The back end for a real terminal (curses). It mirrors the screen model:
// each show copies only the cells that changed since the last one and lets
// curses work out what to send (scrolls included: a band that moves up by a
// row costs about one row of output). Curses never scrolls or wraps on its
// own. The 80 x 30 screen stands at the top left of a larger terminal; in a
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

  // Gives the terminal back now (the destructor does it otherwise).
  void restore() { guard_.restore(); }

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
  std::array<std::array<unsigned char, screenColumns>, screenRows> shown_{};
};

}  // namespace tabrelix
