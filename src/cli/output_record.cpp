/*
 * Keeps a row as an ordered tree of named fields and writes that tree as CSV cells or JSON
 * members. The writers walk it recursively: JSON nests a group as an object, CSV flattens it into
 * prefixed columns. CsvTable fixes its columns and header from the prototypes when it is
 * constructed, then places each row's cells by column name, or by the positions a RowShape
 * remembers from an earlier row of the same shape.
 */
#include "cli/output_record.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "cli/output_format.h"

namespace tabrelix::cli {

namespace {

using Field = OutputRecord::Field;

// A record's cells by column name, its groups spread out.
void flatten(const std::vector<Field>& fields, const std::string& prefix, bool exists,
             std::vector<std::pair<std::string, const OutputRecord::Value*>>& out) {
  // Static because `out` keeps pointers to it after the call. The other pointers lead into the
  // record itself, which must stay alive and unchanged while they are used.
  static const OutputRecord::Value nothing;
  for (const Field& f : fields) {
    const std::string column = prefix + snakeCase(f.name);
    // A group that does not exist is still walked, so the columns are the same either way; its
    // absence passes down to the groups inside it.
    if (f.isGroup)
      flatten(f.group, column + "_", exists && f.groupExists, out);
    else
      out.emplace_back(column, exists ? &f.value : &nothing);
  }
}

// One value as a CSV cell.
void csvCell(CsvWriter& csv, const OutputRecord::Value& v) {
  // A monostate matches none of the types and falls through to the empty cell.
  if (const auto* figure = std::get_if<double>(&v))
    csv.field(*figure);
  else if (const auto* number = std::get_if<long long>(&v))
    csv.field(*number);
  else if (const auto* flag = std::get_if<bool>(&v))
    csv.field(*flag);
  else if (const auto* text = std::get_if<std::string>(&v))
    csv.field(std::string_view(*text));
  else
    csv.field("");
}

// One value as a JSON value.
void jsonValue(JsonWriter& json, const OutputRecord::Value& v) {
  if (const auto* figure = std::get_if<double>(&v))
    json.value(*figure);
  else if (const auto* number = std::get_if<long long>(&v))
    json.value(*number);
  else if (const auto* flag = std::get_if<bool>(&v))
    json.value(*flag);
  else if (const auto* text = std::get_if<std::string>(&v))
    json.value(std::string_view(*text));
  else
    json.null();
}

// The key is written before the kind of field is looked at, so an absent group keeps its name. It
// becomes a single null here, where CSV has an empty cell for each of its fields.
void jsonFields(JsonWriter& json, const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    json.key(f.name);
    if (!f.isGroup) {
      jsonValue(json, f.value);
    } else if (!f.groupExists) {
      json.null();
    } else {
      json.beginObject();
      jsonFields(json, f.group);
      json.endObject();
    }
  }
}

}  // namespace

OutputRecord& OutputRecord::add(FieldName name, double figure) {
  if (!std::isfinite(figure)) return none(name);
  fields_.push_back({name.view(), figure, {}});
  return *this;
}

OutputRecord& OutputRecord::add(FieldName name, int number) {
  // The cast picks the long long overload; without it this would call itself without end.
  return add(name, static_cast<long long>(number));
}

OutputRecord& OutputRecord::add(FieldName name, long long number) {
  fields_.push_back({name.view(), number, {}});
  return *this;
}

OutputRecord& OutputRecord::add(FieldName name, std::size_t number) {
  return add(name, static_cast<long long>(number));
}

OutputRecord& OutputRecord::add(FieldName name, bool flag) {
  fields_.push_back({name.view(), flag, {}});
  return *this;
}

OutputRecord& OutputRecord::add(FieldName name, std::string_view text) {
  // The text is copied, so the caller's buffer may go away; the name stays a view.
  fields_.push_back({name.view(), std::string(text), {}});
  return *this;
}

