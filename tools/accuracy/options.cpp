/*
 * Turns the program's arguments into a ToolOptions, or into a Failure naming the first one it
 * cannot accept. parseOptions walks the list once from left to right and hands each value to
 * setFormat or setThreads, which change the options only after the value has passed its check. An
 * option given twice keeps its last value, and --help does not stop the walk, so a bad argument
 * after it still fails.
 */
#include "accuracy/options.h"

#include <charconv>

namespace tabrelix::accuracy {

namespace {

// The limit is also written out as 1024 in both failure messages of parseOptions; change them
// together.
constexpr unsigned kMaxThreads = 1024;

// Sets the format from its name; false for an unknown one.
bool setFormat(const std::string& name, ToolOptions& o) {
  if (name == "text")
    o.format = ReportFormat::text;
  else if (name == "csv")
    o.format = ReportFormat::csv;
  else
    return false;
  return true;
}

// Sets the thread count from its digits; false unless 1 to kMaxThreads.
bool setThreads(const std::string& digits, ToolOptions& o) {
  unsigned n = 0;
  // from_chars skips no blanks and takes no sign for an unsigned, so "+4" and "-4" fail. The test
  // on end refuses "8x", where parsing stops early. Zero is refused because 0 in ToolOptions
  // stands for one thread per core.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || n == 0 || n > kMaxThreads)
    return false;
  o.threads = n;
  return true;
}

}  // namespace

Result<ToolOptions> parseOptions(const std::vector<std::string>& args) {
  ToolOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool last = i + 1 == args.size();
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a.rfind("--format=", 0) == 0) {
      // 9 is the length of "--format=".
      if (!setFormat(a.substr(9), o)) return Failure{"unknown format '" + a.substr(9) + "'"};
    } else if (a == "--format") {
      // Testing last first keeps ++i inside the list; the step also stops the loop from reading
      // the value as an argument.
      if (last || !setFormat(args[++i], o)) return Failure{"--format needs text or csv"};
    } else if (a.rfind("--threads=", 0) == 0) {
      if (!setThreads(a.substr(10), o)) return Failure{"--threads needs a number from 1 to 1024"};
    } else if (a == "--threads") {
      if (last || !setThreads(args[++i], o))
        return Failure{"--threads needs a number from 1 to 1024"};
    } else {
      return Failure{"unknown argument '" + a + "'"};
    }
  }
  return o;
}

std::string usageText() {
  // The ranges quoted here are the defaults of Grid, typed by hand.
  return "Usage: tabrelix-accuracy [--format=text|csv] [--threads=N] [--help]\n"
         "\n"
         "Reduces every whole-degree triangle (AP latitude 0 to 89 N, declination\n"
         "75 S to 75 N, LHA 0 to 359) by the work form's own Tables I and II code,\n"
         "with interpolation off and on, and compares Hc and Zn with the exact\n"
         "values at the same assumed position. Prints, for each band of exact\n"
         "altitude, the RMS, 95th percentile and maximum of the Hc error (minutes\n"
         "of arc) and the Zn error (degrees), the guarded cases, the work form's\n"
         "check line, and the worst triangles with their entries.\n"
         "\n"
         "  --format=text  a report for reading (the default)\n"
         "  --format=csv   the same figures as one CSV table, in full precision\n"
         "  --threads=N    worker threads (default: one per core); the report is\n"
         "                 the same for any N\n"
         "  --help, -h     this text\n"
         "\n"
         "The report goes to standard output; progress (on a terminal, for runs\n"
         "over a second) and the run time go to standard error.\n";
}

}  // namespace tabrelix::accuracy
