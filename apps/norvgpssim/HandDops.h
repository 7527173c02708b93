#pragma once
// DOPs a scenario sets by hand (a fixed sky): how the timeline keeps PDOP, HDOP and VDOP a set
// that some geometry could give while it changes one of them, and the check of the scenario's
// own set.
#include <string>
#include <string_view>
#include <vector>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/ComponentClass.h"

namespace norvgpssim {

// The largest DOP the component's setters accept (they refuse 100 and above), as their
// message names it.
inline constexpr double kLargestDOP = 99.9;

// True for PDOP, HDOP and VDOP.
bool IsDopKey(std::string_view name);

// The DOPs that go along when the timeline moves the DOP Name (none for another key): the other
// two, less those an event of the same instant names itself (Named).
std::vector<const norv::TPropertyInfo*> CarriedDops(std::string_view name,
                                                    const std::vector<std::string>& named);

// Where a DOP at Value goes along with one moved from From to To: scaled by the same factor
// To / From and capped at kLargestDOP, so that the set keeps its proportions and PDOP stays at
// least HDOP and VDOP (an impossible set gets no worse). A DOP at 0 (never set) stays at 0, and
// every DOP stays where it is when From is 0, which gives no factor.
double CarriedValue(double value, double from, double to);

// Empty, or why the receiver's DOPs are a set no geometry gives: a PDOP below its HDOP or
// VDOP (a DOP at 0 is not set and not compared).
std::string ImpossibleDops(const norv::TNorvGPSSimulator& sim);

}  // namespace norvgpssim
