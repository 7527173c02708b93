#include "SkyImage.h"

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

// A satellite's code centred in its disc at the style's font size.
void DrawCode(norv::CairoCanvas& image, std::int32_t radius, const SkyStyle& style,
              const norv::TSatellite& s) {
  const norv::TPoint p = norv::SkyPlotPoint(s.Elevation(), s.Azimuth(), radius);
  const std::string text = norv::IntToStr(s.PseudoRandomCode());
  const norv::TCanvasFont font = image.Font();
  image.SetFont({font.Family, style.fontPx, font.Color});
  image.SetBrushColor(norv::SkyDiscColor(s.SignalToNoiseRatio()));
  const auto w = static_cast<std::int32_t>(0.6 * style.fontPx * static_cast<double>(text.size()));
  image.TextOut(p.X + style.margin - w / 2,
                p.Y + style.margin - static_cast<std::int32_t>(0.6 * style.fontPx), text);
  image.SetFont(font);
}

void DrawLabels(norv::CairoCanvas& image, std::int32_t radius, const std::vector<SkyDisc>& discs) {
  const norv::TCanvasFont font = image.Font();
  image.SetFont({font.Family, StyleFor(radius).fontPx, font.Color});
  image.SetPenColor(kLineColor);
  for (const SkyLabel& l : SkyLabels(radius, discs)) {
    image.SetBrushColor(l.discColor != 0 ? l.discColor : norv::clWhite);
    if (l.discColor != 0) image.Ellipse(l.x, l.y, l.x + l.w, l.y + l.h);
    else image.TextOut(l.x, l.y, l.text);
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
  for (const norv::TSatellite* s : sim.GetSatellitesList()) {
    if (!s->Active()) continue;
    norv::DrawSkyDisc(plot, radius, *s, style.discRadius);
    if (style.discLabels) DrawCode(image, radius, style, *s);
  }
  DrawLabels(image, radius, SkyDiscs(sim, radius));
}

}  // namespace norvgpssim
