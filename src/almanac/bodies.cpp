#include "almanac/bodies.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <utility>

#include "almanac/star_catalogue.h"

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

// A name as it is compared: lower case, without spaces, dots, apostrophes and hyphens.
std::string foldName(std::string_view name) {
  std::string key;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isspace(u) || c == '.' || c == '\'' || c == '-' || c == '_') continue;
    key += static_cast<char>(std::tolower(u));
  }
  return key;
}

// Calls `visit(body, spelling)` for the almanac's name and every other spelling of each body.
template <class Visit>
void forEachSpelling(Visit visit) {
  const auto aliasesOf = [&](Body body, std::string_view name, std::string_view aliases) {
    visit(body, name);
    while (!aliases.empty()) {
      const std::size_t bar = aliases.find('|');
      visit(body, aliases.substr(0, bar));
      aliases = bar == std::string_view::npos ? std::string_view{} : aliases.substr(bar + 1);
    }
  };
  for (const NamedBody& b : solarSystem) aliasesOf(b.body, b.name, b.aliases);
  const auto stars = starCatalogue();
  for (std::size_t i = 0; i < stars.size(); ++i)
    aliasesOf(Body{BodyKind::star, static_cast<int>(i)}, stars[i].name, stars[i].aliases);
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
  std::optional<Body> found;
  forEachSpelling([&](Body body, std::string_view spelling) {
    if (!found && foldName(spelling) == key) found = body;
  });
  return found;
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
  const std::string key = foldName(typed);
  std::vector<std::pair<std::size_t, Body>> scored;
  forEachSpelling([&](Body body, std::string_view spelling) {
    const std::size_t distance = editDistance(key, foldName(spelling));
    const auto same =
        std::find_if(scored.begin(), scored.end(), [&](const auto& s) { return s.second == body; });
    if (same == scored.end())
      scored.emplace_back(distance, body);
    else
      same->first = std::min(same->first, distance);
  });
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

std::string unknownBodyText(std::string_view typed) {
  return "'" + std::string(typed) +
         "' is not a body of the almanac, expected the Sun, the Moon, a planet or a star" +
         nearestBodiesNote(typed) + "; 'tabrelix almanac --list' lists them all";
}

}  // namespace tabrelix::almanac
