// Fuzz target: whatever words a user or a script puts on a companion's
// command line, reading them must neither crash nor invent anything. The
// input is split into words at NUL bytes. Checked on every input:
//   - every operand and every option value is one of the words, or the part
//     of a word after its '=';
//   - a fault is one of the GNU wordings, and nothing is read after it;
//   - every option read is one the command knows, by its full name;
//   - SOURCE_DATE_EPOCH, the first word as the environment would hold it,
//     is taken only as a count of seconds whose digits are the very word.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/time_of_making.h"
#include "fuzz_words.h"

namespace {

using tabrelix::fuzz::fail;

using namespace tabrelix::cli;

constexpr KnownOption kKnownOptions[] = {{"help", false, 'h'}, {"format", true},
                                         {"forms", false},     {"at", true},
                                         {"dut1", true, 'd'},  {"list", false}};

// True when `piece` is a word, or what follows the first '=' of one.
bool comesFromAWord(const std::string& piece, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word == piece) return true;
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos && word.substr(equals + 1) == piece) return true;
  }
  return false;
}

bool isKnownFault(const std::string& fault) {
  for (const char* start : {"unrecognized option '", "option '", "invalid option -- '",
                            "option requires an argument -- '"}) {
    if (fault.rfind(start, 0) == 0) return true;
  }
  return false;
}

}  // namespace

// SOURCE_DATE_EPOCH read as the run reads it.
void checkTimeOfMaking(const std::string& value) {
  const auto made = timeOfMaking(value.c_str(), std::chrono::system_clock::time_point{});
  if (!made || value.empty()) return;  // refused, or not set: the clock
  const long long seconds =
      std::chrono::floor<std::chrono::seconds>(*made).time_since_epoch().count();
  const std::size_t significant = std::min(value.find_first_not_of('0'), value.size() - 1);
  if (std::to_string(seconds) != value.substr(significant))
    fail("SOURCE_DATE_EPOCH taken as other seconds", value);
  (void)isoTimeOf(*made);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = tabrelix::fuzz::commandWords(data, size);
  if (!words.empty()) checkTimeOfMaking(words.front());
  const std::vector<std::string_view> views(words.begin(), words.end());
  const tabrelix::Result<ParsedArguments> read = parseArguments(views, kKnownOptions);
  if (!read) {
    if (!isKnownFault(read.reason())) fail("fault wording", read.reason());
    (void)usageErrorText("tabrelix almanac", read.reason());
    return 0;
  }
  const ParsedArguments& parsed = *read;
  for (const std::string& operand : parsed.operands) {
    if (!comesFromAWord(operand, words)) fail("operand from nowhere", operand);
  }
  for (const ParsedOption& option : parsed.options) {
    bool isKnown = false;
    for (const KnownOption& known : kKnownOptions) isKnown = isKnown || known.name == option.name;
    if (!isKnown) fail("unknown option read", option.name);
    if (!option.value.empty() && !comesFromAWord(option.value, words)) {
      fail("value from nowhere", option.value);
    }
  }
  return 0;
}
