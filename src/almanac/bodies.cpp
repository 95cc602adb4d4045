#include "almanac/bodies.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <utility>

#include "almanac/star_catalogue.h"
#include "core/utf8.h"

namespace tabrelix::almanac {

namespace {

constexpr std::size_t starCount = 58;
constexpr std::size_t bodyCount = 7 + starCount;

struct NamedBody {
  Body body;
  std::string_view name;
  std::string_view aliases;  // '|'-separated
};

constexpr std::array<NamedBody, 7> solarSystem{{
    {aries, "Aries", "First Point of Aries"},
    {sun, "Sun", ""},
    {moon, "Moon", ""},
    {planet(Planet::venus), "Venus", ""},
    {planet(Planet::mars), "Mars", ""},
    {planet(Planet::jupiter), "Jupiter", ""},
    {planet(Planet::saturn), "Saturn", ""},
}};

// Every body in the almanac's order.
constexpr std::array<Body, bodyCount> makeAllBodies() {
  std::array<Body, bodyCount> all{};
  for (std::size_t i = 0; i < solarSystem.size(); ++i) all[i] = solarSystem[i].body;
  for (std::size_t i = 0; i < starCount; ++i)
    all[solarSystem.size() + i] = Body{BodyKind::star, static_cast<int>(i)};
  return all;
}
constexpr std::array<Body, bodyCount> everyBody = makeAllBodies();

// The typographic apostrophes a word processor or a phone puts for ' ("Al
// Na’ir"), in UTF-8: right and left single quotation marks, the modifier
// letter apostrophe.
constexpr std::array<std::string_view, 3> typographicApostrophes = {"\u2019", "\u2018", "\u02BC"};

// Calls `visit(c)` for each character of `name` as names are compared:
// ASCII letters in lower case, without blanks, dots, apostrophes
// (typographic ones too), hyphens and underscores; stops when `visit`
// returns false.
template <class Visit>
void forEachFoldedChar(std::string_view name, Visit visit) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c & 0x80) != 0) {  // only a character beyond ASCII can be a typographic apostrophe
      const auto apostrophe =
          std::find_if(typographicApostrophes.begin(), typographicApostrophes.end(),
                       [&](std::string_view a) { return name.substr(i).starts_with(a); });
      if (apostrophe != typographicApostrophes.end()) {
        i += apostrophe->size() - 1;
        continue;
      }
    }
    if (c == ' ' || (c >= '\t' && c <= '\r') || c == '.' || c == '\'' || c == '-' || c == '_')
      continue;
    if (!visit(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c)) return;
  }
}

// A name as it is compared (forEachFoldedChar).
std::string foldName(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  forEachFoldedChar(name, [&](char c) {
    key += c;
    return true;
  });
  return key;
}

// Whether `name`, folded, is `key`, without making the folded name.
bool foldsTo(std::string_view name, std::string_view key) {
  std::size_t matched = 0;
  bool same = true;
  forEachFoldedChar(name, [&](char c) {
    same = matched < key.size() && key[matched] == c;
    ++matched;
    return same;
  });
  return same && matched == key.size();
}

// Calls `visit(index, spelling)` for the almanac's name and every other
// spelling of each body, `index` being the body's place in everyBody.
template <class Visit>
void forEachSpellingAt(Visit visit) {
  const auto aliasesOf = [&](std::size_t index, std::string_view name, std::string_view aliases) {
    visit(index, name);
    while (!aliases.empty()) {
      const std::size_t bar = aliases.find('|');
      visit(index, aliases.substr(0, bar));
      aliases = bar == std::string_view::npos ? std::string_view{} : aliases.substr(bar + 1);
    }
  };
  for (std::size_t i = 0; i < solarSystem.size(); ++i)
    aliasesOf(i, solarSystem[i].name, solarSystem[i].aliases);
  const auto stars = starCatalogue();
  for (std::size_t i = 0; i < stars.size(); ++i)
    aliasesOf(solarSystem.size() + i, stars[i].name, stars[i].aliases);
}

