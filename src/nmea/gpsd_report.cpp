/*
 * Takes a position from gpsd in two stages: readGpsdReport checks the syntax of a line and
 * collects the figures of a TPV, then drOfTpv judges whether those figures can serve as a DR. The
 * parser is a recursive descent over one position that only moves forward; a method that returns
 * false leaves it where it stopped, and the whole line is then refused.
 */
#include "nmea/gpsd_report.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tabrelix::nmea {

namespace {

// How deep objects and arrays may nest: gpsd's reports go three deep.
constexpr int deepestNesting = 32;

// A reader of JSON (RFC 8259) over one line, keeping the top object's
// members that a TPV needs and passing over every other value.
class JsonLine {
 public:
  // Only a view is held, so the text must outlive the reader.
  explicit JsonLine(std::string_view text) : text_(text) {}

  // The whole line as one object; false when it is anything else.
  bool readObject(GpsdTpv& tpv, std::string& kind) {
    blanks();
    if (!take('{')) return false;
    blanks();
    if (take('}')) return atEnd();
    // After a comma the loop demands another name, so a trailing comma before the closing brace is
    // refused.
    for (;;) {
      std::string name;
      blanks();
      if (!readString(&name)) return false;
      blanks();
      if (!take(':')) return false;
      blanks();
      if (!member(name, tpv, kind)) return false;
      blanks();
      if (take('}')) return atEnd();
      if (!take(',')) return false;
    }
  }

 private:
  bool member(const std::string& name, GpsdTpv& tpv, std::string& kind) {
    std::optional<double>* number = name == "mode"     ? &tpv.mode
                                    : name == "status" ? &tpv.status
                                    : name == "lat"    ? &tpv.lat
                                    : name == "lon"    ? &tpv.lon
                                    : name == "track"  ? &tpv.track
                                    : name == "speed"  ? &tpv.speed
                                                       : nullptr;
    // A known name whose value is not a number, such as "lat":null, falls through to skipValue:
    // the field stays empty and the line is still good. A repeated number replaces the earlier
    // one.
    if (number != nullptr && peekNumber()) {
      double value = 0;
      if (!readNumber(&value)) return false;
      *number = value;
      return true;
    }
    std::string* text = name == "class" ? &kind : name == "device" ? &tpv.device : nullptr;
    if (name == "time" && peek() == '"') {
      std::string t;
      if (!readString(&t)) return false;
      tpv.time = t;
      return true;
    }
    if (text != nullptr && peek() == '"') return readString(text);
    return skipValue(0);
  }

  // Passes over one value with the same syntax checks as a kept one. Members of nested objects are
  // read here and not in member(), so a "lat" inside one never reaches the TPV. The depth limit
  // bounds the recursion: a value at depth 32 is read, one at 33 refuses the line.
  bool skipValue(int depth) {
    if (depth > deepestNesting) return false;
    const char c = peek();
    if (c == '"') return readString(nullptr);
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++at_;
      blanks();
      if (take(close)) return true;
      for (;;) {
        blanks();
        // Objects and arrays share this loop; only an object has a name and a colon before each
        // value.
        if (c == '{') {
          if (!readString(nullptr)) return false;
          blanks();
          if (!take(':')) return false;
          blanks();
        }
        if (!skipValue(depth + 1)) return false;
        blanks();
        if (take(close)) return true;
        if (!take(',')) return false;
      }
    }
    if (peekNumber()) return readNumber(nullptr);
    // Only the word's own length is compared, so "nullx" passes here and fails in the caller,
    // which finds neither a comma nor a closing mark next.
    for (const std::string_view word : {"true", "false", "null"})
      if (text_.substr(at_, word.size()) == word) {
        at_ += word.size();
        return true;
      }
    return false;
  }

