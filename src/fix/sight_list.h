#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fix/prepared_sight.h"

// The sights of a log as prepared, held as the few figures each was prepared
// from (80 bytes where a PreparedSight is 320): a log of a million sights is
// a million of them. A sight is given back whole (operator[]) exactly as it
// was put in, bit for bit, its corrections worked again by the rule that
// made them; what few sights have (figures by hand, notes, a time not in
// UTC, a name not as the almanac spells it, an averaged sight's corrections)
// is kept beside them, and the log's few sextant settings once each.
// The figures the fix and its summary read of every sight are read alone,
// without the whole sight.
namespace tabrelix::fix {

class SightList {
 public:
  std::size_t size() const { return held_.size(); }
  bool empty() const { return held_.empty(); }
  void reserve(std::size_t) {}  // the list grows a block at a time, never copied whole
  void clear();

  void push_back(const PreparedSight& sight);
  // The same for a sight just prepared, whose corrections are the
  // preparation's rule's (preparedCorrections) by their making: not worked
  // again to be told so.
  void push_back_prepared(const PreparedSight& sight);
  // Puts `sight` in place of the sight `i`.
  void set(std::size_t i, const PreparedSight& sight);
  // Moves the sight `from` to the place `to` (the place it leaves is not to be read again).
  void moveWithin(std::size_t from, std::size_t to);
  // Keeps the first `count` sights.
  void truncate(std::size_t count);
  // Gives every sight logged without a time the time `timeSec` (the fix's).
  void timeUntimed(almanac::UtcSeconds timeSec);

  // The sight `i` whole.
  PreparedSight operator[](std::size_t i) const;
  PreparedSight front() const { return (*this)[0]; }
  PreparedSight back() const { return (*this)[size() - 1]; }

  // Single figures of the sight `i`, as operator[] would give them.
  almanac::UtcSeconds timeSec(std::size_t i) const { return held_[i].timeSec; }
  double hoDeg(std::size_t i) const { return held_[i].hoDeg; }
  double ghaDeg(std::size_t i) const { return held_[i].ghaDeg; }
  double decDeg(std::size_t i) const { return held_[i].decDeg; }
  int line(std::size_t i) const { return held_[i].line; }
  TimeKind timeKind(std::size_t i) const;
  SightKind kind(std::size_t i) const;
  bool hoLogged(std::size_t i) const;
  ship::Limb limb(std::size_t i) const;
  bool hasHandCheck(std::size_t i) const;  // check.held()
  FigureSources sources(std::size_t i) const;
  bool almanacGave(std::size_t i) const;
  bool hasLimbs(std::size_t i) const;     // figures.hasLimbs
  bool hasParallax(std::size_t i) const;  // figures.hasParallax
  bool hasApLogged(std::size_t i) const;  // logged.apLatDeg() and apLonDeg()
  // The almanac's name of its body.
  const std::string& name(std::size_t i) const;
  // What the fix takes of it (PreparedSight::forFix).
  SightForFix forFix(std::size_t i) const;

  // The sights in order, each given whole.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = PreparedSight;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = PreparedSight;
    const_iterator() = default;
    const_iterator(const SightList* list, std::size_t i) : list_(list), i_(i) {}
    PreparedSight operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const SightList* list_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  // One sight: its figures, and where its sextant setting, its name and its
  // rare parts are held.
  struct Held {
    almanac::UtcSeconds timeSec = 0;
    double altitudeDeg = 0;  // Hs, or Ho as logged
    double hoDeg = 0;        // its corrections' Ho
    double ghaDeg = 0, decDeg = 0, semiDiameterDeg = 0, horizontalParallaxDeg = 0;
    double shaDeg = 0;
    std::uint32_t sextant = 0;  // in sextants_
    std::uint32_t rare = 0;     // in rare_, counted from 1; 0 for none
    std::int32_t line = 0;
    std::uint16_t name = 0;  // in names_
    std::uint16_t flags = 0;
  };
  // What few sights have, each part held only by the sights that have it.
  struct Rare {
    OutOfLine<std::string> name;  // the almanac's name, beyond the table's room
    OutOfLine<std::string> body;  // as written, where not the almanac's name
    OutOfLine<LoggedTime> time;   // where not plain UTC (or no time at all)
    OutOfLine<double> hsDeg;      // with Ho logged, an Hs that is not 0
    OutOfLine<SightNotes> notes;
    OutOfLine<HandCheck> check;
    OutOfLine<ship::CorrectionValues> corrections;  // where not as preparedCorrections gives
    FigureSources sources;
  };
  Held heldOf(const PreparedSight& sight, std::optional<Rare>& rare, bool asPrepared = false);
  void placeRare(Held& held, std::optional<Rare>&& rare, std::uint32_t reuse);

  // In blocks (a deque): a list that grows as the log is read is never
  // copied into room twice its size.
  std::deque<Held> held_;
  std::vector<Rare> rare_;
  std::vector<ship::SextantSetting> sextants_;  // the sights' (each limb is the sight's)
  std::vector<std::string> names_;
  std::map<std::string, std::uint16_t, std::less<>> nameNumbers_;
};

}  // namespace tabrelix::fix
