#pragma once
// What the CLI draws around the library's sky plot: disc size, compass and ring labels, legend.
#include <cstdint>
#include <string>
#include <vector>

#include "norv/core/TNorvGPSSimulator.h"

namespace norvgpssim {

// Sizes that follow the plot's radius (200 gives the library's own disc, SkyDiscRadius).
struct SkyStyle {
  std::int32_t discRadius;
  double fontPx;
  std::int32_t margin;  // around the horizon ring: room for horizon discs and the compass
  bool discLabels;      // the codes inside the discs: only where a disc can hold them
};
SkyStyle StyleFor(std::int32_t radius);

// A text and its box, in image pixels (top-left corner), or a legend's swatch in that box.
struct SkyLabel {
  std::string text;
  std::int32_t x, y, w, h;
  std::uint32_t discColor = 0;  // not 0: a legend disc of this colour
  std::uint32_t lineColor = 0;  // not 0: a legend line of this colour (a track's)
};

// A disc's centre in image pixels.
struct SkyDisc {
  std::int32_t x, y;
};

// Where the library's projection puts the active satellites of `sim`, in code order, moved by
// the style's margin into image pixels.
std::vector<SkyDisc> SkyDiscs(const norv::TNorvGPSSimulator& sim, std::int32_t radius);

// N, E, S, W in the margin; the 30 and 60 degree rings' labels on the first diagonal whose
// boxes miss every disc; on large plots, a legend of the two disc colours in the lower-left
// corner and one of the track colours of TrackSystems in the lower-right.
std::vector<SkyLabel> SkyLabels(std::int32_t radius, const std::vector<SkyDisc>& discs,
                                const std::vector<norv::TSatelliteType>& trackSystems = {});

// True when the box of `label` and the disc of radius r at `disc` share a pixel.
bool Overlaps(const SkyLabel& label, const SkyDisc& disc, std::int32_t r);

}  // namespace norvgpssim
