#pragma once

#include <string>
#include <vector>

#include "core/result.h"

// The command line of tabrelix-accuracy. Pure.
namespace tabrelix::accuracy {

enum class ReportFormat { text, csv };

struct ToolOptions {
  ReportFormat format = ReportFormat::text;
  unsigned threads = 0;  // 0: one per core
  bool help = false;
};

// Reads the arguments after the program name: --format=text|csv (or
// --format text), --threads=N (1 to 1024), --help or -h; a failure says what
// was not understood.
Result<ToolOptions> parseOptions(const std::vector<std::string>& args);

// What --help prints.
std::string usageText();

}  // namespace tabrelix::accuracy
