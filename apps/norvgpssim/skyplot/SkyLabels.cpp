/*
 * Builds the boxes drawn around the sky plot: the compass letters, the elevation ring labels and
 * the two legends, all sized by StyleFor from the plot radius. Positions are image pixels, with
 * the plot's centre at margin + R on both axes. The ring labels are tested against the disc
 * centres from SkyDiscs so that they land where no disc lies. The legends are added only on plots
 * of radius 100 or more.
 */
#include "SkyLabels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SkyTracks.h"
#include "norv/framework/SysUtils.h"
#include "norv/satellites/SkyPlot.h"

namespace norvgpssim {

namespace {

// A box for text at the style's font: about 0.6 em a character, 1.2 em high.
SkyLabel Text(const std::string& text, double fontPx, std::int32_t cx, std::int32_t cy) {
  // The width is 0.6 em per byte of text, rounded up. For example, "N" at 10 px is 6 by 12, with
  // its top-left corner at (cx - 3, cy - 6).
  const auto w = static_cast<std::int32_t>(std::ceil(0.6 * fontPx * static_cast<double>(text.size())));
  const auto h = static_cast<std::int32_t>(std::ceil(1.2 * fontPx));
  return {text, cx - w / 2, cy - h / 2, w, h};
}

bool MissesAll(const SkyLabel& l, const std::vector<SkyDisc>& discs, std::int32_t r) {
  return std::none_of(discs.begin(), discs.end(),
                      [&](const SkyDisc& d) { return Overlaps(l, d, r); });
}

// "30" and "60" on the rings of those elevations, along a bearing whose boxes miss the discs.
void AddRingLabels(std::vector<SkyLabel>& out, std::int32_t R, const SkyStyle& s,
                   const std::vector<SkyDisc>& discs) {
  const std::int32_t centre = s.margin + R;
  // The four diagonals are tried first, then four bearings 15 degrees off the axes. The first
  // bearing whose two boxes both miss every disc is used, and if none does, no ring label is
  // added.
  for (const double bearing : {45.0, 135.0, 225.0, 315.0, 15.0, 75.0, 105.0, 165.0}) {
    const double a = bearing * std::numbers::pi / 180;
    std::vector<SkyLabel> pair;
    for (const int elevation : {30, 60}) {
      // The distance from the centre falls linearly with elevation: at R 200, the 30 degree ring
      // is 133.3 px out and the 60 degree ring 66.7 px out.
      const double r = R * (90.0 - elevation) / 90.0;
      // Bearing 0 points up, so y subtracts the cosine because image y grows downward; bearing 90
      // points right.
      pair.push_back(Text(std::to_string(elevation) + "\xC2\xB0", s.fontPx,
                          centre + static_cast<std::int32_t>(std::lround(std::sin(a) * r)),
                          centre - static_cast<std::int32_t>(std::lround(std::cos(a) * r))));
    }
    if (MissesAll(pair[0], discs, s.discRadius) && MissesAll(pair[1], discs, s.discRadius)) {
      out.insert(out.end(), pair.begin(), pair.end());
      return;
    }
  }
}

// Two rows in the image's lower-left corner, outside the horizon: a disc of each colour and
// what it means.
void AddLegend(std::vector<SkyLabel>& out, std::int32_t R, const SkyStyle& s) {
  // This is the same image side that DrawSkyPlot gives the canvas.
  const std::int32_t size = 2 * (R + s.margin) + 1;
  const auto row = static_cast<std::int32_t>(std::ceil(1.3 * s.fontPx));
  const std::int32_t dot = row - 2;
  const std::string limit = norv::IntToStr(norv::SkyWeakSignalLimit);
  const struct {
    std::uint32_t color;
    std::string text;
  } rows[] = {{norv::SkyDiscColor(norv::SkyWeakSignalLimit + 1), "SNR > " + limit},
              {norv::SkyDiscColor(norv::SkyWeakSignalLimit), "SNR \xE2\x89\xA4 " + limit}};
  // The two rows end 2 px above the bottom edge.
  std::int32_t y = size - 2 * row - 2;
  for (const auto& r : rows) {
    out.push_back({"", 2, y, dot, dot, r.color});
    SkyLabel t = Text(r.text, s.fontPx, 0, 0);
    t.x = 2 + dot + 3;
    t.y = y + (dot - t.h) / 2;
    t.w -= 6;  // "SNR > 10": the spaces are narrower than the average glyph
    out.push_back(t);
    y += row;
  }
}

// Rows in the image's lower-right corner, outside the horizon: a line of each system's track
// colour and the system's name.
void AddTrackLegend(std::vector<SkyLabel>& out, std::int32_t R, const SkyStyle& s,
                    const std::vector<norv::TSatelliteType>& systems) {
  static constexpr const char* kNames[] = {"GPS", "GLONASS", "BeiDou"};
  const std::int32_t size = 2 * (R + s.margin) + 1;
  const auto row = static_cast<std::int32_t>(std::ceil(1.3 * s.fontPx));
  const std::int32_t line = 2 * row;
  // Rows stack upward from the bottom, one per system, and an empty list adds nothing.
  std::int32_t y = size - static_cast<std::int32_t>(systems.size()) * row - 2;
  for (const norv::TSatelliteType system : systems) {
    // The system's enum value indexes kNames, as it indexes the colours in TrackColor.
    SkyLabel t = Text(std::string(kNames[system]) + " track", s.fontPx, 0, 0);
    t.x = size - 2 - t.w;
    t.y = y + (row - 2 - t.h) / 2;
    // The line swatch sits 3 px left of the right-aligned text; it is two rows long and a row less
    // 2 px high.
    out.push_back({"", t.x - 3 - line, y, line, row - 2, 0, TrackColor(system)});
    out.push_back(t);
    y += row;
  }
}

}  // namespace

SkyStyle StyleFor(std::int32_t radius) {
  SkyStyle s;
  // The library's disc radius is scaled by radius / 200 and kept within 3 to 24 px.
  s.discRadius = std::clamp(
      static_cast<std::int32_t>(std::lround(double{norv::SkyDiscRadius} * radius / 200)), 3, 24);
  // The font is 10 px at radius 200; radius 100 would give 5, which is clamped up to 7.
  s.fontPx = std::clamp(10.0 * radius / 200, 7.0, 16.0);
  // The margin is at least 16 px, and at least the disc radius plus 2 so that discs on the horizon
  // stay inside the image.
  s.margin = std::max(16, s.discRadius + 2);
  s.discLabels = s.discRadius >= 8;
  return s;
}

bool Overlaps(const SkyLabel& l, const SkyDisc& d, std::int32_t r) {
  // The box's point nearest the centre lies within the disc.
  const std::int32_t nx = std::clamp(d.x, l.x, l.x + l.w - 1), ny = std::clamp(d.y, l.y, l.y + l.h - 1);
  const std::int64_t dx = nx - d.x, dy = ny - d.y;
  // The 64-bit squares keep the products from overflowing on far-off boxes.
  return dx * dx + dy * dy <= std::int64_t{r} * r;
}

std::vector<SkyDisc> SkyDiscs(const norv::TNorvGPSSimulator& sim, std::int32_t radius) {
  const std::int32_t margin = StyleFor(radius).margin;
  std::vector<SkyDisc> discs;
  for (const norv::TSatellite* s : sim.GetSatellitesList()) {
    if (!s->Active()) continue;
    const norv::TPoint p = norv::SkyPlotPoint(s->Elevation(), s->Azimuth(), radius);
    discs.push_back({p.X + margin, p.Y + margin});
  }
  return discs;
}

std::vector<SkyLabel> SkyLabels(std::int32_t R, const std::vector<SkyDisc>& discs,
                                const std::vector<norv::TSatelliteType>& trackSystems) {
  const SkyStyle s = StyleFor(R);
  // near is half the margin in from the top or left edge, and far is the same distance from the
  // opposite edge, because 2 * centre is the image side minus 1.
  const std::int32_t centre = s.margin + R, near = s.margin / 2, far = 2 * centre - near;
  std::vector<SkyLabel> out = {Text("N", s.fontPx, centre, near), Text("S", s.fontPx, centre, far),
                               Text("E", s.fontPx, far, centre), Text("W", s.fontPx, near, centre)};
  // Ring labels need a radius of at least 60 and the legends at least 100.
  if (R >= 60) AddRingLabels(out, R, s, discs);
  if (R >= 100) AddLegend(out, R, s);
  if (R >= 100) AddTrackLegend(out, R, s, trackSystems);
  return out;
}

}  // namespace norvgpssim
