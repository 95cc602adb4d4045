#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_vocabulary.h"

// One output row as named fields, from which its CSV row and its JSON object
// are both written, so that the two carry the same fields under the same
// names and cannot drift apart.
//
// A field is named once, in camelCase with its unit last ("hsDeg",
// "semiDiameterArcmin", "timeUtc"); its CSV column is the same name in
// snake_case ("hs_deg"). A group of fields (a position) is an object in JSON
// and columns named group_field in CSV ("ap_lat_deg"). A value that does not
// exist (a star's semi-diameter, a fix that was not found) is still a field:
// null in JSON, an empty cell in CSV; never 0, never left out.
namespace tabrelix::cli {

// A field's name, taken only from the vocabulary (cli/output_vocabulary.h)
// and checked there when the program is compiled: a name not in its list
// stops the build at the line that uses it.
class FieldName {
 public:
  template <std::size_t N>
  consteval FieldName(const char (&name)[N])  // NOLINT: a name is written as a literal
      : name_(name, N - 1) {
    if (!vocabulary::isListedName(name_))
      throw "a field's name must be listed: add it to kNames in src/cli/output_vocabulary.h";
  }
  constexpr std::string_view view() const { return name_; }

 private:
  std::string_view name_;
};

class OutputRecord {
 public:
  // Nothing, a figure (NaN and the infinities are nothing), a whole number, a
  // flag, a text.
  using Value = std::variant<std::monostate, double, long long, bool, std::string>;

  struct Field {
    std::string_view name;  // a listed name: the vocabulary's own text, never freed
    Value value;
    std::vector<Field> group;  // the fields of a group; empty for a plain field
    bool isGroup = false;
    bool groupExists = true;  // false: the whole group is null
  };

  OutputRecord& add(FieldName name, double figure);
  OutputRecord& add(FieldName name, int number);
  OutputRecord& add(FieldName name, long long number);
  OutputRecord& add(FieldName name, std::size_t number);
  OutputRecord& add(FieldName name, bool flag);
  OutputRecord& add(FieldName name, std::string_view text);
  OutputRecord& add(FieldName name, const char* text);
  OutputRecord& add(FieldName name, const std::string& text);
  // A value that may not exist: nothing when empty.
  OutputRecord& add(FieldName name, const std::optional<double>& figure);
  OutputRecord& add(FieldName name, const std::optional<int>& number);
  OutputRecord& add(FieldName name, const std::optional<bool>& flag);
  OutputRecord& add(FieldName name, const std::optional<std::string>& text);
  // A field whose value does not exist here.
  OutputRecord& none(FieldName name);
  // A group of fields; when it does not exist, its fields are still named (all nothing).
  OutputRecord& group(FieldName name, const OutputRecord& fields, bool exists = true);

  // A field taken as it is from another record.
  OutputRecord& append(const Field& field) {
    fields_.push_back(field);
    return *this;
  }

  const std::vector<Field>& fields() const { return fields_; }
  // Room for `count` fields, for a record built a million times over.
  void reserve(std::size_t count) { fields_.reserve(count); }

 private:
  std::vector<Field> fields_;
};

// A camelCase name in snake_case: "semiDiameterArcmin" -> "semi_diameter_arcmin",
// "ut1MinusUtcS" -> "ut1_minus_utc_s", "ellipse95" -> "ellipse95".
std::string snakeCase(std::string_view camelCase);

// The CSV column names of a record, its groups spread out.
std::vector<std::string> csvColumns(const OutputRecord& record);

// A record's fields as the members of the JSON object now open.
void writeJsonMembers(JsonWriter& json, const OutputRecord& record);

// A record as one JSON object.
void writeJsonObject(JsonWriter& json, const OutputRecord& record);

// A CSV table of records of one or more kinds: for rows of several kinds, a
// first column `record` naming each row's kind (one of the vocabulary's
// words for `record`), then every field of every kind, a field of one name
// sharing one column. The header comes from each kind's prototype (its
// record with nothing in it), so it is the same whatever rows follow.
class CsvTable {
 public:
  enum class Rows { ofOneKind, ofKinds };
  CsvTable(Rows rows, const std::vector<OutputRecord>& prototypes);
  // One row; every field must have a column (a fault of the program otherwise).
  void row(std::string_view kind, const OutputRecord& record);
  void row(const OutputRecord& record) { row({}, record); }
  // The same row written into `csv`, for rows made apart (on several
  // threads) and joined in order after the table's own text.
  void writeRow(CsvWriter& csv, std::string_view kind, const OutputRecord& record) const;

  // Where the cells of records of one shape go, found by name for the first
  // and for any record of another shape, checked field by field for the
  // others (the rows of a million sights are all of one shape). One for
  // each writer of rows.
  class RowShape {
    friend class CsvTable;
    std::vector<std::pair<std::string, bool>> fields_;  // name, is a group: in order, groups opened
    std::vector<std::size_t> columns_;                  // each cell's column
  };
  void writeRow(CsvWriter& csv, std::string_view kind, const OutputRecord& record,
                RowShape& shape) const;
  std::string text() const { return csv_.text(); }
  // The text so far, given up: the table goes on from nothing (a large
  // table is written out a block of rows at a time).
  std::string takeText() { return csv_.takeText(); }
  const std::vector<std::string>& columns() const { return columns_; }

 private:
  bool kinded_;
  std::vector<std::string> columns_;                       // without the kind column
  std::unordered_map<std::string, std::size_t> columnOf_;  // a column's place in columns_
  CsvWriter csv_;
};

}  // namespace tabrelix::cli
