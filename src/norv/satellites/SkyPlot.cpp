// The sky plot: a polar diagram with the horizon as the outer ring and the zenith at the centre,
// north up and east right, on which every active satellite is a disc labelled with its code.
#include "norv/satellites/SkyPlot.h"

#include <cmath>
#include <numbers>

#include "norv/framework/SysUtils.h"
#include "norv/satellites/SatelliteTable.h"

namespace norv {

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr std::int32_t CentreMarkRadius = 3;

// Rounds to the nearest pixel, halves to the even one: a diameter whose ends fall on halves,
// (c + d) and (c - d), then still passes through the whole-pixel centre c.
std::int32_t Nearest(Extended v) {
  Extended whole = std::floor(v);
  const Extended rest = v - whole;
  if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  return static_cast<std::int32_t>(whole);
}

void Line(TCanvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// Six concentric rings, the horizon first, each a sixth of the radius smaller.
void DrawRings(TCanvas& canvas, std::int32_t R) {
  for (std::int32_t i = 1; i <= 6; ++i) {
    const std::int32_t low = (i - 1) * R / 6;
    const std::int32_t high = (13 - i) * R / 6;
    canvas.Ellipse(low, low, high, high);
  }
}

// Six diameters every 30 degrees of bearing, ending with the east-west one.
void DrawSpokes(TCanvas& canvas, std::int32_t R) {
  const Extended s30 = std::sin(Pi / 6), c30 = std::cos(Pi / 6);
  const Extended s60 = std::sin(Pi / 3), c60 = std::cos(Pi / 3);
  const auto at = [R](Extended factor) { return Nearest(factor * R); };
  Line(canvas, R, 0, R, 2 * R);
  Line(canvas, at(1 + s30), at(1 - c30), at(1 - c60), at(1 + s60));
  Line(canvas, at(1 + s60), at(1 - c60), at(1 - c30), at(1 + s30));
  Line(canvas, at(1 + c30), at(1 + s30), at(1 - s60), at(1 - s30));
  Line(canvas, at(1 + c60), at(1 + s60), at(1 - s30), at(1 - s60));
  Line(canvas, 2 * R, R, 0, R);
}

// Left edge of the label relative to the disc centre, so that 1, 2 or 3 digits sit centred.
std::int32_t LabelOffset(std::uint16_t code) {
  if (code < 10) return 5;
  if (code < 100) return 8;
  return 10;
}

// The centre of a satellite's disc as the plot has always kept it, each coordinate in 16 bits
// (which only a radius beyond 32767 wraps).
TPoint DiscCentre(std::int32_t R, const TSatellite& s) {
  const TPoint p = SkyPlotPoint(s.Elevation(), s.Azimuth(), R);
  return {static_cast<std::uint16_t>(p.X), static_cast<std::uint16_t>(p.Y)};
}

}  // namespace

TPoint SkyPlotPoint(Extended Elevation, Extended Azimuth, std::int32_t Radius) {
  const Extended theta = Pi - Azimuth * Pi / 180;
  // Whole degrees make a whole product before the division (exact in 64 bits of mantissa).
  const Extended r = Radius - Elevation * 2 * Radius / 180;
  return {Nearest(std::sin(theta) * r) + Radius, Nearest(std::cos(theta) * r) + Radius};
}

TColor SkyDiscColor(std::int32_t SignalToNoiseRatio) {
  return SignalToNoiseRatio <= SkyWeakSignalLimit ? clRed : clGreen;
}

void DrawSkyGrid(TCanvas& Canvas, std::int32_t Radius, TColor BrushColor, TColor PenColor) {
  Canvas.SetBrushColor(BrushColor);
  Canvas.SetPenColor(PenColor);
  Canvas.SetPenWidth(1);
  DrawRings(Canvas, Radius);
  DrawSpokes(Canvas, Radius);
  Canvas.Ellipse(Radius - CentreMarkRadius, Radius - CentreMarkRadius, Radius + CentreMarkRadius,
                 Radius + CentreMarkRadius);
}

void DrawSkyDisc(TCanvas& Canvas, std::int32_t Radius, const TSatellite& Satellite,
                 std::int32_t DiscRadius) {
  const TPoint c = DiscCentre(Radius, Satellite);
  Canvas.SetBrushColor(SkyDiscColor(Satellite.SignalToNoiseRatio()));
  Canvas.Ellipse(c.X - DiscRadius, c.Y - DiscRadius, c.X + DiscRadius, c.Y + DiscRadius);
}

void DrawSkyCode(TCanvas& Canvas, std::int32_t Radius, const TSatellite& Satellite) {
  const TPoint c = DiscCentre(Radius, Satellite);
  const std::uint16_t code = Satellite.PseudoRandomCode();
  Canvas.SetBrushColor(SkyDiscColor(Satellite.SignalToNoiseRatio()));
  Canvas.TextOut(c.X - LabelOffset(code), c.Y - 6, IntToStr(code));
}

void TSatelliteTable::Draw(TCanvas& Canvas, std::int32_t Radius, TColor BrushColor,
                           TColor PenColor) const {
  DrawSkyGrid(Canvas, Radius, BrushColor, PenColor);
  // Ascending code order: where discs overlap, the higher code lies on top.
  for (std::int32_t code = 1; code <= FTotalSatellitesCount; ++code) {
    if (!Record(code).Active()) continue;
    DrawSkyDisc(Canvas, Radius, Record(code));
    DrawSkyCode(Canvas, Radius, Record(code));
  }
}

}  // namespace norv
