// The back end for pipes: keys are the bytes of a pipe, and the output is a
// transcript of lines, a form feed where the screen is cleared.
#include "terminal/plain_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/program.h"
#include "core/plain_text.h"
#include "sight/work_form.h"
#include "terminal/signals.h"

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
  // Starts again with a new input and an empty transcript.
  void refeed(const std::string& input) {
    TearDown();
    buffer_ = nullptr;
    output_ = open_memstream(&buffer_, &size_);
    inputFd_ = -1;
    feed(input);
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
  feed("2\n" + std::string(14, '\n') + "Y\n6\n");
  Program program(*terminal_);
  program.screen().setObserver(terminal_.get());
  program.run();
  terminal_->finish(program.screen());
  const SightInputs startUp;
  const Screen form =
      sight::workFormScreen(sight::computeSightAngles(startUp), sight::sightNamesOf(startUp),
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

// Runs the whole program on `input`; true when it ended by choice 6, false
// when the input ran out first. `program` is left as the run left it.
bool runToEnd(PlainTerminal& terminal, Program& program) {
  program.screen().setObserver(&terminal);
  try {
    program.run();
    terminal.finish(program.screen());
    return true;
  } catch (const EndOfInput&) {
    terminal.finish(program.screen());
    return false;
  }
}

// A script with Windows line ends (CR LF), or old Mac ones (CR alone), is
// read line for line as one with newlines: t = 45 lists the page for 45.
TEST_F(PlainFixture, EveryLineEndIsOneEnter) {
  for (const char* end : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(end)));
    std::string script;
    for (const char* line : {"1", "1", "45", "", "6", "6"}) script += std::string(line) + end;
    refeed(script);
    Program program(*terminal_);
    EXPECT_TRUE(runToEnd(*terminal_, program));
    EXPECT_NE(transcript().find("    t = 45\u00B0, 315\u00B0\n"), std::string::npos);
  }
}

// The work form's Y prompt takes its whole line: "y" and its newline leave
// the form, and the next line answers the main menu.
TEST_F(PlainFixture, FinalPromptTakesAWholeLine) {
  feed("2\n" + std::string(14, '\n') + "yes\n6\n");
  Program program(*terminal_);
  EXPECT_TRUE(runToEnd(*terminal_, program));
  EXPECT_NE(transcript().find("PRESS 'Y' TO CONTINUE\n\f\n"), std::string::npos);
  EXPECT_NE(transcript().find("ENTER CHOICE  [ 2 ] ? 6\n"), std::string::npos) << transcript();
}

// A typed degree sign, or any character outside ASCII, stays in the answer
// (shown as itself or as "?") and ends the number as a letter would.
TEST_F(PlainFixture, CharactersOutsideAsciiEndANumber) {
  struct Case {
    std::string typed;
    double latDeg;
    std::string echo;  // as the transcript shows the answer
  } cases[] = {
      {"30\u00B033", 30, "30\u00B033"},
      {"3\u20AC0", 3, "3?0"},  // a character the screen cannot draw
      {"3\u00E90", 3, "3?0"},
      {"3\xFF"
       "0",
       3, "3?0"},  // a byte that is no character
      {"3\xC3"
       "0",
       3, "3?0"},  // a character cut short
      {"3\xE2\x82"
       "0",
       3, "3?0"},  // one cut short after two of its bytes
      {"3\xC2\x85"
       "0",
       30, "30"},  // a control character outside ASCII: no key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echo);
    refeed("2\n" + c.typed + "\n");
    Program program(*terminal_);
    EXPECT_FALSE(runToEnd(*terminal_, program));
    EXPECT_EQ(program.state().sight.latDeg, c.latDeg);
    EXPECT_NE(transcript().find("ENTER DR LATITUDE (DEG)  [ 30 ] ? " + c.echo + "\n"),
              std::string::npos)
        << transcript();
  }
}

// The same at the other kinds of prompt: a menu choice, a name, a minute,
// the whole-line number of the t prompt ("Redo from start").
TEST_F(PlainFixture, DegreeSignAtEveryKindOfPrompt) {
  feed(
      "1\u00B05\n6\n"                                            // 1 (the tables menu), not 15
      "2\n\n\nS\u00B0\n\n\n\n\n\n\n\n110\u00B011'\n\n\n\n\ny\n"  // S° refused; GHA 110
      "1\n1\n45\u00B0\n45\n\n6\n6\n");                           // 45° asked again
  Program program(*terminal_);
  EXPECT_TRUE(runToEnd(*terminal_, program));
  const std::string text = transcript();
  EXPECT_NE(text.find("ENTER CHOICE  [ 1 ] ? 1\u00B05\n\f\n"), std::string::npos);
  EXPECT_NE(text.find(" 1 = TABLE I,"), std::string::npos);
  EXPECT_EQ(program.state().sight.latName, "N");
  EXPECT_EQ(program.state().sight.ghaDeg, 110);
  EXPECT_EQ(program.state().sight.ghaMin, 11);
  EXPECT_NE(text.find("ENTER t ANGLE (0-360 DEG)? 45\u00B0\nRedo from start\n"), std::string::npos)
      << text;
}

// An input that cannot be read is a read error in the system's words.
TEST_F(PlainFixture, UnreadableInputIsAReadError) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  PlainTerminal terminal(directory, output_);
  try {
    terminal.waitKey();
    FAIL() << "no error reading a directory";
  } catch (const ReadError& error) {
    EXPECT_EQ(error.errorNumber, EISDIR);
    EXPECT_STREQ(error.what(), "read error: Is a directory");
  }
  close(directory);
}

// A signal that arrives just before the wait for input (here: one already
// pending, held back by the signal mask the program started with) ends the
// wait at once, with no byte of input needed to wake it.
TEST(PlainTerminalDeathTest, SignalJustBeforeTheWaitEndsIt) {
  EXPECT_EXIT(
      {
        installExitSignalHandlers();
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_BLOCK, &term, nullptr);
        raise(SIGTERM);
        int fds[2];
        if (pipe(fds) != 0) std::_Exit(3);  // the writer stays open: no input, no end
        alarm(5);                           // a wait that is never woken fails here
        PlainTerminal terminal(fds[0], std::fopen("/dev/null", "w"));
        try {
          terminal.waitKey();
          std::_Exit(1);
        } catch (const Interrupted& interrupted) {
          std::_Exit(interrupted.signalNumber == SIGTERM ? 0 : 2);
        }
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tabrelix
