// The timeline's rule for hand-set DOPs and the check of a set no geometry gives.
#include "sky/HandDops.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "values/ReceiverKeys.h"
#include "norv/framework/PropertyText.h"

namespace norv::engine {

namespace {

// The three DOP keys, in the order CarriedDops walks them, so a PDOP move carries HDOP before
// VDOP.
constexpr std::array<std::string_view, 3> kDopKeys{"PDOP", "HDOP", "VDOP"};

// Any key other than PDOP or HDOP reads VDOP, so callers pass only one of the three DOP keys.
double DopOf(const norv::TNorvGPSSimulator& sim, std::string_view key) {
  if (key == "PDOP") return static_cast<double>(sim.PDOP());
  return static_cast<double>(key == "HDOP" ? sim.HDOP() : sim.VDOP());
}

}  // namespace

bool IsDopKey(std::string_view name) {
  return std::find(kDopKeys.begin(), kDopKeys.end(), name) != kDopKeys.end();
}

std::vector<const norv::TPropertyInfo*> CarriedDops(std::string_view name,
                                                    const std::vector<std::string>& named) {
  std::vector<const norv::TPropertyInfo*> carried;
  if (!IsDopKey(name)) return carried;
  for (std::string_view key : kDopKeys)
    if (key != name && std::find(named.begin(), named.end(), key) == named.end())
      carried.push_back(FindReceiverKey(std::string(key)));
  return carried;
}

DopMove CarriedMove(const norv::TNorvGPSSimulator& sim, std::string_view carried,
                    std::string_view named, const DopMove& move) {
  const double value = DopOf(sim, carried);
  DopMove m{value, value, move.over};
  // A carried DOP at 0 (unset), or a move to 0 or below, leaves the carried DOP where it is,
  // because from and to are both its present value.
  if (value <= 0 || move.to <= 0) return m;
  if (move.from > 0) {
    // With a factor the proportions hold: HDOP 2 to 4 takes a PDOP of 3 to 6, and a PDOP of 60
    // would stop at 99.9.
    m.to = std::min(value * (move.to / move.from), kLargestDOP);
  } else if (carried == "PDOP") {
    // HDOP set from 0 to 3 with VDOP at 4 gives a root sum of squares of 5, so a PDOP of 2 rises
    // to 5 while a PDOP of 6 stays at 6.
    const double third = DopOf(sim, named == "HDOP" ? "VDOP" : "HDOP");
    m.to = std::max(value, std::min(std::hypot(move.to, third), kLargestDOP));
  } else if (named == "PDOP") {
    // An HDOP or VDOP carried by another unset HDOP or VDOP takes no branch and stays put.
    m.to = std::min(value, move.to);
  }
  return m;
}

double RampStart(const norv::TNorvGPSSimulator& sim, std::string_view named) {
  const double value = DopOf(sim, named);
  if (named != "PDOP" || value > 0) return value;
  // An unset PDOP with HDOP 3 and VDOP 4 starts its ramp at 5.
  return std::min(std::hypot(DopOf(sim, "HDOP"), DopOf(sim, "VDOP")), kLargestDOP);
}

DopMove Stricter(std::string_view carried, const DopMove& a, const DopMove& b) {
  const bool pdop = carried == "PDOP";
  const double to = pdop ? std::max(a.to, b.to) : std::min(a.to, b.to);
  // Rising PDOP, or falling HDOP/VDOP, takes the shorter time. Example: PDOP at 4 with moves to 6
  // over 10 s and to 5 over 2 s gives 4 to 6 over 2 s.
  const bool soonest = pdop == (to > a.from);
  return {a.from, to, soonest ? std::min(a.over, b.over) : std::max(a.over, b.over)};
}

std::string ImpossibleDops(const norv::TNorvGPSSimulator& sim) {
  const norv::Extended p = sim.PDOP(), h = sim.HDOP(), v = sim.VDOP();
  // HDOP or VDOP at 0 always passes p >= h or p >= v, so only an unset PDOP needs its own test.
  if (p <= 0 || (p >= h && p >= v)) return {};
  return "PDOP " + norv::FormatReal(p) + " is below " +
         (p < h ? "HDOP " + norv::FormatReal(h) : "VDOP " + norv::FormatReal(v)) +
         ": no geometry gives these DOPs (PDOP squared is HDOP squared plus VDOP squared); a "
         "timeline that changes one DOP keeps their proportions";
}

}  // namespace norv::engine
