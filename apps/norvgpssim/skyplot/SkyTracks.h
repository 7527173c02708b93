#pragma once
// The tracks of the moving sky on the sky plot: where each satellite in use has been over the
// hours before the plot's instant, a line ending in its disc.
#include <cstdint>
#include <vector>

#include "norv/framework/Canvas.h"
#include "orbits/Sky.h"

namespace norvgpssim {

// One satellite's track in plot pixels (the plot's square from (0, 0)), split where it went
// below the elevation mask.
struct SkyTrack {
  norv::TSatelliteType system;
  std::vector<std::vector<norv::TPoint>> pieces;  // each above the mask throughout
};

// The tracks of the satellites used at Utc over the Hours before it, sampled every two
// minutes, in code order; each ends at the centre of the satellite's disc.
std::vector<SkyTrack> SkyTracks(std::int32_t radius, const norv::engine::orbits::TSkySettings& settings,
                                const norv::engine::orbits::TGeodetic& place, norv::TDateTime utc,
                                double hours);

// A system's track colour: blue GPS, orange GLONASS, purple BeiDou, none of them a disc's
// green or red.
norv::TColor TrackColor(norv::TSatelliteType system);

// Each track in its system's colour with a 2-pixel pen; the pen is as it was afterwards.
void DrawSkyTracks(norv::TCanvas& canvas, const std::vector<SkyTrack>& tracks);

}  // namespace norvgpssim
