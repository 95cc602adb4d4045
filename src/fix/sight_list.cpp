/*
 * Packs prepared sights into small records and rebuilds them on demand. heldOf splits a
 * PreparedSight into a Held record, entries in the shared name and sextant tables, and a Rare part
 * made only when something does not fit the record; placeRare then stores that part and links it.
 * operator[] goes the other way, working the corrections again unless different ones were kept.
 * Records point into the tables by number, so an entry must not be moved or erased while a record
 * uses it. The readers of single figures follow those numbers only where they need to, without
 * building the whole sight.
 */
#include "fix/sight_list.h"

#include <cstring>
#include <limits>
#include <utility>

namespace tabrelix::fix {

namespace {

// The bits of Held::flags: single bits, and fields of two bits at a shift.
namespace bits {
// The two-bit fields take bits 1-2, 4-5 and 6-7, and the single bits fill 0, 3 and 8 to 13, so a
// new flag has only bits 14 and 15 left.
constexpr std::uint16_t limbWritten = 1 << 0;
constexpr int kindShift = 1;  // SightKind
constexpr std::uint16_t hoLogged = 1 << 3;
constexpr int limbShift = 4;      // ship::Limb
constexpr int timeKindShift = 6;  // TimeKind
constexpr std::uint16_t isMoon = 1 << 8;
constexpr std::uint16_t hasLimbs = 1 << 9;
constexpr std::uint16_t hasParallax = 1 << 10;
constexpr std::uint16_t hasSha = 1 << 11;
constexpr std::uint16_t almanacGave = 1 << 12;
constexpr std::uint16_t nameInRare = 1 << 13;  // a name beyond the table's room: in rare.name
constexpr unsigned twoBits = 3;
}  // namespace bits

// `flags` with `bit` set when `on`.
void setBit(std::uint16_t& flags, std::uint16_t bit, bool on) {
  if (on) flags = static_cast<std::uint16_t>(flags | bit);
}

// `flags` with the two-bit field at `shift` set to `value`.
template <class E>
void setField(std::uint16_t& flags, int shift, E value) {
  // The value is or-ed in, so the field must still be zero and the value at most 3: a 4 at
  // kindShift would set bit 3, which is hoLogged. A 2 at limbShift is stored as 32, and fieldOf
  // gets it back as (32 >> 4) & 3 = 2.
  flags = static_cast<std::uint16_t>(flags | (static_cast<unsigned>(value) << shift));
}

// The two-bit field at `shift` of `flags`.
template <class E>
E fieldOf(std::uint16_t flags, int shift) {
  return static_cast<E>((static_cast<unsigned>(flags) >> shift) & bits::twoBits);
}

// The same double, bit for bit (0.0 and -0.0 told apart).
bool sameBits(double a, double b) {
  // Comparing bytes also makes a NaN equal to an identical NaN, which == would not.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A field missing from this comparison could differ unnoticed, and operator[] would then give the
// rule's value in place of the sight's own.
bool sameCorrections(const ship::CorrectionValues& a, const ship::CorrectionValues& b) {
  return sameBits(a.indexCorrectionMin, b.indexCorrectionMin) && sameBits(a.dipMin, b.dipMin) &&
         sameBits(a.apparentAltitudeDeg, b.apparentAltitudeDeg) &&
         sameBits(a.refractionMin, b.refractionMin) && sameBits(a.parallaxMin, b.parallaxMin) &&
         sameBits(a.semiDiameterMin, b.semiDiameterMin) && sameBits(a.hoDeg, b.hoDeg) &&
         a.reducible == b.reducible;
}

// The time a sight logged in UTC (or with no time) carries, read from its UTC.
LoggedTime plainTime(TimeKind kind, almanac::UtcSeconds timeSec) {
  return {kind == TimeKind::utc ? timeSec : 0, 0, 0, kind, false};
}

bool samePlainTime(const LoggedTime& t, almanac::UtcSeconds timeSec) {
  // Zone and watch times carry a reading that plainTime can't rebuild from the UTC alone, so they
  // go to the rare part.
  if (t.kind != TimeKind::utc && t.kind != TimeKind::none) return false;
  const LoggedTime plain = plainTime(t.kind, timeSec);
  return sameBits(t.readingSec, plain.readingSec) && sameBits(t.zoneHours, 0) &&
         sameBits(t.watchErrorSec, 0) && !t.watchOnZoneTime;
}

}  // namespace

// The tables are emptied together, since records and nameNumbers_ hold positions in them.
void SightList::clear() {
  held_.clear();
  rare_.clear();
  sextants_.clear();
  names_.clear();
  nameNumbers_.clear();
}

// Leaves the record's rare number at 0; the caller must pass `rare` to placeRare once the record
// is in the list. The name and sextant tables may already have grown by then.
SightList::Held SightList::heldOf(const PreparedSight& p, std::optional<Rare>& rare,
                                  bool asPrepared) {
  const auto rarePart = [&]() -> Rare& {
    if (!rare) rare.emplace();
    return *rare;
  };
  Held h;
  const LoggedSight& s = p.logged;
  const BodyFigures& f = p.figures;
  h.timeSec = s.timeSec;
  h.line = s.line;
  h.hoDeg = p.corrections.hoDeg;
  h.ghaDeg = f.ghaDeg;
  h.decDeg = f.decDeg;
  h.semiDiameterDeg = f.semiDiameterDeg;
  h.horizontalParallaxDeg = f.horizontalParallaxDeg;
  // A missing SHA is stored as 0 too; the hasSha bit tells it from a real SHA of 0.
  h.shaDeg = f.shaDeg.value_or(0.0);
  std::uint16_t flags = 0;
  setBit(flags, bits::limbWritten, s.limbWritten);
  setField(flags, bits::kindShift, s.kind);
  setField(flags, bits::limbShift, s.sextant.limb);
  setField(flags, bits::timeKindShift, s.time.kind);
  setBit(flags, bits::isMoon, f.isMoon);
  setBit(flags, bits::hasLimbs, f.hasLimbs);
  setBit(flags, bits::hasParallax, f.hasParallax);
  setBit(flags, bits::hasSha, f.shaDeg.has_value());
  setBit(flags, bits::almanacGave, p.almanacGave);
  setBit(flags, bits::hoLogged, s.hoDeg.has_value());
  if (s.hoDeg) {
    h.altitudeDeg = *s.hoDeg;
    // A logged Ho takes the altitude's place in the record, so an Hs other than plain 0.0 (even
    // -0.0) has to be kept apart.
    if (!sameBits(s.hsDeg, 0)) rarePart().hsDeg.edit() = s.hsDeg;
  } else {
    h.altitudeDeg = s.hsDeg;
  }
  // The almanac's name, numbered once for the log; the body as written only
  // where it is not that name.
  const auto known = nameNumbers_.find(f.name);
  if (known != nameNumbers_.end()) {
    // Numbers run from 0 to 65534; the name after that goes to the rare part.
    h.name = known->second;
  } else if (names_.size() < std::numeric_limits<std::uint16_t>::max()) {
    h.name = static_cast<std::uint16_t>(names_.size());
    names_.push_back(f.name);
    nameNumbers_.emplace(f.name, h.name);
  } else {
    // h.name stays 0 here, which is also the first name's number, so readers must test this bit
    // before using it.
    setBit(flags, bits::nameInRare, true);
    rarePart().name.edit() = f.name;
  }
  if (s.body != f.name) rarePart().body.edit() = s.body;
  if (!samePlainTime(s.time, s.timeSec)) rarePart().time.edit() = s.time;
  // The settings of a log change seldom: a sight's is most often the one
  // before's (the limb, the sight's own, is held with it apart).
  ship::SextantSetting setting = s.sextant;
  setting.limb = ship::Limb::lower;
  // Only the last setting is compared: settings A, A, B, A give three entries, and the sights hold
  // 0, 0, 1, 2.
  if (sextants_.empty() || !(sextants_.back() == setting)) sextants_.push_back(setting);
  h.sextant = static_cast<std::uint32_t>(sextants_.size() - 1);
  if (s.notes.held()) rarePart().notes = s.notes;
  const FigureSources almanacOnly;
  if (p.sources.gha != almanacOnly.gha || p.sources.dec != almanacOnly.dec ||
      p.sources.hp != almanacOnly.hp || p.sources.sd != almanacOnly.sd)
    rarePart().sources = p.sources;
  if (p.check.held()) rarePart().check = p.check;
  // Its corrections are kept only where the rule does not give them again
  // (an averaged sight's are the mean of its run's).
  if (!asPrepared && !sameCorrections(p.corrections, preparedCorrections(s, f)))
    rarePart().corrections.edit() = p.corrections;
  h.flags = flags;
  return h;
}

// Numbers count from 1 so that 0 can mean none: a part added as the third is numbered 3 and read
// at rare_[2]. If the new sight has no rare part, a slot given in `reuse` simply stays in rare_
// with no record pointing to it.
void SightList::placeRare(Held& h, std::optional<Rare>&& rare, std::uint32_t reuse) {
  if (!rare) {
    h.rare = 0;
    return;
  }
  if (reuse != 0) {
    rare_[reuse - 1] = std::move(*rare);
    h.rare = reuse;
    return;
  }
  rare_.push_back(std::move(*rare));
  h.rare = static_cast<std::uint32_t>(rare_.size());
}

void SightList::push_back(const PreparedSight& sight) {
  std::optional<Rare> rare;
  held_.push_back(heldOf(sight, rare));
  placeRare(held_.back(), std::move(rare), 0);
}

// The corrections must really be the rule's. Others would not be kept, and operator[] would
// disagree with hoDeg(i), which reads the stored Ho.
void SightList::push_back_prepared(const PreparedSight& sight) {
  std::optional<Rare> rare;
  held_.push_back(heldOf(sight, rare, true));
  placeRare(held_.back(), std::move(rare), 0);
}

void SightList::set(std::size_t i, const PreparedSight& sight) {
  // Read before the record is overwritten, because heldOf returns one whose rare number is 0.
  const std::uint32_t reuse = held_[i].rare;
  std::optional<Rare> rare;
  held_[i] = heldOf(sight, rare);
  placeRare(held_[i], std::move(rare), reuse);
}

void SightList::moveWithin(std::size_t from, std::size_t to) {
  if (from == to) return;
  held_[to] = held_[from];
  // Two records sharing one slot would let a later set() on `from` overwrite the rare part of the
  // moved sight.
  held_[from].rare = 0;  // the rare part goes with the sight
}

void SightList::truncate(std::size_t count) {
  // Rare parts, names and settings of the dropped sights stay in their tables, so the numbers in
  // the remaining records still hold.
  held_.resize(count);
}

void SightList::timeUntimed(almanac::UtcSeconds timeSec) {
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (timeKind(i) == TimeKind::none) held_[i].timeSec = timeSec;
}

PreparedSight SightList::operator[](std::size_t i) const {
  const Held& h = held_[i];
  const Rare* rare = h.rare != 0 ? &rare_[h.rare - 1] : nullptr;
  PreparedSight p;
  LoggedSight& s = p.logged;
  BodyFigures& f = p.figures;
  s.line = h.line;
  s.limbWritten = (h.flags & bits::limbWritten) != 0;
  s.kind = fieldOf<SightKind>(h.flags, bits::kindShift);
  s.timeSec = h.timeSec;
  s.time = rare && rare->time.held() ? *rare->time : plainTime(timeKind(i), h.timeSec);
  if (hoLogged(i)) {
    s.hoDeg = h.altitudeDeg;
    s.hsDeg = rare ? *rare->hsDeg : 0.0;
  } else {
    s.hsDeg = h.altitudeDeg;
  }
  s.sextant = sextants_[h.sextant];
  // The shared setting was stored with its limb forced to lower, so the sight's own limb must be
  // put back.
  s.sextant.limb = limb(i);
  if (rare) s.notes = rare->notes;
  f.name = name(i);
  s.body = rare && rare->body.held() ? *rare->body : f.name;
  f.ghaDeg = h.ghaDeg;
  f.decDeg = h.decDeg;
  f.semiDiameterDeg = h.semiDiameterDeg;
  f.horizontalParallaxDeg = h.horizontalParallaxDeg;
  f.isMoon = (h.flags & bits::isMoon) != 0;
  f.hasLimbs = (h.flags & bits::hasLimbs) != 0;
  f.hasParallax = (h.flags & bits::hasParallax) != 0;
  if (h.flags & bits::hasSha) f.shaDeg = h.shaDeg;
  p.almanacGave = (h.flags & bits::almanacGave) != 0;
  if (rare) {
    p.sources = rare->sources;
    p.check = rare->check;
  }
  // Comes last because preparedCorrections works from the finished `s` and `f`.
  p.corrections = rare && rare->corrections.held() ? *rare->corrections : preparedCorrections(s, f);
  return p;
}

// The reference points into the list's own storage, so don't keep it across a push_back or set,
// which may move the strings.
const std::string& SightList::name(std::size_t i) const {
  const Held& h = held_[i];
  return (h.flags & bits::nameInRare) != 0 ? *rare_[h.rare - 1].name : names_[h.name];
}

TimeKind SightList::timeKind(std::size_t i) const {
  return fieldOf<TimeKind>(held_[i].flags, bits::timeKindShift);
}

SightKind SightList::kind(std::size_t i) const {
  return fieldOf<SightKind>(held_[i].flags, bits::kindShift);
}

bool SightList::hoLogged(std::size_t i) const {
  return (held_[i].flags & bits::hoLogged) != 0;
}

ship::Limb SightList::limb(std::size_t i) const {
  return fieldOf<ship::Limb>(held_[i].flags, bits::limbShift);
}

bool SightList::hasHandCheck(std::size_t i) const {
  return held_[i].rare != 0 && rare_[held_[i].rare - 1].check.held();
}

FigureSources SightList::sources(std::size_t i) const {
  return held_[i].rare != 0 ? rare_[held_[i].rare - 1].sources : FigureSources{};
}

bool SightList::almanacGave(std::size_t i) const {
  return (held_[i].flags & bits::almanacGave) != 0;
}

bool SightList::hasLimbs(std::size_t i) const {
  return (held_[i].flags & bits::hasLimbs) != 0;
}

bool SightList::hasParallax(std::size_t i) const {
  return (held_[i].flags & bits::hasParallax) != 0;
}

// An AP counts only with both latitude and longitude, the same test as in forFix.
bool SightList::hasApLogged(std::size_t i) const {
  if (held_[i].rare == 0) return false;
  const SightNotes& notes = *rare_[held_[i].rare - 1].notes;
  return notes.apLatDeg && notes.apLonDeg;
}

SightForFix SightList::forFix(std::size_t i) const {
  const Held& h = held_[i];
  // Uses the stored Ho, so no corrections are worked again here.
  SightForFix f{h.timeSec, h.hoDeg, h.ghaDeg, h.decDeg};
  if (h.rare != 0) {
    const SightNotes& notes = *rare_[h.rare - 1].notes;
    if (notes.apLatDeg && notes.apLonDeg)
      f.chosenAp = ship::GeoPoint{*notes.apLatDeg, *notes.apLonDeg};
  }
  return f;
}

}  // namespace tabrelix::fix