// Without this overload a literal would go to the bool one, as pointer to bool is a standard
// conversion and beats the one to string_view.
OutputRecord& OutputRecord::add(FieldName name, const char* text) {
  return add(name, std::string_view(text));
}

OutputRecord& OutputRecord::add(FieldName name, const std::string& text) {
  return add(name, std::string_view(text));
}

OutputRecord& OutputRecord::add(FieldName name, const std::optional<double>& figure) {
  if (!figure.has_value()) return none(name);
  // Goes through the double overload, so a NaN that is present also ends as nothing.
  return add(name, figure.value());
}

OutputRecord& OutputRecord::add(FieldName name, const std::optional<int>& number) {
  if (!number.has_value()) return none(name);
  return add(name, number.value());
}

OutputRecord& OutputRecord::add(FieldName name, const std::optional<bool>& flag) {
  if (!flag.has_value()) return none(name);
  return add(name, flag.value());
}

OutputRecord& OutputRecord::add(FieldName name, const std::optional<std::string>& text) {
  if (!text.has_value()) return none(name);
  return add(name, std::string_view(text.value()));
}

OutputRecord& OutputRecord::none(FieldName name) {
  fields_.push_back({name.view(), std::monostate{}, {}});
  return *this;
}

OutputRecord& OutputRecord::group(FieldName name, const OutputRecord& fields, bool exists) {
  // The fields are copied: later changes to `fields` do not show here. They are kept even when
  // `exists` is false, since the CSV columns are named from them.
  fields_.push_back({name.view(), std::monostate{}, fields.fields_, true, exists});
  return *this;
}

