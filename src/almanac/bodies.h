#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The bodies a navigator takes from the almanac, and their names.
namespace tabrelix::almanac {

enum class BodyKind { aries, sun, moon, planet, star };

// The four navigational planets, in the almanac's order.
enum class Planet { venus, mars, jupiter, saturn };

// One body. For a planet `number` is its Planet as an int; for a star, its
// place in starCatalogue() (0..56 the almanac's star number less one, 57
// Polaris); otherwise 0.
struct Body {
  BodyKind kind = BodyKind::sun;
  int number = 0;
  friend bool operator==(const Body&, const Body&) = default;
};

inline constexpr Body aries{BodyKind::aries, 0};
inline constexpr Body sun{BodyKind::sun, 0};
inline constexpr Body moon{BodyKind::moon, 0};
inline constexpr Body planet(Planet p) {
  return Body{BodyKind::planet, static_cast<int>(p)};
}

// The body a typed name means: the almanac's names and the common spellings,
// ignoring case, spaces, dots, apostrophes and hyphens ("rigil kent",
// "Rigil Kentaurus", "Al Na'ir", "alnair", "polaris"). Empty when none.
std::optional<Body> findBody(std::string_view typed);

// The almanac's name of a body, e.g. "Sun", "Venus", "Rigil Kent.", "Aries".
std::string_view bodyName(Body body);

// The other names a body is also found by, e.g. "Rigil Kentaurus" for "Rigil
// Kent." (not those that differ only in case, spaces or punctuation).
std::vector<std::string_view> bodyAliases(Body body);

// Every body in the almanac's order: Aries, Sun, Moon, Venus, Mars, Jupiter,
// Saturn, then the 57 stars by their almanac number and Polaris.
std::span<const Body> allBodies();

// Up to `count` names closest to a misspelt one (fewest edits first), for "did you mean".
std::vector<std::string_view> nearestBodyNames(std::string_view typed, std::size_t count = 3);

// For a body name the almanac does not know: " (nearest: Sun, Moon, Saturn)",
// the three nearest names it does know, or "" when none is near.
std::string nearestBodiesNote(std::string_view typed);

// The one sentence every companion says of a name the almanac does not know,
// with the nearest names: "'Sirus' is not a body of the almanac, expected the
// Sun, the Moon, a planet or a star (nearest: Sirius); 'tabrelix almanac
// --list' lists them all". The name is quoted short, and without
// `withNearest` the nearest names (a comparison with every spelling) are
// left out, for the faults of a log of a million misspellings beyond those
// a navigator is shown.
std::string unknownBodyText(std::string_view typed, bool withNearest = true);

}  // namespace tabrelix::almanac
