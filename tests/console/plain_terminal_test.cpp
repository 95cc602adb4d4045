// The back end for pipes: keys are the bytes of a pipe, and the output is a
// transcript of lines, a form feed where the screen is cleared.
#include "console/plain_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "app/work_form.h"
#include "core/plain_text.h"

namespace tabrelix {
namespace {

// A pipe holding `input` (closed after it, so it ends there) and a memory
// stream that collects the transcript.
class PlainFixture : public ::testing::Test {
 protected:
  void feed(const std::string& input) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    inputFd_ = fds[0];
    terminal_ = std::make_unique<PlainTerminal>(inputFd_, output_);
  }
  std::string transcript() {
    std::fflush(output_);
    return std::string(buffer_, size_);
  }
  void TearDown() override {
    terminal_.reset();
    std::fclose(output_);
    std::free(buffer_);
    if (inputFd_ >= 0) close(inputFd_);
  }

  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* output_ = open_memstream(&buffer_, &size_);
  int inputFd_ = -1;
  std::unique_ptr<PlainTerminal> terminal_;
};

constexpr const char* kMenu =
    "\n"
    " 1 = HO-208 TABLES I AND II\n"
    " 2 = SIGHT REDUCTION, LOP BY INTERCEPT METHOD\n"
    " 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( %s )\n"
    " 4 = HELP\n"
    " 5 = EXAMPLES FROM HO-208\n"
    " 6 = EXIT\n"
    "\n";

std::string menu(const char* interpolation) {
  char text[512];
  std::snprintf(text, sizeof text, kMenu, interpolation);
  return text;
}

// A whole run: each line as it is ended, a form feed line at each clear,
// and nothing after choice 6 but its clear.
TEST_F(PlainFixture, TranscriptOfARun) {
  feed("3\n6\n");
  Program program(*terminal_);
  program.screen().setObserver(terminal_.get());
  program.run();
  terminal_->finish(program.screen());
  EXPECT_EQ(transcript(),
            "\f\n"
            "\n"
            "TABRELIX v3.5\n"
            "Released 23 December 2026\n"
            "Sight reduction by the H.O. 208 tables. Free to use and share.\n" +
                menu("OFF") + "ENTER CHOICE  [ 1 ] ? 3\n\f\n" + menu("ON") +
                "ENTER CHOICE  [ 3 ] ? 6\n\f\n");
}

// The work form drawn on a screen model of its own, as a companion prints it,
// is the very block plain mode writes for the same sight, after its clear.
TEST_F(PlainFixture, WorkFormWithoutATerminalReadsAsPlainModeWritesIt) {
  feed("2\n" + std::string(14, '\n') + "Y6\n");
  Program program(*terminal_);
  program.screen().setObserver(terminal_.get());
  program.run();
  terminal_->finish(program.screen());
  const SightInputs startUp;
  const Screen form = sight::workFormScreen(sight::computeSightAngles(startUp),
                                            sight::sightNamesOf(startUp),
                                            sight::reduceWholeSight(startUp, false));
  const std::string text = plainText(form);
  ASSERT_NE(text.find("Hc"), std::string::npos);
  EXPECT_NE(text.find("\u00B0"), std::string::npos);  // the degree sign as UTF-8
  EXPECT_NE(transcript().find("\f\n" + text + "\nPRESS 'Y' TO CONTINUE\n"), std::string::npos)
      << transcript();
}

// Input that ends in the middle of an answer: the program stops at the next
// wait, and the line it stood on is still written.
TEST_F(PlainFixture, PartialLastLineIsWritten) {
  feed("7");
  Program program(*terminal_);
  program.screen().setObserver(terminal_.get());
  EXPECT_THROW(program.run(), EndOfInput);
  terminal_->finish(program.screen());
  const std::string text = transcript();
  const std::string tail = "\nENTER CHOICE  [ 1 ] ? 7\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Piped input is a script: the Esc test takes a byte only when it is Esc.
TEST_F(PlainFixture, EscTakenOnlyWhenItIsEsc) {
  feed(
      "\x1b"
      "A\r\x7f");
  EXPECT_TRUE(terminal_->escPressed());
  EXPECT_FALSE(terminal_->escPressed());  // 'A' stays for the prompt
  EXPECT_EQ(terminal_->waitKey(), 'A');
  EXPECT_EQ(terminal_->waitKey(), keys::enter);      // CR
  EXPECT_EQ(terminal_->waitKey(), keys::backspace);  // DEL
  EXPECT_FALSE(terminal_->escPressed());             // nothing left
}

// The end of the input ends every wait at once, however often asked.
TEST_F(PlainFixture, EndOfInputThrowsEveryTime) {
  feed("x");
  EXPECT_EQ(terminal_->waitKey(), 'x');
  EXPECT_THROW(terminal_->waitKey(), EndOfInput);
  EXPECT_THROW(terminal_->waitKey(), EndOfInput);
  EXPECT_FALSE(terminal_->escPressed());
}

}  // namespace
}  // namespace tabrelix
