#pragma once

#include <string>
#include <string_view>
#include <vector>

// JSON text built in order: objects, arrays, keys and values, with the commas
// placed for the caller. Numbers come out in full precision; NaN and the
// infinities, which JSON cannot carry, come out as null.
//
//   JsonWriter j;
//   j.beginObject().key("ghaDeg").value(123.4).key("body").value("Sun").endObject();
namespace tabrelix::cli {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);  // inside an object, before its value
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(double number);
  JsonWriter& value(int number);
  JsonWriter& value(long long number);
  JsonWriter& value(bool flag);
  JsonWriter& null();

  // The text so far; complete once every object and array has been ended.
  // Ends with a newline when complete.
  std::string text() const;
  // The same, given up: the writer goes on from nothing, its objects and
  // arrays still open (a large document is written out a piece at a time).
  std::string takeText();

  // A writer of elements of an array that is open in another writer, for
  // elements made apart (on several threads) and joined in order there.
  static JsonWriter forElements();
  // What a forElements writer wrote (its takeText), placed as the next
  // elements of the array open here.
  JsonWriter& elements(std::string_view written);

 private:
  void beforeValue();
  void raw(std::string_view text);
  std::string text_;
  std::vector<bool> firstInScope_;  // one entry per open object or array
  bool afterKey_ = false;
};

// `text` as a JSON string literal, quotes included: always valid UTF-8, every
// control character (C0, DEL, C1) escaped as \u00XX, and a byte that is not
// UTF-8 written as the text \xNN, as the messages show it.
std::string jsonString(std::string_view text);

}  // namespace tabrelix::cli
