#include "cells/log_cells.h"

#include <algorithm>

namespace tabrelix::cells {

namespace {

// True when the first units of `text`, `width` bytes each, look like text
// of the Latin alphabet in that width: the one byte at `low` (0 for little
// endian, width - 1 for big) set, the others zero. Three units in four
// must, so that a degree sign or a letter beyond Latin-1 does not hide it.
bool looksWide(std::string_view text, std::size_t width, bool bigEndian) {
  const std::size_t units = std::min<std::size_t>(text.size() / width, 32);
  if (units < 2) return false;
  std::size_t fitting = 0;
  for (std::size_t u = 0; u < units; ++u) {
    bool fits = true;
    for (std::size_t b = 0; b < width; ++b) {
      const bool low = b == (bigEndian ? width - 1 : 0);
      fits = fits && (text[u * width + b] != '\0') == low;
    }
    fitting += fits ? 1 : 0;
  }
  return fitting * 4 >= units * 3;
}

// The name of the wide encoding `text` is written in ("UTF-16", "UTF-32"),
// told by its byte-order mark or by the zero bytes that plain ASCII has in
// it; empty for a log of bytes (UTF-8, or anything else).
std::string_view wideEncoding(std::string_view text) {
  if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return "UTF-32";
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return "UTF-16";
  if (looksWide(text, 4, false) || looksWide(text, 4, true)) return "UTF-32";
  if (looksWide(text, 2, false) || looksWide(text, 2, true)) return "UTF-16";
  return {};
}

}  // namespace

std::optional<std::string> wideEncodingFault(std::string_view text) {
  const std::string_view wide = wideEncoding(text);
  if (wide.empty()) return std::nullopt;
  return "the log is " + std::string(wide) +
         ", expected UTF-8: save it as UTF-8 (in a spreadsheet, \"CSV UTF-8\")";
}

bool holdsBinaryBytes(std::string_view text) {
  const std::string_view head = text.substr(0, 4096);
  std::size_t controls = 0;
  for (const char c : head) {
    const auto u = static_cast<unsigned char>(c);
    controls += (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || u == 0x7F;
  }
  return controls >= 4 && controls * 16 >= head.size();
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

SplitLine splitCells(std::string_view line) {
  SplitLine out;
  std::string cell;
  bool inQuotes = false, wasQuoted = false;
  std::size_t emptyRun = 0;  // empty cells since the last one with text
  const auto finish = [&] {
    if (!wasQuoted) {
      // The blanks round the cell dropped (byte by byte: a cell is short).
      const auto blank = [](char c) { return c == ' ' || c == '\t'; };
      std::size_t e = cell.size();
      while (e > 0 && blank(cell[e - 1])) --e;
      std::size_t b = 0;
      while (b < e && blank(cell[b])) ++b;
      cell.erase(e);
      cell.erase(0, b);
    }
    if (cell.empty()) {
      ++emptyRun;
    } else {
      out.cells.resize(out.cells.size() + std::min(emptyRun, mostCellsKept - out.cells.size()));
      if (out.cells.size() < mostCellsKept) out.cells.push_back(std::move(cell));
      out.count += emptyRun + 1;
      emptyRun = 0;
    }
    cell.clear();
    wasQuoted = false;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuotes) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') {
        continue;  // a line break inside the cell, as a spreadsheet writes it on Windows
      } else if (c == '"') {
        inQuotes = false;
      } else {
        cell += c;
      }
    } else if (c == '"' && cell.find_first_not_of(" \t") == std::string::npos) {
      cell.clear();
      inQuotes = wasQuoted = true;
    } else if (c == ',') {
      finish();
    } else if (c == '#') {
      break;
    } else if (!wasQuoted || (c != ' ' && c != '\t')) {
      cell += c;
    }
  }
  out.unterminatedQuote = inQuotes;
  finish();
  return out;
}

std::string_view takeLine(std::string_view& text) {
  // The first line end, found byte by byte (find_first_of would look each
  // byte up in the set of two).
  std::size_t end = 0;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  if (end == text.size()) end = std::string_view::npos;
  const std::string_view row = text.substr(0, end);
  const std::size_t endLength =
      end != std::string_view::npos && text.substr(end).starts_with("\r\n") ? 2 : 1;
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + endLength);
  return row;
}

std::string_view takeRecord(std::string_view& text, int& lines) {
  const std::string_view start = text;
  bool inQuotes = false, cellBlank = true;
  lines = 0;
  while (!text.empty()) {
    const std::string_view row = takeLine(text);
    ++lines;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const char c = row[i];
      if (inQuotes) {
        if (c == '"' && i + 1 < row.size() && row[i + 1] == '"')
          ++i;
        else if (c == '"')
          inQuotes = false;
      } else if (c == '"' && cellBlank) {
        inQuotes = true;
        cellBlank = false;
      } else if (c == ',') {
        cellBlank = true;
      } else if (c == '#') {
        break;
      } else if (c != ' ' && c != '\t') {
        cellBlank = false;
      }
    }
    if (!inQuotes) {
      // The record, without the end of its last line.
      return start.substr(0, static_cast<std::size_t>(row.data() + row.size() - start.data()));
    }
  }
  // Never closed: the first line alone, the rest read again as lines.
  text = start;
  lines = 1;
  return takeLine(text);
}

}  // namespace tabrelix::cells
