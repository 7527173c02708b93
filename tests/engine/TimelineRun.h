#pragma once
// A scenario file loaded as a run loads it (receiver, motion, timeline) and played epoch by
// epoch, for the tests of the timeline's events.
#include <string>
#include <utility>
#include <vector>

#include "timeline/EventPlayer.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "timeline/Timeline.h"
#include "support/TempDir.h"

namespace norv::engine::test {

class TimelineRun {
 public:
  // Scenario: the text of s.ini; Files: other files beside it (name, text), written first.
  explicit TimelineRun(const std::string& scenario,
                       const std::vector<std::pair<std::string, std::string>>& files = {})
      : FScenario(TScenario::Load(WriteAll(FDir, scenario, files))),
        FMotion(FSim, Built(FScenario, FSim)),
        FPlayer(ScenarioData(FScenario).Events, 1, {}) {}

  // Fires what is due at second T of the run.
  void Fire(double t) { FPlayer.Fire(t, 0, FSim, FMotion, FProfile); }

  norv::TNorvGPSSimulator& Sim() { return FSim; }
  Motion& Movement() { return FMotion; }
  EventPlayer& Player() { return FPlayer; }

 private:
  static MotionSettings Built(const TScenario& scenario, norv::TNorvGPSSimulator& sim) {
    BuildReceiver(ScenarioData(scenario), sim);
    return ScenarioData(scenario).Motion;
  }

  static std::filesystem::path WriteAll(
      const norv::test::TempDir& dir, const std::string& scenario,
      const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files) dir.Write(name, text);
    return dir.Write("s.ini", scenario);
  }

  norv::test::TempDir FDir{"timeline-run"};
  TScenario FScenario;
  norv::TNorvGPSSimulator FSim;
  Motion FMotion;
  ProfileSettings FProfile;
  EventPlayer FPlayer;
};

}  // namespace norv::engine::test
