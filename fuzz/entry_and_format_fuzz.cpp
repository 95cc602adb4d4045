// Fuzz target: whatever a navigator types, and whatever number a computation
// hands to a format, the line reader and the formats must neither crash nor
// show anything but figures. Checked on every input:
//   - lineItem's item is a piece of the line;
//   - readNumber and wholeLineNumber give finite values only;
//   - a number shown as an entry's default reads back as (nearly) itself;
//   - free-format, picture and angle texts never say "nan" or "inf", and keep
//     their width (the exact field width unless the "%" overflow mark shows).
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/angle_format.h"
#include "core/line_reading.h"
#include "core/number_format.h"
#include "invariant.h"

namespace {

using namespace tabrelix;

using tabrelix::fuzz::fail;

void expect(bool ok, const char* what, std::string_view text) {
  if (!ok) fail(what, text);
}

// True when the text holds "nan" or "inf" in any letter case.
bool saysNanOrInf(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Every picture the screens use.
constexpr const char* kPictures[] = {"###",   "######", "#####",    "##",      " ##",    "### ",
                                     "#### ", "0#",     "######.#", "#####.#", "####.#", "###.#",
                                     "##.#",  "#.#",    "##.# ",    "0#.#",    "##.##",  "#.##"};

// Decimals after the point of a picture (0 without a point).
int decimalsOf(std::string_view picture) {
  const auto point = picture.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (auto i = point + 1; i < picture.size() && picture[i] == '#'; ++i) ++decimals;
  return decimals;
}

void checkFreeFormat(double value) {
  const std::string text = freeFormat(value);
  expect(!saysNanOrInf(text), "free format shows nan/inf", text);
  expect(text.size() >= 3 && text.size() <= 35, "free format width", text);
  expect((text.front() == ' ' || text.front() == '-') && text.back() == ' ',
         "free format sign position and trailing blank", text);
  if (!std::isfinite(value)) return;
  // The default an entry shows, typed back, is the same number to 16 digits.
  const double back = readNumber(text).value;
  const double tolerance = std::fabs(value) * 1e-15 + 1e-320;
  expect(std::fabs(back - value) <= tolerance || (std::isinf(value) && std::isfinite(back)),
         "free format does not read back", text);
}

void checkPicture(std::string_view picture, double value) {
  const std::string text = pictureFormat(picture, value);
  expect(!saysNanOrInf(text), "picture shows nan/inf", text);
  const bool overflow = text.find('%') != std::string::npos;
  if (!overflow) {
    expect(text.size() == picture.size(), "picture width", text);
    // Figures only: the shown value is the value rounded to the picture.
    if (std::isfinite(value) && picture.find('#') != std::string_view::npos) {
      // Read the field alone: a literal 0 before it is not part of the figure.
      const double back = readNumber(std::string_view(text).substr(picture.find('#'))).value;
      const double unit = std::pow(10.0, -decimalsOf(picture));
      expect(std::fabs(back - value) <= unit / 2 + std::fabs(value) * 1e-15 + 1e-300,
             "picture does not show the value", text);
    }
  } else {
    expect(text.size() <= picture.size() + 24, "overflowing picture width", text);
  }
}

// Nominal widths of the seven angle styles.
void checkAngles(double value) {
  struct Style {
    AngleStyle style;
    std::size_t width;  // in bytes: the degree sign is one byte
  };
  constexpr Style kStyles[] = {
      {AngleStyle::signedDeg3Tenths, 10}, {AngleStyle::deg3Tenths, 9}, {AngleStyle::deg3Whole, 7},
      {AngleStyle::signedDeg2Tenths, 9},  {AngleStyle::deg2Tenths, 8}, {AngleStyle::deg2Whole, 6},
      {AngleStyle::tableAngle, 9}};
  for (const Style& s : kStyles) {
    const std::string text = formatAngle(value, s.style);
    expect(!saysNanOrInf(text), "angle shows nan/inf", text);
    if (text.find('%') == std::string::npos) {
      expect(text.size() == s.width, "angle width", text);
    } else {
      expect(text.size() <= s.width + 30, "overflowing angle width", text);
    }
  }
}

void checkValue(double value) {
  checkFreeFormat(value);
  for (const char* picture : kPictures) checkPicture(picture, value);
  checkAngles(value);
}

void checkLine(std::string_view line) {
  if (const auto item = lineItem(line)) {
    expect(line.find(*item) != std::string_view::npos, "item is not part of the line", line);
  }
  const NumberReading reading = readNumber(line);
  expect(std::isfinite(reading.value), "readNumber gives a non-finite value", line);
  expect(reading.consumed <= line.size(), "readNumber reads past the line", line);
  expect(reading.hasDigits || reading.value == 0, "readNumber without digits is not 0", line);
  if (const auto whole = wholeLineNumber(line)) {
    expect(std::isfinite(*whole), "wholeLineNumber gives a non-finite value", line);
  }
  checkValue(reading.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkLine(input);
  // The first eight bytes as a double: any bit pattern, NaN and infinities
  // included, as a computation might hand it to a format.
  if (size >= 8) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    checkValue(raw);
    // The rest as a picture of the navigator's own: any shape must be safe.
    const std::string_view picture = input.substr(8, 40);
    const std::string text = pictureFormat(picture, raw);
    expect(!saysNanOrInf(text) || saysNanOrInf(picture), "free picture shows nan/inf", text);
    expect(text.size() <= picture.size() + 24, "free picture width", text);
  }
  return 0;
}
