// The timeline's rule for hand-set DOPs and the check of a set no geometry gives.
#include "HandDops.h"

#include <algorithm>
#include <array>

#include "ReceiverKeys.h"
#include "norv/framework/PropertyText.h"

namespace norvgpssim {

namespace {

// PDOP, HDOP and VDOP, the keys that move together.
constexpr std::array<std::string_view, 3> kDopKeys{"PDOP", "HDOP", "VDOP"};

}  // namespace

bool IsDopKey(std::string_view name) {
  return std::find(kDopKeys.begin(), kDopKeys.end(), name) != kDopKeys.end();
}

std::vector<const norv::TPropertyInfo*> CarriedDops(std::string_view name,
                                                    const std::vector<std::string>& named) {
  std::vector<const norv::TPropertyInfo*> carried;
  // A key that is not a DOP carries no others.
  if (!IsDopKey(name)) return carried;
  // For example, moving HDOP while VDOP is named in the same instant carries only PDOP.
  for (std::string_view key : kDopKeys)
    if (key != name && std::find(named.begin(), named.end(), key) == named.end())
      carried.push_back(FindReceiverKey(std::string(key)));
  return carried;
}

double CarriedValue(double value, double from, double to) {
  // A zero From gives no factor, and a zero Value means the DOP was never set.
  if (from <= 0 || value <= 0) return value;
  // For example, a value of 2 with From 1.5 and To 3 becomes 4; 60 doubled is capped at 99.9.
  return std::min(value * (to / from), kLargestDOP);
}

std::string ImpossibleDops(const norv::TNorvGPSSimulator& sim) {
  const norv::Extended p = sim.PDOP(), h = sim.HDOP(), v = sim.VDOP();
  // A PDOP of 0 is unset and passes; otherwise it must be at least both HDOP and VDOP.
  if (p <= 0 || (p >= h && p >= v)) return {};
  return "PDOP " + norv::FormatReal(p) + " is below " +
         (p < h ? "HDOP " + norv::FormatReal(h) : "VDOP " + norv::FormatReal(v)) +
         ": no geometry gives these DOPs (PDOP squared is HDOP squared plus VDOP squared); a "
         "timeline that changes one DOP keeps their proportions";
}

}  // namespace norvgpssim
