// The sky plot's public pieces: the projection, and DrawSatellites as the sum of its layers.
#include <gtest/gtest.h>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/satellites/SkyPlot.h"
#include "support/RecordingCanvas.h"

namespace norv {
namespace {

using test::DrawCall;
using test::RecordingCanvas;

TEST(SkyPlotPoint, NorthUpEastRightHalvesToEven) {
  struct Case {
    Extended Elevation, Azimuth;
    std::int32_t Radius;
    TPoint Expected;
  };
  const Case cases[] = {
      {90, 123, 120, {120, 120}},   // the zenith is the centre, whatever the bearing
      {0, 90, 120, {240, 120}},     // east on the horizon
      {0, 270, 120, {0, 120}},      // west
      {22.5, 135, 100, {153, 153}}, // south-east: right and down, a quarter of the way in
      {45.5, 0, 90, {90, 46}},      // 44.5 pixels north of the centre: the half goes to 44
      {45.5, 180, 90, {90, 134}},   // and as far south: the plot stays symmetric
      {0.4, 359.6, 200, {199, 1}},  // a fraction of a degree moves less than a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Elevation << " " << c.Azimuth << " r " << c.Radius);
    EXPECT_EQ(SkyPlotPoint(c.Elevation, c.Azimuth, c.Radius), c.Expected);
  }
}

TEST(SkyPlotLayers, DrawSatellitesIsTheGridThenEachDiscAndCodeInCodeOrder) {
  TNorvGPSSimulator sim;
  sim.SetSatellite(77, true, 12, 300, 10, GpsSatellite);
  sim.SetSatellite(5, true, 64, 41, 42, GlonassSatellite);
  sim.SetSatellite(150, true, 0, 180, 0, BeidouSatellite);
  sim.SetSatellite(33, false, 30, 30, 30, GpsSatellite);
  const std::vector<TSatellite*> records = sim.GetSatellitesList();  // code c at c - 1
  for (const std::int32_t radius : {20, 121, 300}) {
    SCOPED_TRACE(radius);
    RecordingCanvas whole, layers;
    sim.DrawSatellites(whole, radius, 0xF5EBE1, 0x707070);
    DrawSkyGrid(layers, radius, 0xF5EBE1, 0x707070);
    for (const std::size_t code : {5, 77, 150}) {
      DrawSkyDisc(layers, radius, *records[code - 1]);
      DrawSkyCode(layers, radius, *records[code - 1]);
    }
    EXPECT_EQ(layers.Calls, whole.Calls);
    EXPECT_EQ(layers.PenPos(), whole.PenPos());
  }
}

// Each satellite layer sets its own colour, so a host may draw them in any order or size.
TEST(SkyPlotLayers, DiscAndCodeStandAloneInTheSignalColour) {
  TSatellite weak(9), strong(42);
  weak.SetSignalToNoiseRatio(SkyWeakSignalLimit);
  weak.SetElevation(90);
  strong.SetSignalToNoiseRatio(SkyWeakSignalLimit + 1);
  strong.SetElevation(90);
  RecordingCanvas canvas;
  DrawSkyDisc(canvas, 50, weak, 6);
  DrawSkyCode(canvas, 50, strong);
  const std::vector<DrawCall> expected = {
      {DrawCall::Kind::Ellipse, {44, 44}, {56, 56}, "", clRed, clBlack, 1},
      {DrawCall::Kind::Text, {42, 44}, {}, "42", clGreen, clBlack, 1},
  };
  EXPECT_EQ(canvas.Calls, expected);
}

}  // namespace
}  // namespace norv