// Calls `visit(body, spelling)` for the almanac's name and every other spelling of each body.
template <class Visit>
void forEachSpelling(Visit visit) {
  forEachSpellingAt(
      [&](std::size_t index, std::string_view spelling) { visit(everyBody[index], spelling); });
}

// One spelling of a body, folded as names are compared.
struct Spelling {
  std::string key;
  std::size_t index = 0;  // the body's place in everyBody
};

// Every spelling of every body, folded once: a log of many sights asks for
// names many times.
const std::vector<Spelling>& foldedSpellings() {
  static const std::vector<Spelling> spellings = [] {
    std::vector<Spelling> all;
    all.reserve(4 * bodyCount);
    forEachSpellingAt([&](std::size_t index, std::string_view spelling) {
      all.push_back({foldName(spelling), index});
    });
    return all;
  }();
  return spellings;
}

// The number of single-character edits between two strings.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<Body> findBody(std::string_view typed) {
  const std::string key = foldName(typed);
  if (key.empty()) return std::nullopt;
  // The first name asked for is looked for among the spellings as they are
  // (a command of one or two bodies never folds them all); from the second
  // on, in the table of them folded once, for a log's many names.
  static std::atomic<bool> askedBefore{false};
  if (!askedBefore.exchange(true)) {
    std::optional<Body> found;
    forEachSpellingAt([&](std::size_t index, std::string_view spelling) {
      if (!found && foldsTo(spelling, key)) found = everyBody[index];
    });
    return found;
  }
  for (const Spelling& s : foldedSpellings())
    if (s.key == key) return everyBody[s.index];
  return std::nullopt;
}

std::string_view bodyName(Body body) {
  if (body.kind == BodyKind::star) {
    const auto stars = starCatalogue();
    if (body.number >= 0 && static_cast<std::size_t>(body.number) < stars.size())
      return stars[static_cast<std::size_t>(body.number)].name;
    return "?";
  }
  for (const NamedBody& b : solarSystem)
    if (b.body == body) return b.name;
  return "?";
}

std::span<const Body> allBodies() {
  return everyBody;
}

std::vector<std::string_view> bodyAliases(Body body) {
  std::vector<std::string_view> aliases;
  std::vector<std::string> keys = {foldName(bodyName(body))};
  forEachSpelling([&](Body b, std::string_view spelling) {
    if (!(b == body)) return;
    std::string key = foldName(spelling);
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
      return;  // the same name spelt otherwise
    keys.push_back(std::move(key));
    aliases.push_back(spelling);
  });
  return aliases;
}

std::vector<std::string_view> nearestBodyNames(std::string_view typed, std::size_t count) {
  // No spelling is half this long: what lies beyond cannot bring a name
  // nearer, and a cell of a megabyte costs no more than a word.
  constexpr std::size_t longestCompared = 48;
  std::string key = foldName(typed.substr(0, 4 * longestCompared));
  if (key.size() > longestCompared) key.resize(longestCompared);
  std::vector<std::pair<std::size_t, Body>> scored;
  for (const Body body : everyBody) scored.emplace_back(SIZE_MAX, body);
  for (const Spelling& s : foldedSpellings())
    scored[s.index].first = std::min(scored[s.index].first, editDistance(key, s.key));
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < scored.size() && names.size() < count; ++i)
    names.push_back(bodyName(scored[i].second));
  return names;
}

std::string nearestBodiesNote(std::string_view typed) {
  const auto nearest = nearestBodyNames(typed, 3);
  if (nearest.empty()) return {};
  std::string note = " (nearest: ";
  for (std::size_t i = 0; i < nearest.size(); ++i)
    note += (i ? ", " : "") + std::string(nearest[i]);
  return note + ")";
}

std::string unknownBodyText(std::string_view typed, bool withNearest) {
  return "'" + cutShort(typed) +
         "' is not a body of the almanac, expected the Sun, the Moon, a planet or a star" +
         (withNearest ? nearestBodiesNote(typed) : std::string()) +
         "; 'tabrelix almanac --list' lists them all";
}

}  // namespace tabrelix::almanac