  // With `out` null the string is checked and passed over, nothing being stored.
  bool readString(std::string* out) {
    if (!take('"')) return false;
    for (;;) {
      if (at_ >= text_.size()) return false;
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
      // negative and be taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        if (out != nullptr) *out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the second
      // is the newline.
      static constexpr std::string_view simple = "\"\\/bfnrt";
      static constexpr std::string_view meant = "\"\\/\b\f\n\r\t";
      if (const std::size_t i = simple.find(e); i != std::string_view::npos) {
        if (out != nullptr) *out += meant[i];
      } else if (e == 'u') {
        // A \u escape is kept as "?": no field read here needs one.
        for (int k = 0; k < 4; ++k, ++at_)
          if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_])))
            return false;
        if (out != nullptr) *out += '?';
      } else {
        return false;
      }
    }
  }

  bool peekNumber() const {
    const char c = peek();
    return c == '-' || (c >= '0' && c <= '9');
  }

  // A JSON number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  bool readNumber(double* out) {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    take('-');
    // A leading zero ends the whole part, so "012" is read as 0 and the "12" left over makes the
    // caller refuse the line.
    if (take('0')) {
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    const std::string_view token = text_.substr(start, at_ - start);
    // from_chars ignores the locale, so the decimal point is read alike everywhere. Out of range
    // it leaves `value` untouched, hence the replacement below: 1e-999 becomes 0, -1e999 minus
    // infinity.
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (end != token.data() + token.size()) return false;
    if (error == std::errc::result_out_of_range) {
      // Too small is 0, too large an infinity of its sign (refused by its range later).
      const std::size_t e = token.find_first_of("eE");
      const bool tiny = e != std::string_view::npos && token[e + 1] == '-';
      value = tiny ? 0.0 : token[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    } else if (error != std::errc{}) {
      return false;
    }
    if (out != nullptr) *out = value;
    return true;
  }

  void blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
      ++at_;
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  // The NUL given at the end of the text matches nothing the parser asks for, so running out of
  // input fails like a wrong character.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool atEnd() {
    blanks();
    return at_ == text_.size();
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// "%g" of a figure for a message.
std::string figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// There are three outcomes: a Failure for a line that is no report, an empty optional for a sound
// report of another class, and the TPV itself.
Result<std::optional<GpsdTpv>> readGpsdReport(std::string_view line) {
  GpsdTpv tpv;
  std::string kind;
  JsonLine reader(line);
  if (!reader.readObject(tpv, kind)) return Failure{"not a JSON object"};
  if (kind.empty()) return Failure{"a JSON object without its class"};
  if (kind != "TPV") return std::optional<GpsdTpv>{};
  return std::optional<GpsdTpv>{std::move(tpv)};
}

Result<GpsdDr> drOfTpv(const GpsdTpv& tpv) {
  // A missing mode counts as 0 and is refused, while a missing status counts as 1 and passes the
  // status tests.
  const double mode = tpv.mode.value_or(0);
  if (mode != 2 && mode != 3) return Failure{"no fix (mode " + figure(mode) + ")"};
  const double status = tpv.status.value_or(1);
  if (status == 5)
    return Failure{
        "dead reckoning (status 5): a DR is not taken from a DR, and this may be this "
        "program's own feed read back"};
  if (status == 7) return Failure{"time only (status 7), no position"};
  if (status == 8) return Failure{"simulated (status 8)"};
  if (!tpv.lat || !tpv.lon) return Failure{"no position"};
  // The negated form also refuses a NaN, which fails every comparison, and the infinities
  // readNumber can give.
  if (!(std::fabs(*tpv.lat) <= 90) || !(std::fabs(*tpv.lon) <= 180))
    return Failure{"a position off the globe (" + figure(*tpv.lat) + ", " + figure(*tpv.lon) + ")"};
  if (!tpv.time) return Failure{"no time"};
  const Result<almanac::UtcDateTime> time = almanac::parseUtcTime(*tpv.time);
  if (!time) return Failure{"a time that cannot be read ('" + *tpv.time + "')"};
  // Position and time are required by now; course and speed stay empty unless the report has them.
  GpsdDr dr{{*tpv.lat, *tpv.lon}, almanac::utcSecondsOf(*time), std::nullopt, std::nullopt};
  if (tpv.track) {
    if (!(*tpv.track >= 0 && *tpv.track <= 360))
      return Failure{"a track off the compass (" + figure(*tpv.track) + ")"};
    // Both 0 and 360 are accepted as north, and 360 is stored as 0.
    dr.courseDeg = *tpv.track == 360 ? 0 : *tpv.track;
  }
  if (tpv.speed) {
    if (!(*tpv.speed >= 0 && *tpv.speed < 100))
      return Failure{"a speed no ship makes (" + figure(*tpv.speed) + " m/s)"};
    // Metres per second to knots, a nautical mile being 1852 m: 10 m/s gives about 19.4 kn.
    dr.speedKn = *tpv.speed * 3600.0 / 1852.0;
  }
  return dr;
}

}  // namespace tabrelix::nmea
