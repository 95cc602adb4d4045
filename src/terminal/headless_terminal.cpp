/*
 * Feeds the program keys from two queues and keeps the last shown screen as UTF-8 rows. A blocking
 * read prefers typed-ahead keys that are due; emptying and the Esc test leave the script alone.
 */
#include "terminal/headless_terminal.h"

#include "core/cp437.h"

namespace tabrelix {

void HeadlessTerminal::type(std::string_view keys) {
  // Without the cast, bytes above 127 would become negative keys where char is signed.
  for (char c : keys) script_.push_back(static_cast<unsigned char>(c));
}

void HeadlessTerminal::typeKey(Key key) {
  script_.push_back(key);
}

void HeadlessTerminal::typeAhead(double atSeconds, Key key) {
  // Readers test only the front, so add keys in time order: one due at 5 queued behind one due at
  // 9 stays hidden until 9.
  ahead_.push_back({atSeconds, key});
}

void HeadlessTerminal::show(const Screen& screen) {
  for (int r = 1; r <= screenRows; ++r) rows_[cellIndex(r)] = rowToUtf8(screen.rowText(r));
  cursorRow_ = screen.cursorRow();
  cursorColumn_ = screen.cursorColumn();
}

// Typed-ahead keys whose time has come are in the buffer before anything the
// script types at a prompt.
Key HeadlessTerminal::waitKey() {
  if (!ahead_.empty() && ahead_.front().at <= now_) {
    const Key key = ahead_.front().key;
    ahead_.pop_front();
    return key;
  }
  if (script_.empty()) throw EndOfInput();
  const Key key = script_.front();
  script_.pop_front();
  return key;
}

void HeadlessTerminal::discardPendingKeys() {
  while (!ahead_.empty() && ahead_.front().at <= now_) ahead_.pop_front();
}

bool HeadlessTerminal::escPressed() {
  if (ahead_.empty() || ahead_.front().at > now_) return false;
  const Key key = ahead_.front().key;
  // Used up even when it is not Esc.
  ahead_.pop_front();
  return key == keys::escape;
}

}  // namespace tabrelix
