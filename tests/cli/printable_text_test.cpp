// Bytes from outside shown safely in a message.
#include "cli/printable_text.h"

#include <gtest/gtest.h>

namespace tabrelix::cli {
namespace {

TEST(PrintableText, ControlBytesAndBrokenUtf8AreEscaped) {
  struct Case {
    // Held as std::string, not const char*, so an input can carry a NUL and the comparison still
    // covers what follows it.
    std::string in, out;
  };
  // Literals are split after \0 and \x9b because the digit behind would join the escape. Tab and
  // newline pass unchanged, carriage return does not; a sequence cut short is escaped byte by
  // byte.
  for (const Case& c : {Case{"34°12.3′ N\tx\n", "34°12.3′ N\tx\n"},
                        Case{std::string("4\0"
                                         "0",
                                         3),
                             "4\\x000"},
                        Case{"a\x1b[2Jb", "a\\x1b[2Jb"}, Case{"\r\x7f", "\\x0d\\x7f"},
                        Case{"\xc2\x9b"
                             "1m",
                             "\\xc2\\x9b1m"},  // the one-character escape, C1
                        Case{"\xff\xfe", "\\xff\\xfe"}, Case{"\xe2\x82", "\\xe2\\x82"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(printableText(c.in), c.out);
  }
}

}  // namespace
}  // namespace tabrelix::cli
