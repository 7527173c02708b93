#pragma once
// A scenario file loaded as a run loads it (receiver, motion, timeline) and played epoch by
// epoch, for the tests of the timeline's events.
#include <string>
#include <utility>
#include <vector>

#include "timeline/EventPlayer.h"
#include "scenario/Scenario.h"
#include "timeline/Timeline.h"
#include "support/TempDir.h"

namespace norv::engine::test {

class TimelineRun {
 public:
  // Scenario: the text of s.ini; Files: other files beside it (name, text), written first.
  explicit TimelineRun(const std::string& scenario,
                       const std::vector<std::pair<std::string, std::string>>& files = {})
      : FFile(WriteAll(FDir, scenario, files)),
        FMotion(FSim, LoadScenario(FSim, FFile)),
        FPlayer(ReadTimeline(FFile), 1, {}) {}

  // Fires what is due at second T of the run.
  void Fire(double t) { FPlayer.Fire(t, 0, FSim, FMotion, FProfile); }

  norv::TNorvGPSSimulator& Sim() { return FSim; }
  Motion& Movement() { return FMotion; }
  EventPlayer& Player() { return FPlayer; }

 private:
  static std::filesystem::path WriteAll(
      const norv::test::TempDir& dir, const std::string& scenario,
      const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files) dir.Write(name, text);
    return dir.Write("s.ini", scenario);
  }

  norv::test::TempDir FDir{"timeline-run"};
  std::filesystem::path FFile;
  norv::TNorvGPSSimulator FSim;
  Motion FMotion;
  ProfileSettings FProfile;
  EventPlayer FPlayer;
};

}  // namespace norv::engine::test
