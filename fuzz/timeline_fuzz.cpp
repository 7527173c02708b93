// Fuzzes the engine's timeline: arbitrary bytes as the [Timeline] of a scenario beside valid
// satellite and waypoint files, loaded, read and checked as a scenario is before its first
// epoch. A bad timeline must be an EScenarioError with a message; a timeline that passes must
// play over a few epochs (events, ramps, fix loss, faults on the sentences) without an
// exception.
#include <optional>

#include "FuzzSupport.h"
#include "norv/engine/Errors.h"
#include "scenario/Profile.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "timeline/EventPlayer.h"
#include "timeline/Timeline.h"

using namespace norv;

namespace {

constexpr int kEpochs = 4;
constexpr double kStepSeconds = 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceDialogs();
  fuzz::WriteScratchFile("satellites.ini",
                         "[3]\nActive=1\nElevation=40\nAzimuth=10\nSNR=40\nType=GPS\n"
                         "[70]\nActive=1\nElevation=20\nAzimuth=200\nSNR=35\nType=GLONASS\n");
  fuzz::WriteScratchFile("waypoints.ini",
                         "[WP1]\nName=WP1\nLatitude_Degree=54\nLatitude_Minute=30\n"
                         "Latitude_Direction=N\nLongitude_Degree=10\nLongitude_Minute=15\n"
                         "Longitude_Direction=E\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const auto scenario = fuzz::WriteScratchFile(
      "scenario.ini", "[Receiver]\nSpeed=10\nFixQuality=1\n[Files]\nSatellites=satellites.ini\n"
                      "WayPoints=waypoints.ini\n[Timeline]\n" + fuzz::AsText(Data, Size));
  TNorvGPSSimulator sim;
  std::optional<norv::engine::Motion> motion;
  norv::engine::Timeline timeline;
  try {
    const auto loaded = norv::engine::TScenario::Load(scenario);
    const norv::engine::TScenarioData& data = norv::engine::ScenarioData(loaded);
    norv::engine::BuildReceiver(data, sim);
    motion.emplace(sim, data.Motion);
    timeline = data.Events;
  } catch (const norv::engine::EScenarioError& e) {
    if (std::string(e.what()).empty()) fuzz::Finding("timeline refused without a message");
    return 0;
  }
  // A timeline that passed the check must play: an exception here would end the CLI mid-run.
  try {
    sim.SetUseSystemDateTime(false);
    norv::engine::ProfileSettings profile;
    norv::engine::EventPlayer player(timeline, 1, {});
    for (int epoch = 0; epoch < kEpochs; ++epoch) {
      const double t = epoch * kStepSeconds;
      player.Fire(t, 0, sim, *motion, profile);
      player.HoldFix(t, sim, true);
      player.Faults().Apply(norv::engine::EpochText(sim, profile, motion->Steering()), t);
      motion->Advance(kStepSeconds);
    }
  } catch (const std::exception& e) {
    fuzz::Finding(std::string("a checked timeline fails while playing: ") + e.what());
  }
  return 0;
}
