/*
 * Turns a sextant reading into an observed altitude and back again, and reads the horizon setting
 * from text. correctAltitude runs the corrections in a fixed order: index error and dip give the
 * apparent altitude, and refraction, parallax and semi-diameter are then worked out from that
 * altitude, not from the raw reading. presetSextantAltitudeDeg inverts it by calling it
 * repeatedly. The functions share no state, and corrections ending in Min are signed minutes of
 * arc, ready to be added.
 */
#include "ship/altitude_corrections.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/trig.h"

namespace tabrelix::ship {

double dipCorrectionMin(double heightOfEyeM) {
  return -1.76 * std::sqrt(std::max(0.0, heightOfEyeM));
}

Result<HorizonSetting> readHorizon(std::string_view text) {
  std::string word;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Only the first word is lower-cased; the rest keeps its case, so the unit below is matched as
  // "NM" or "nm" but not "Nm".
  for (; i < text.size() && text[i] != ' '; ++i)
    word += static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]);
  while (i < text.size() && text[i] == ' ') ++i;
  std::string_view rest = text.substr(i);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  const std::string expected =
      "expected sea, artificial or short D (D the distance to the waterline in NM)";
  if (word == "sea" && rest.empty()) return HorizonSetting{Horizon::sea, 0};
  if (word == "artificial" && rest.empty()) return HorizonSetting{Horizon::artificial, 0};
  if (word == "short") {
    if (rest.size() > 2 && (rest.ends_with("NM") || rest.ends_with("nm"))) rest.remove_suffix(2);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    double d = 0;
    // The number must fill the rest of the text, so "1.0x" is refused. The range test is written
    // negated so that a NaN, which from_chars can parse, fails too.
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), d);
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() ||
        !(d > 0 && d <= 10))
      return Failure{
          "a short horizon needs its distance to the waterline, above 0 to 10 NM: short 1.0"};
    return HorizonSetting{Horizon::shortHorizon, d};
  }
  return Failure{"'" + std::string(text.substr(0, 40)) + "' is not a horizon, " + expected};
}

double shortHorizonDipCorrectionMin(double heightOfEyeM, double distanceNm) {
  const double h = std::max(0.0, heightOfEyeM);
  return -(0.4156 * distanceNm + 1.856 * h / distanceNm);
}

double horizonDipCorrectionMin(const SextantSetting& sextant) {
  switch (sextant.horizon) {
    case Horizon::artificial:
      return 0;
    case Horizon::shortHorizon:
      // A distance of 0 or less would break the division by distance, so it falls through to the
      // sea horizon's dip.
      if (sextant.shortHorizonNm > 0)
        return shortHorizonDipCorrectionMin(sextant.heightOfEyeM, sextant.shortHorizonNm);
      break;
    case Horizon::sea:
      break;
  }
  return dipCorrectionMin(sextant.heightOfEyeM);
}

double refractionCorrectionMin(double apparentAltitudeDeg, double temperatureC,
                               double pressureHpa) {
  const double h = apparentAltitudeDeg;
  // At h = 0 the inner angle is 7.32 / 4.32 = 1.69°, which gives about 34' of refraction in
  // standard air.
  const double r0Deg = 0.0167 / tanDeg(h + 7.32 / (h + 4.32));
  const double factor = 0.28 * pressureHpa / (temperatureC + 273.0);
  // The formula turns (slightly) positive past the zenith; refraction never lifts.
  return std::min(0.0, -60.0 * r0Deg * factor);
}

double parallaxCorrectionMin(double apparentAltitudeDeg, double horizontalParallaxDeg) {
  return 60.0 * horizontalParallaxDeg * cosDeg(apparentAltitudeDeg);
}

double apparentSemiDiameterDeg(double semiDiameterDeg, double horizontalParallaxDeg,
                               double apparentAltitudeDeg, bool augment) {
  if (!augment) return semiDiameterDeg;
  return semiDiameterDeg * (1.0 + sinDeg(horizontalParallaxDeg) * sinDeg(apparentAltitudeDeg));
}

CorrectionValues correctAltitude(const CorrectionInputs& in) {
  CorrectionValues v;
  v.indexCorrectionMin = -in.sextant.indexErrorMin;
  v.dipMin = horizonDipCorrectionMin(in.sextant);
  v.apparentAltitudeDeg = in.hsDeg + (v.indexCorrectionMin + v.dipMin) / 60.0;
  // The artificial horizon's angle is between the body and its reflection:
  // twice the altitude, corrected for index error before it is halved.
  v.halved = in.sextant.horizon == Horizon::artificial;
  if (v.halved) v.apparentAltitudeDeg /= 2;
  // Negated so that a NaN altitude also ends here. hoDeg then only repeats Ha, so callers must
  // test reducible before using it.
  if (!(v.apparentAltitudeDeg >= lowestApparentAltitudeDeg)) {
    v.reducible = false;
    v.hoDeg = v.apparentAltitudeDeg;
    return v;
  }
  const double ha = v.apparentAltitudeDeg;
  v.refractionMin = refractionCorrectionMin(ha, in.sextant.temperatureC, in.sextant.pressureHpa);
  v.parallaxMin = parallaxCorrectionMin(ha, in.horizontalParallaxDeg);
  const double sdMin = 60.0 * apparentSemiDiameterDeg(in.semiDiameterDeg, in.horizontalParallaxDeg,
                                                      ha, in.augmentSemiDiameter);
  const Limb limb = in.sextant.limb;
  v.semiDiameterMin = limb == Limb::lower ? sdMin : limb == Limb::upper ? -sdMin : 0.0;
  v.hoDeg = ha + (v.refractionMin + v.parallaxMin + v.semiDiameterMin) / 60.0;
  return v;
}

std::optional<double> presetSextantAltitudeDeg(double hoDeg, const CorrectionInputs& given) {
  CorrectionInputs in = given;
  // The lowest Hs the corrections take: its apparent altitude at the limit.
  const double scale = in.sextant.horizon == Horizon::artificial ? 2 : 1;
  // The Ha formula solved for Hs at the limit: with index error 2' and dip -3.5' on a sea horizon,
  // -1 + 5.5/60 = -0.908°.
  const double lowestHsDeg =
      scale * lowestApparentAltitudeDeg +
      (in.sextant.indexErrorMin - horizonDipCorrectionMin(in.sextant)) / 60.0;
  in.hsDeg = std::max(hoDeg, lowestHsDeg);
  for (int step = 0; step < 50; ++step) {
    const CorrectionValues v = correctAltitude(in);
    if (!v.reducible) return std::nullopt;
    const double miss = hoDeg - v.hoDeg;
    // With an artificial horizon Ha moves half as fast as Hs, so the miss is doubled: for Ho 40°
    // the first try reads 40° as Ha 20°, and the miss of about 20° moves Hs to about 80°.
    in.hsDeg += miss * scale;
    if (in.hsDeg < lowestHsDeg) return std::nullopt;
    if (std::fabs(miss) < 1e-10) return in.hsDeg;
  }
  return std::nullopt;
}

}  // namespace tabrelix::ship
