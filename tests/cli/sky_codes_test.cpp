// The sky plot's codes stay apart however the discs crowd, and each colour of the plot means one
// thing, with a legend entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "norv/satellites/SkyPlot.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "sky/MovingSky.h"
#include "clock/TimeText.h"
#include "skyplot/SkyCodes.h"
#include "skyplot/SkyTracks.h"

namespace norvgpssim {
namespace {

constexpr std::int32_t kGap = 3;

// Every two boxes at least Gap pixels apart on one axis.
void ExpectApart(const std::vector<SkyLabel>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      SkyLabel a = labels[i], b = labels[j];
      a.w += kGap;
      a.h += kGap;
      b.w += kGap;
      b.h += kGap;
      EXPECT_FALSE(Overlaps(a, b)) << a.text << " and " << b.text;
    }
}

TEST(SkyCodes, CrowdedCodesArePartedAndLoneOnesStay) {
  const struct {
    const char* name;
    std::vector<SkyLabel> boxes;
    std::int32_t maxShift;  // how far a box may move
  } cases[] = {
      {"apart", {{"1", 0, 0, 10, 10}, {"2", 20, 0, 10, 10}}, 0},
      {"one on another", {{"221", 50, 50, 20, 12}, {"20", 50, 50, 13, 12}}, 9},
      {"side by side", {{"201", 50, 50, 20, 12}, {"12", 60, 52, 13, 12}}, 9},
      {"a row of three", {{"a", 50, 50, 20, 12}, {"b", 55, 50, 20, 12}, {"c", 60, 50, 20, 12}}, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SkyLabel> boxes = c.boxes;
    SeparateLabels(boxes, kGap);
    ExpectApart(boxes);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].w, c.boxes[i].w);
      EXPECT_LE(std::abs(boxes[i].x - c.boxes[i].x) + std::abs(boxes[i].y - c.boxes[i].y),
                c.maxShift) << boxes[i].text;
    }
  }
}

// The moving sky's 28 satellites at the default radius: every code readable, near its disc.
TEST(SkyCodes, TheMovingSkysCodesReadApartAtTheDefaultRadius) {
  const auto scenario = norv::engine::TScenario::Load(NORV_SOURCE_DIR "/examples/moving-sky.ini");
  norv::TNorvGPSSimulator sim;
  norv::engine::BuildReceiver(norv::engine::ScenarioData(scenario), sim);
  norv::engine::MovingSky(sim, norv::engine::ScenarioData(scenario).Sky.sky)
      .Apply(norv::engine::UnixMsToDateTime(1709294400000), norv::engine::OutputProfile::Classic);
  const std::vector<SkyCode> codes = SkyCodes(sim, 200);
  ASSERT_EQ(codes.size(), 28u);
  std::vector<SkyLabel> labels;
  const std::vector<SkyDisc> discs = SkyDiscs(sim, 200);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    labels.push_back(codes[i].label);
    EXPECT_TRUE(Overlaps(codes[i].label, discs[i], StyleFor(200).discRadius))
        << codes[i].label.text << " has left its disc";
  }
  ExpectApart(labels);
}

// How far apart two colours are, as the distance of their red, green and blue.
double Distance(norv::TColor a, norv::TColor b) {
  double sum = 0;
  for (int shift : {0, 8, 16}) {
    const double d = static_cast<double>((a >> shift) & 0xFF) - static_cast<double>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Two colours closer than this are taken for one (a dark red track beside the weak discs' red).
constexpr double kDistinct = 100;

TEST(SkyColours, EachColourMeansOneThingAndHasALegendEntry) {
  const std::vector<norv::TSatelliteType> systems{norv::GpsSatellite, norv::GlonassSatellite,
                                                  norv::BeidouSatellite};
  std::set<norv::TColor> colours{norv::SkyDiscColor(norv::SkyWeakSignalLimit),
                                 norv::SkyDiscColor(norv::SkyWeakSignalLimit + 1)};
  for (const norv::TSatelliteType s : systems) {
    for (const norv::TColor other : colours)
      EXPECT_GE(Distance(TrackColor(s), other), kDistinct) << "track colour of system " << int{s};
    colours.insert(TrackColor(s));
  }
  std::set<norv::TColor> inLegend;
  for (const SkyLabel& l : SkyLabels(200, {}, systems)) {
    if (l.discColor != 0) inLegend.insert(l.discColor);
    if (l.lineColor != 0) inLegend.insert(l.lineColor);
  }
  EXPECT_EQ(inLegend, colours);
  for (const SkyLabel& l : SkyLabels(200, {}, {})) EXPECT_EQ(l.lineColor, 0u) << "no tracks, no entry";
}

}  // namespace
}  // namespace norvgpssim
