#include "core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/numeric.h"

namespace tabrelix {

namespace {

// Exact leading decimal digits of |value| and its decimal exponent.
void exactDigits(double magnitude, std::string& digits, int& exponent) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.60e", magnitude);  // d.ddd...e+XX
  const std::string text(buffer);
  const auto e = text.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  exponent = std::stoi(text.substr(e + 1));
}

// Adds one unit in the last place of a digit string; returns true when the
// carry ran out of the front (999 -> 000 with a carry).
bool incrementDigits(std::string& digits) {
  for (auto i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

void trimTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string exponentForm(const DecimalDigits& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int exponent = d.pointPosition - 1;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + buffer;
}

// The digits of a free-format number, without sign position or blank.
std::string freeDigits(const DecimalDigits& d) {
  const int p = d.pointPosition;
  const int k = static_cast<int>(d.digits.size());
  if (std::abs(p - k) > 16 || p > 16) return exponentForm(d);
  if (p <= 0) return "." + std::string(-p, '0') + d.digits;
  if (p >= k) return d.digits + std::string(p - k, '0');
  return d.digits.substr(0, p) + "." + d.digits.substr(p);
}

struct PictureParts {
  std::string_view before, after;
  int integerPositions = 0;  // '#' before the point
  int decimals = 0;          // '#' after the point
  bool hasPoint = false;
};

PictureParts splitPicture(std::string_view picture) {
  PictureParts parts;
  const auto start = picture.find('#');
  if (start == std::string_view::npos) {
    parts.before = picture;
    return parts;
  }
  parts.before = picture.substr(0, start);
  auto i = start;
  for (; i < picture.size() && (picture[i] == '#' || picture[i] == '.'); ++i) {
    if (picture[i] == '.') {
      if (parts.hasPoint) break;
      parts.hasPoint = true;
    } else if (parts.hasPoint) {
      ++parts.decimals;
    } else {
      ++parts.integerPositions;
    }
  }
  parts.after = picture.substr(i);
  return parts;
}

// |value| rounded half away from zero to `decimals` places, after the first
// rounding to 16 significant digits: integer digits (empty below 1) and
// exactly `decimals` fraction digits.
void roundForPicture(double value, int decimals, std::string& integer, std::string& fraction) {
  const DecimalDigits d = significantDigits(value);
  std::string digits = d.digits;
  int p = d.pointPosition;
  if (digits == "0") p = 1;
  const int keep = p + decimals;  // digits kept before the cut
  if (keep < 0) {
    digits = "0";
    p = 1;
  } else {
    const bool roundUp = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (keep == 0) {
      // Nothing kept: the value is below one unit in the last place, and
      // rounds to that unit or to zero.
      digits = roundUp ? "1" : "0";
      p = roundUp ? 1 - decimals : 1;
    } else if (roundUp && incrementDigits(digits)) {
      digits.insert(digits.begin(), '1');
      ++p;
    }
  }
  // Lay the digits out around the point at position p.
  integer.clear();
  fraction.clear();
  if (digits == "0") {
    fraction.assign(decimals, '0');
    return;
  }
  if (p > 0) {
    integer = digits.substr(0, std::min<std::size_t>(p, digits.size()));
    integer.append(std::max(0, p - static_cast<int>(integer.size())), '0');
    fraction = p < static_cast<int>(digits.size()) ? digits.substr(p) : "";
  } else {
    fraction = std::string(-p, '0') + digits;
  }
  fraction.resize(decimals, '0');
  const auto first = integer.find_first_not_of('0');
  integer = first == std::string::npos ? "" : integer.substr(first);
}

}  // namespace

DecimalDigits significantDigits(double value, int significant) {
  DecimalDigits result;
  const double magnitude = std::fabs(saturated(value));
  if (magnitude == 0 || std::isnan(magnitude)) return result;
  std::string digits;
  int exponent = 0;
  exactDigits(magnitude, digits, exponent);
  const bool roundUp = digits[significant] >= '5';
  digits.resize(significant);
  int p = exponent + 1;
  if (roundUp && incrementDigits(digits)) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++p;
  }
  trimTrailingZeros(digits);
  result.digits = digits;
  result.pointPosition = p;
  return result;
}

// The digits of the shortest decimal that reads back as the same double,
// when it has at most 16 significant digits: 9.8 then shows as 9.8, not as
// the 16-digit rounding of its binary value, 9.800000000000001. Longer ones
// fall back to the 16-digit rounding.
DecimalDigits freeFormatDigits(double value) {
  char buffer[64];
  const double magnitude = std::fabs(value);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  if (magnitude == 0 || digits.size() > 16) return significantDigits(value);
  trimTrailingZeros(digits);
  return {digits, std::stoi(text.substr(e + 1)) + 1};
}

std::string freeFormat(double value) {
  if (std::isnan(value)) value = 0;  // never shown: entries hold finite numbers
  value = saturated(value);
  return (value < 0 ? "-" : " ") + freeDigits(freeFormatDigits(value)) + " ";
}

std::string pictureFormat(std::string_view picture, double value) {
  const PictureParts parts = splitPicture(picture);
  std::string out(parts.before);
  const int width = parts.integerPositions + (parts.hasPoint ? 1 + parts.decimals : 0);
  if (std::isnan(value)) {
    // No figure to show: mark the field as overflowing rather than print text.
    return out + "%" + std::string(width, '*') + std::string(parts.after);
  }
  value = saturated(value);
  const bool negative = value < 0;
  std::string integer, fraction;
  const DecimalDigits d = significantDigits(value);
  const int integerDigits = d.digits == "0" ? 0 : std::max(0, d.pointPosition);
  if (integerDigits + (negative ? 1 : 0) > parts.integerPositions + 4) {
    // Far too wide for its field: "%" and the exponent form.
    return out + "%" + (negative ? "-" : "") + exponentForm(d) + std::string(parts.after);
  }
  roundForPicture(value, parts.decimals, integer, fraction);
  const int needed = static_cast<int>(integer.size()) + (negative ? 1 : 0);
  const std::string sign = negative ? "-" : "";
  if (needed < parts.integerPositions) {
    const int spare = parts.integerPositions - needed;
    if (integer.empty()) {
      out += std::string(spare - 1, ' ') + sign + "0";
    } else {
      out += std::string(spare, ' ') + sign + integer;
    }
  } else {
    if (needed > parts.integerPositions) out += "%";
    out += sign + integer;
  }
  if (parts.hasPoint) out += "." + fraction;
  out += parts.after;
  return out;
}

}  // namespace tabrelix
