// Satellite tracks on the sky plot, placed by the library's projection.
#include "SkyTracks.h"

#include <cmath>
#include <map>

#include "norv/satellites/SkyPlot.h"

namespace norvgpssim {

namespace {

// Two minutes expressed in days: 2 / 1440.
constexpr double kStepDays = 2.0 / (24 * 60);  // a sample every two minutes
// This table is indexed by the satellite type's value, in the order its comment names.
constexpr norv::TColor kTrackColors[] = {0xC06020, 0x1090E0, 0xA03080};  // GPS, GLONASS, BeiDou

norv::TPoint PlotPoint(const norv::engine::orbits::TLookAngle& a, std::int32_t radius) {
  return norv::SkyPlotPoint(a.ElevationDeg, a.AzimuthDeg, radius);
}

// The angle the component shows: whole degrees, as its disc is drawn.
norv::engine::orbits::TLookAngle Shown(const norv::engine::orbits::TLookAngle& a) {
  const double azimuth = std::round(a.AzimuthDeg);
  // A rounded azimuth of 360 is wrapped to 0, so 359.6 shows as 0.
  return {azimuth >= 360 ? 0 : azimuth, std::round(a.ElevationDeg)};
}

}  // namespace

std::vector<SkyTrack> SkyTracks(std::int32_t radius, const norv::engine::orbits::TSkySettings& settings,
                                const norv::engine::orbits::TGeodetic& place, norv::TDateTime utc,
                                double hours) {
  norv::engine::orbits::TSkyModel model(settings);
  const norv::engine::orbits::TSky now = model.At(place, utc);
  std::map<std::uint16_t, SkyTrack> tracks;
  for (const auto& s : now.Satellites)
    if (s.Used) tracks[s.Code] = {s.System, {{}}};
  // The count is rounded up: 1.5 hours gives 45 samples two minutes apart.
  const int steps = static_cast<int>(std::ceil(hours / 24 / kStepDays));
  // Samples run from the oldest up to one step before now, so each piece's points go forward in
  // time.
  for (int k = steps; k > 0; --k) {
    const norv::engine::orbits::TSky& sky = model.At(place, utc - k * kStepDays);
    for (const auto& s : sky.Satellites) {
      auto track = tracks.find(s.Code);
      if (track == tracks.end()) continue;
      auto& pieces = track->second.pieces;
      // A sample below the horizon closes the current piece so that no line crosses the gap. A run
      // of such samples opens at most one new piece.
      if (s.Visible) pieces.back().push_back(PlotPoint(s.Angle, radius));
      else if (!pieces.back().empty()) pieces.emplace_back();
    }
  }
  for (const auto& s : now.Satellites) {
    auto track = tracks.find(s.Code);
    // Each track ends at its disc's whole-degree angle, so the line meets the drawn disc.
    if (track != tracks.end()) track->second.pieces.back().push_back(PlotPoint(Shown(s.Angle), radius));
  }
  std::vector<SkyTrack> out;
  // The map gives the tracks in code order.
  for (auto& [code, track] : tracks) out.push_back(std::move(track));
  return out;
}

norv::TColor TrackColor(norv::TSatelliteType system) { return kTrackColors[system]; }

void DrawSkyTracks(norv::TCanvas& canvas, const std::vector<SkyTrack>& tracks) {
  const norv::TColor pen = canvas.PenColor();
  const std::int32_t width = canvas.PenWidth();
  canvas.SetPenWidth(2);
  for (const SkyTrack& track : tracks) {
    canvas.SetPenColor(TrackColor(track.system));
    for (const auto& piece : track.pieces) {
      // Pieces with fewer than two points, such as a trailing empty one, draw nothing.
      if (piece.size() < 2) continue;
      canvas.MoveTo(piece[0].X, piece[0].Y);
      for (std::size_t i = 1; i < piece.size(); ++i) canvas.LineTo(piece[i].X, piece[i].Y);
    }
  }
  // The caller's pen is restored for the drawing that follows.
  canvas.SetPenColor(pen);
  canvas.SetPenWidth(width);
}

}  // namespace norvgpssim
