#pragma once
// The sky plot's image: the library's grid and discs with the margin around them, the tracks,
// the codes and labels at the plot's scale.
#include <cstdint>
#include <vector>

#include "SkyTracks.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/CairoCanvas.h"

namespace norvgpssim {

// Draws the grid, then the tracks, then each active satellite's disc and code, then the
// compass, ring labels and legend, on an image of side 2 * (radius + margin) + 1.
void DrawSkyImage(norv::CairoCanvas& image, const norv::TNorvGPSSimulator& sim,
                  std::int32_t radius, const std::vector<SkyTrack>& tracks);

}  // namespace norvgpssim
