#include "SkyCodes.h"

#include <algorithm>
#include <cmath>

#include "norv/framework/SysUtils.h"
#include "norv/satellites/SkyPlot.h"

namespace norvgpssim {

namespace {

constexpr int kMaxPasses = 200;
constexpr std::int32_t kCodeGap = 3;  // pixels between two codes, so that they read apart

// Half of an overlap, rounded up, so that two halves always part the pair.
std::int32_t Half(std::int32_t overlap) { return (overlap + 1) / 2; }

// Parts a and b along one axis: the one whose box starts first (or comes first) goes back.
void Part(std::int32_t& a, std::int32_t aSize, std::int32_t& b, std::int32_t bSize) {
  const std::int32_t overlap = std::min(a + aSize, b + bSize) - std::max(a, b);
  const bool aFirst = 2 * a + aSize <= 2 * b + bSize;
  (aFirst ? a : b) -= Half(overlap);
  (aFirst ? b : a) += Half(overlap);
}

void Separate(std::vector<SkyLabel>& labels) {
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool moved = false;
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        SkyLabel& a = labels[i];
        SkyLabel& b = labels[j];
        if (!Overlaps(a, b)) continue;
        const std::int32_t ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const std::int32_t oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        if (oy <= ox) Part(a.y, a.h, b.y, b.h);
        else Part(a.x, a.w, b.x, b.w);
        moved = true;
      }
    if (!moved) return;
  }
}

}  // namespace

bool Overlaps(const SkyLabel& a, const SkyLabel& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void SeparateLabels(std::vector<SkyLabel>& labels, std::int32_t gap) {
  // Parted as boxes grown by the gap on their right and lower sides.
  for (SkyLabel& l : labels) {
    l.w += gap;
    l.h += gap;
  }
  Separate(labels);
  for (SkyLabel& l : labels) {
    l.w -= gap;
    l.h -= gap;
  }
}

std::vector<SkyCode> SkyCodes(const norv::TNorvGPSSimulator& sim, std::int32_t radius) {
  const SkyStyle style = StyleFor(radius);
  std::vector<SkyLabel> labels;
  std::vector<norv::TColor> colours;
  for (const norv::TSatellite* s : sim.GetSatellitesList()) {
    if (!s->Active()) continue;
    const norv::TPoint p = norv::SkyPlotPoint(s->Elevation(), s->Azimuth(), radius);
    const std::string text = norv::IntToStr(s->PseudoRandomCode());
    // DejaVu Sans's digits are 0.64 em wide; the box is the font's height, 1.2 em.
    const auto w = static_cast<std::int32_t>(std::ceil(0.64 * style.fontPx * static_cast<double>(text.size())));
    const auto h = static_cast<std::int32_t>(std::ceil(1.2 * style.fontPx));
    labels.push_back({text, p.X + style.margin - w / 2, p.Y + style.margin - h / 2, w, h});
    colours.push_back(norv::SkyDiscColor(s->SignalToNoiseRatio()));
  }
  SeparateLabels(labels, kCodeGap);
  std::vector<SkyCode> codes;
  for (std::size_t i = 0; i < labels.size(); ++i) codes.push_back({labels[i], colours[i]});
  return codes;
}

}  // namespace norvgpssim
