// The moving sky's tracks on the sky plot: where they end, and how they are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/Scenario.h"
#include "sky/MovingSky.h"
#include "skyplot/SkyLabels.h"
#include "skyplot/SkyTracks.h"
#include "support/RecordingCanvas.h"

namespace norvgpssim {
namespace {

using norv::test::DrawCall;

TEST(SkyTracks, EveryTrackEndsOnItsSatellitesDisc) {
  struct Case {
    norv::TDateTime utc;
    std::int32_t radius;
  };
  for (const Case c : {Case{45352.5, 20}, Case{45352.5, 200}, Case{46001.137, 777}}) {
    SCOPED_TRACE(testing::Message() << c.utc << " radius " << c.radius);
    norv::TNorvGPSSimulator sim;
    norv::engine::LoadBuiltinScenario(sim);
    const norv::engine::orbits::TSkySettings settings;
    norv::engine::MovingSky(sim, settings).Apply(c.utc, norv::engine::OutputProfile::Classic);
    const std::vector<SkyTrack> tracks =
        SkyTracks(c.radius, settings, norv::engine::ReceiverPlace(sim), c.utc, 1);  // the hour before
    const std::vector<SkyDisc> discs = SkyDiscs(sim, c.radius);
    ASSERT_EQ(tracks.size(), discs.size());
    const std::int32_t m = StyleFor(c.radius).margin;
    for (const SkyTrack& t : tracks) {
      const norv::TPoint end = t.pieces.back().back();
      EXPECT_TRUE(std::any_of(discs.begin(), discs.end(), [&](const SkyDisc& d) {
        return d.x == end.X + m && d.y == end.Y + m;
      })) << end.X << "," << end.Y;
    }
  }
}

// The tracks' wide coloured pen must not outline the discs drawn after them.
TEST(SkyTracks, DrawnInTheSystemsColourWithTheCanvasPenKeptForWhatFollows) {
  const std::vector<SkyTrack> tracks = {
      {norv::GlonassSatellite, {{{1, 1}}, {{5, 5}, {6, 7}, {8, 8}}}},  // a lone point: no line
  };
  norv::test::RecordingCanvas canvas;
  canvas.SetPenColor(0x707070);
  DrawSkyTracks(canvas, tracks);
  const std::vector<DrawCall> expected = {
      {DrawCall::Kind::Line, {5, 5}, {6, 7}, "", norv::clWhite, 0x1090E0, 2},
      {DrawCall::Kind::Line, {6, 7}, {8, 8}, "", norv::clWhite, 0x1090E0, 2},
  };
  EXPECT_EQ(canvas.Calls, expected);
  EXPECT_EQ(canvas.PenColor(), 0x707070u);
  EXPECT_EQ(canvas.PenWidth(), 1);
}

}  // namespace
}  // namespace norvgpssim
