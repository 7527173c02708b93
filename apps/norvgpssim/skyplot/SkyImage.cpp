#include "SkyImage.h"

#include <algorithm>

#include "SkyCodes.h"
#include "SkyLabels.h"
#include "norv/framework/SysUtils.h"
#include "norv/satellites/SkyPlot.h"

namespace norvgpssim {

namespace {

constexpr norv::TColor kSkyColor = 0xF5EBE1;   // pale blue rings
constexpr norv::TColor kLineColor = 0x707070;  // grey outlines and spokes

// Passes every drawing call on to the image, moved by the margin (so that satellites on the
// horizon are not cut off), with the brush and pen this canvas holds.
class ShiftedCanvas : public norv::TCanvas {
 public:
  ShiftedCanvas(norv::TCanvas& target, std::int32_t offset) : FTarget(target), FOffset(offset) {}

 protected:
  void DrawEllipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override {
    SyncTools();
    FTarget.Ellipse(X1 + FOffset, Y1 + FOffset, X2 + FOffset, Y2 + FOffset);
  }
  void DrawLine(norv::TPoint From, norv::TPoint To) override {
    SyncTools();
    FTarget.MoveTo(From.X + FOffset, From.Y + FOffset);
    FTarget.LineTo(To.X + FOffset, To.Y + FOffset);
  }
  void DrawText(std::int32_t X, std::int32_t Y, const std::string& Text) override {
    SyncTools();
    FTarget.TextOut(X + FOffset, Y + FOffset, Text);
  }

 private:
  void SyncTools() {
    FTarget.SetBrushColor(BrushColor());
    FTarget.SetPenColor(PenColor());
    FTarget.SetPenWidth(PenWidth());
  }

  norv::TCanvas& FTarget;
  std::int32_t FOffset;
};

// Each code on its disc's colour, at the style's font size.
void DrawCodes(norv::CairoCanvas& image, const std::vector<SkyCode>& codes, double fontPx) {
  const norv::TCanvasFont font = image.Font();
  image.SetFont({font.Family, fontPx, font.Color});
  for (const SkyCode& c : codes) {
    image.SetBrushColor(c.background);
    image.TextOut(c.label.x, c.label.y, c.label.text);
  }
  image.SetFont(font);
}

void DrawLabels(norv::CairoCanvas& image, std::int32_t radius, const std::vector<SkyDisc>& discs,
                const std::vector<norv::TSatelliteType>& trackSystems) {
  const norv::TCanvasFont font = image.Font();
  image.SetFont({font.Family, StyleFor(radius).fontPx, font.Color});
  for (const SkyLabel& l : SkyLabels(radius, discs, trackSystems)) {
    image.SetPenColor(kLineColor);
    image.SetBrushColor(l.discColor != 0 ? l.discColor : norv::clWhite);
    if (l.discColor != 0) {
      image.Ellipse(l.x, l.y, l.x + l.w, l.y + l.h);
    } else if (l.lineColor != 0) {
      image.SetPenColor(l.lineColor);
      image.SetPenWidth(2);
      image.MoveTo(l.x, l.y + l.h / 2);
      image.LineTo(l.x + l.w, l.y + l.h / 2);
      image.SetPenWidth(1);
    } else {
      image.TextOut(l.x, l.y, l.text);
    }
  }
}

}  // namespace

void DrawSkyImage(norv::CairoCanvas& image, const norv::TNorvGPSSimulator& sim,
                  std::int32_t radius, const std::vector<SkyTrack>& tracks) {
  const SkyStyle style = StyleFor(radius);
  ShiftedCanvas plot(image, style.margin);
  norv::DrawSkyGrid(plot, radius, kSkyColor, kLineColor);
  DrawSkyTracks(plot, tracks);
  // Code order, as the library draws them: where discs overlap, the higher code lies on top.
  // The codes come after every disc, apart from one another, so that none is hidden.
  for (const norv::TSatellite* s : sim.GetSatellitesList())
    if (s->Active()) norv::DrawSkyDisc(plot, radius, *s, style.discRadius);
  if (style.discLabels) DrawCodes(image, SkyCodes(sim, radius), style.fontPx);
  std::vector<norv::TSatelliteType> trackSystems;
  for (const SkyTrack& t : tracks)
    if (std::find(trackSystems.begin(), trackSystems.end(), t.system) == trackSystems.end())
      trackSystems.push_back(t.system);
  DrawLabels(image, radius, SkyDiscs(sim, radius), trackSystems);
}

}  // namespace norvgpssim
