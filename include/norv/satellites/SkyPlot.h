#pragma once
// The sky plot's pieces: where a look angle lies on the plot, and the layers that
// TNorvGPSSimulator::DrawSatellites draws in turn (grid, then each satellite's disc and code).
#include <cstdint>

#include "norv/Export.h"
#include "norv/framework/Canvas.h"
#include "norv/framework/Color.h"
#include "norv/framework/Types.h"
#include "norv/satellites/Satellite.h"

namespace norv {

// The radius of a satellite's disc in the component's plot, in pixels.
inline constexpr std::int32_t SkyDiscRadius = 14;
// A signal-to-noise ratio up to this is weak: its disc is red; a stronger one's is green.
inline constexpr std::int32_t SkyWeakSignalLimit = 10;

// The pixel of a look angle (degrees: elevation 0 at the horizon to 90 at the zenith, azimuth
// clockwise from north) on a plot of horizon radius Radius in the square (0, 0)-(2 Radius,
// 2 Radius): north up, east right, elevation falling linearly from the centre outwards. Halves
// round to the even pixel. A whole-degree angle gives the centre of that satellite's disc.
NORV_API TPoint SkyPlotPoint(Extended Elevation, Extended Azimuth, std::int32_t Radius);

// The colour of the disc of a satellite with this signal-to-noise ratio.
NORV_API TColor SkyDiscColor(std::int32_t SignalToNoiseRatio);

// Sets the brush, the pen and a pen width of 1, then draws six rings from the horizon in, six
// diameters every 30 degrees of bearing and a small mark at the zenith.
NORV_API void DrawSkyGrid(TCanvas& Canvas, std::int32_t Radius, TColor BrushColor,
                          TColor PenColor);

// The satellite's disc at its look angle, in SkyDiscColor, outlined with the canvas's pen.
NORV_API void DrawSkyDisc(TCanvas& Canvas, std::int32_t Radius, const TSatellite& Satellite,
                          std::int32_t DiscRadius = SkyDiscRadius);

// The satellite's pseudo-random code centred on its disc (of SkyDiscRadius, in a 10-pixel
// font), on the disc's colour.
NORV_API void DrawSkyCode(TCanvas& Canvas, std::int32_t Radius, const TSatellite& Satellite);

}  // namespace norv
