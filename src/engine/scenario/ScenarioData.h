#pragma once
// A scenario as read from its file (or the built-in one): everything a run builds its receiver,
// motion, output, sky and timeline from, read once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "motion/Motion.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/ComponentClass.h"
#include "scenario/Profile.h"
#include "sky/MovingSky.h"
#include "timeline/Timeline.h"

namespace norv::engine {

// One [Receiver] line: the property, its value, and where it stands.
struct TReceiverSetting {
  const norv::TPropertyInfo* Property = nullptr;
  norv::TPropertyValue Value;
  std::string Key;  // as written
  int Line = 0;
};

// A [Files] key: the file it names (resolved beside the scenario), or the built-in part.
struct TScenarioFile {
  std::string Key;  // as written
  std::filesystem::path Path;
  bool Builtin = false;
  int Line = 0;
};

struct TScenarioData {
  std::string Origin;  // the scenario file as named; empty for the built-in scenario
  bool Builtin = false;
  std::vector<TReceiverSetting> Receiver;  // in file order
  std::optional<TScenarioFile> Satellites, WayPoints, Route;
  MotionSettings Motion;
  int MotionModeLine = 0;  // where Mode= stands
  ProfileSettings Output;
  SkySettings Sky;
  Timeline Events;
};

// Puts the scenario's receiver into Sim (a new one): its [Receiver] values in file order, the
// magnetic heading from the heading unless the scenario sets it, then the satellites, waypoints
// and route (the route becomes the active one). Raises EScenarioError at the value or file
// refused.
void BuildReceiver(const TScenarioData& Data, norv::TNorvGPSSimulator& Sim);

}  // namespace norv::engine
