#pragma once
// The satellites' codes on the sky plot: each centred on its disc, and nudged apart where the
// discs crowd, so that no code covers another.
#include <cstdint>
#include <vector>

#include "SkyLabels.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/Color.h"

namespace norvgpssim {

// A code's box and the colour of its disc, which it is drawn on.
struct SkyCode {
  SkyLabel label;
  norv::TColor background;
};

// The codes of the active satellites of `sim`, in code order, in image pixels at the style's
// font, apart from one another.
std::vector<SkyCode> SkyCodes(const norv::TNorvGPSSimulator& sim, std::int32_t radius);

// Moves boxes closer than Gap pixels apart, each of a pair by half the overlap along the axis
// where it is smaller, until every two are Gap apart (or after a bound on the passes, for a
// crowd beyond reason). Boxes that already stand apart do not move.
void SeparateLabels(std::vector<SkyLabel>& labels, std::int32_t gap);

// True when the two boxes share a pixel.
bool Overlaps(const SkyLabel& a, const SkyLabel& b);

}  // namespace norvgpssim