std::string snakeCase(std::string_view camelCase) {
  std::string out;
  for (const char c : camelCase) {
    // Each capital gets its own underscore, so "hsDeg" gives "hs_deg" but "timeUTC" would give
    // "time_u_t_c"; a leading capital gets none.
    if (c >= 'A' && c <= 'Z') {
      if (!out.empty()) out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> csvColumns(const OutputRecord& record) {
  std::vector<std::pair<std::string, const OutputRecord::Value*>> cells;
  flatten(record.fields(), "", true, cells);
  std::vector<std::string> names;
  for (const auto& [name, value] : cells) names.push_back(name);
  return names;
}

void writeJsonMembers(JsonWriter& json, const OutputRecord& record) {
  jsonFields(json, record.fields());
}

void writeJsonObject(JsonWriter& json, const OutputRecord& record) {
  json.beginObject();
  writeJsonMembers(json, record);
  json.endObject();
}

CsvTable::CsvTable(Rows rows, const std::vector<OutputRecord>& prototypes)
    : kinded_(rows == Rows::ofKinds) {
  // The index is the size before the push, so columnOf_ and columns_ stay in step, and a repeated
  // name adds nothing. Prototypes with a, b and then b, c give a=0, b=1, c=2.
  for (const OutputRecord& p : prototypes)
    for (const std::string& name : csvColumns(p))
      if (columnOf_.emplace(name, columns_.size()).second) columns_.push_back(name);
  csv_.row();
  // This name is a plain literal that does not pass through FieldName, so its listing is checked
  // here.
  static_assert(vocabulary::isListedName("record"));
  if (kinded_) csv_.field("record");
  for (const std::string& name : columns_) csv_.field(std::string_view(name));
}

void CsvTable::row(std::string_view kind, const OutputRecord& record) {
  writeRow(csv_, kind, record);
}

namespace {

// A record's cells in order, its groups spread out (a group that does not
// exist gives nothing for each of its cells), and whether its fields are
// named as `shape` says, group by group.
bool cellsOf(const std::vector<Field>& fields, bool exists,
             const std::vector<std::pair<std::string, bool>>& shape, std::size_t& at,
             std::vector<const OutputRecord::Value*>& cells) {
  static const OutputRecord::Value nothing;
  bool same = true;
  for (const Field& f : fields) {
    // The bound is tested before shape[at] is read, as a record may have more fields than the
    // shape.
    same = same && at < shape.size() && shape[at].second == f.isGroup && shape[at].first == f.name;
    ++at;
    // The recursive call stands before `&& same` so that it runs even after a mismatch: the caller
    // needs all the cells whether or not the shape fits.
    if (f.isGroup)
      same = cellsOf(f.group, exists && f.groupExists, shape, at, cells) && same;
    else
      cells.push_back(exists ? &f.value : &nothing);
  }
  return same;
}

// The fields' names in order, groups opened, as cellsOf checks them.
void shapeOf(const std::vector<Field>& fields, std::vector<std::pair<std::string, bool>>& shape) {
  for (const Field& f : fields) {
    // A group's own entry comes before its members, the order in which cellsOf advances `at`.
    shape.emplace_back(f.name, f.isGroup);
    if (f.isGroup) shapeOf(f.group, shape);
  }
}

}  // namespace

// Columns are kept as indices into this table, so a RowShape must not be carried over to another
// table. Rows that match skip the building and looking up of column names; a row of another shape
// replaces what was remembered, so alternating kinds through one RowShape looks the names up every
// time.
void CsvTable::writeRow(CsvWriter& csv, std::string_view kind, const OutputRecord& record,
                        RowShape& shape) const {
  std::vector<const OutputRecord::Value*> cells;
  std::size_t at = 0;
  // The size test catches a record that stops early: two matching fields against a shape of three
  // leave `at` at 2. An empty shape has not been learnt yet.
  const bool same = cellsOf(record.fields(), true, shape.fields_, at, cells) &&
                    at == shape.fields_.size() && !shape.fields_.empty();
  if (!same) {
    // Found by name, as writeRow finds them.
    std::vector<std::pair<std::string, const OutputRecord::Value*>> named;
    flatten(record.fields(), "", true, named);
    shape.columns_.clear();
    for (const auto& [name, value] : named) {
      const auto column = columnOf_.find(name);
      if (column == columnOf_.end())
        throw std::logic_error("output field '" + name + "' has no column in its table");
      shape.columns_.push_back(column->second);
    }
    shape.fields_.clear();
    shapeOf(record.fields(), shape.fields_);
  }
  // Each column's value; a name given twice keeps its first.
  std::vector<const OutputRecord::Value*> byColumn(columns_.size(), nullptr);
  // Cell i belongs to columns_[i] because cellsOf and flatten walk the fields in the same order; a
  // change to one walk must be made in the other.
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (byColumn[shape.columns_[i]] == nullptr) byColumn[shape.columns_[i]] = cells[i];
  csv.row();
  // The kind is not in columns_, so it is written apart, first, as in the header.
  if (kinded_) csv.field(kind);
  static const OutputRecord::Value nothing;
  for (const OutputRecord::Value* value : byColumn) csvCell(csv, value ? *value : nothing);
}

// Looks up each column by name and keeps nothing between rows. It only reads the table, the output
// going to `csv`.
void CsvTable::writeRow(CsvWriter& csv, std::string_view kind, const OutputRecord& record) const {
  std::vector<std::pair<std::string, const OutputRecord::Value*>> cells;
  flatten(record.fields(), "", true, cells);
  // Each column's value; a name given twice keeps its first.
  std::vector<const OutputRecord::Value*> byColumn(columns_.size(), nullptr);
  for (const auto& [name, value] : cells) {
    const auto column = columnOf_.find(name);
    if (column == columnOf_.end())
      throw std::logic_error("output field '" + name + "' has no column in its table");
    if (byColumn[column->second] == nullptr) byColumn[column->second] = value;
  }
  // The row is begun after every name has been found, so a field without a column throws before
  // anything is written to `csv`.
  csv.row();
  if (kinded_) csv.field(kind);
  static const OutputRecord::Value nothing;
  // Columns this record does not have are left empty, which keeps rows of different kinds aligned:
  // with columns a, b, c, a record of b and c starts with an empty cell.
  for (const OutputRecord::Value* value : byColumn) csvCell(csv, value ? *value : nothing);
}

}  // namespace tabrelix::cli
