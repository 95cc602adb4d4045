#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/numeric.h"

namespace tabrelix {

namespace {

// How many digits of the exact binary value are read before rounding: far
// more than the 17 that tell two doubles apart, so that the first dropped
// digit of any rounding asked for is a digit of the value itself.
constexpr int kExactDigits = 61;

// Decimal digits of a magnitude in scientific form, d1 d2 ... x 10^exponent
// (d1 nonzero unless the magnitude is 0).
struct ScientificDigits {
  std::string digits;
  int exponent = 0;
};

// The one source of the formats' digits: magnitude (finite, >= 0) through
// std::to_chars. count 0: the shortest digits that read back as the same
// double (1 to 17 of them); count n > 0: exactly n digits, correctly rounded
// from the exact binary value.
ScientificDigits scientificDigits(double magnitude, int count) {
  char buffer[kExactDigits + 16];
  const auto end = count > 0 ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                             std::chars_format::scientific, count - 1)
                             : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                             std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(end.ptr - buffer));
  const auto e = text.find('e');
  ScientificDigits result;
  for (const char c : text.substr(0, e)) {
    if (c != '.') result.digits.push_back(c);
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  result.exponent);
  return result;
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
  if (p <= 0) return "." + std::string(toSize(-p), '0') + d.digits;
  if (p >= k) return d.digits + std::string(toSize(p - k), '0');
  return d.digits.substr(0, toSize(p)) + "." + d.digits.substr(toSize(p));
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
    const bool roundUp = keep < static_cast<int>(digits.size()) && digits[toSize(keep)] >= '5';
    digits.resize(toSize(keep), '0');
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
    fraction.assign(toSize(decimals), '0');
    return;
  }
  if (p > 0) {
    integer = digits.substr(0, std::min(toSize(p), digits.size()));
    integer.append(toSize(std::max(0, p - static_cast<int>(integer.size()))), '0');
    fraction = p < static_cast<int>(digits.size()) ? digits.substr(toSize(p)) : "";
  } else {
    fraction = std::string(toSize(-p), '0') + digits;
  }
  fraction.resize(toSize(decimals), '0');
  const auto first = integer.find_first_not_of('0');
  integer = first == std::string::npos ? "" : integer.substr(first);
}

}  // namespace

DecimalDigits significantDigits(double value, int significant) {
  DecimalDigits result;
  const double magnitude = std::fabs(saturated(value));
  if (magnitude == 0 || std::isnan(magnitude)) return result;
  significant = std::clamp(significant, 1, kExactDigits - 1);
  const ScientificDigits exact = scientificDigits(magnitude, kExactDigits);
  std::string digits = exact.digits;
  const bool roundUp = digits[static_cast<std::size_t>(significant)] >= '5';
  digits.resize(static_cast<std::size_t>(significant));
  int p = exact.exponent + 1;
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
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return significantDigits(value);
  ScientificDigits shortest = scientificDigits(magnitude, 0);
  if (shortest.digits.size() > 16) return significantDigits(value);
  trimTrailingZeros(shortest.digits);
  return {shortest.digits, shortest.exponent + 1};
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
    return out + "%" + std::string(toSize(width), '*') + std::string(parts.after);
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
      out += std::string(toSize(spare - 1), ' ') + sign + "0";
    } else {
      out += std::string(toSize(spare), ' ') + sign + integer;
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
