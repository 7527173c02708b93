#pragma once
// DOPs a scenario sets by hand (a fixed sky): how the timeline keeps PDOP, HDOP and VDOP a set
// that some geometry could give while it changes one of them, and the check of the scenario's
// own set.
#include <string>
#include <string_view>
#include <vector>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/ComponentClass.h"

namespace norv::engine {

// The largest DOP the component's setters accept (they refuse 100 and above), as their
// message names it.
inline constexpr double kLargestDOP = 99.9;

// True for PDOP, HDOP and VDOP.
bool IsDopKey(std::string_view name);

// The DOPs that go along when the timeline moves the DOP Name (none for another key): the other
// two, less those an event of the same instant names itself (Named).
std::vector<const norv::TPropertyInfo*> CarriedDops(std::string_view name,
                                                    const std::vector<std::string>& named);

// A DOP's way from one value to another over some seconds (0: at once).
struct DopMove {
  double from, to, over;
};

// How the DOP Carried goes along, over the same seconds, when the timeline moves the DOP Named
// (Move), so that PDOP stays at least HDOP and VDOP at every epoch (an impossible set gets no
// worse), every value capped at kLargestDOP:
// - with a factor (Named set before and after): scaled by it, keeping the set's proportions;
// - without one (Named not set before): a PDOP rises to at least the root sum of squares of the
//   new value and the third DOP, and an HDOP or VDOP falls to at most a new PDOP;
// - a DOP never set (0) stays unset, and a DOP the timeline unsets carries nothing.
DopMove CarriedMove(const norv::TNorvGPSSimulator& sim, std::string_view carried,
                    std::string_view named, const DopMove& move);

// Where the timeline's ramp of the DOP Named starts: its value, or for a PDOP not set the PDOP
// that HDOP and VDOP give (the root sum of their squares), so that it never passes below them.
double RampStart(const norv::TNorvGPSSimulator& sim, std::string_view named);

// One move of the DOP Carried for two moves that two DOPs of one instant give it (both from its
// present value), that keeps PDOP at least HDOP and VDOP wherever each would: PDOP goes to the
// higher end, soonest when it rises and latest when it falls; HDOP and VDOP to the lower end,
// latest when they rise and soonest when they fall.
DopMove Stricter(std::string_view carried, const DopMove& a, const DopMove& b);

// Empty, or why the receiver's DOPs are a set no geometry gives: a PDOP below its HDOP or
// VDOP (a DOP at 0 is not set and not compared).
std::string ImpossibleDops(const norv::TNorvGPSSimulator& sim);

}  // namespace norv::engine
