#pragma once
// The built-in scenario's parts, and a scenario loaded straight into a receiver.
#include <filesystem>
#include <optional>

#include "motion/Motion.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/engine/Diagnostics.h"
#include "norv/engine/Scenario.h"

namespace norv::engine {

struct TScenarioData;

// At sea off Kiel lighthouse, 12.5 kn on 84.3 degrees true, fix quality 1, 8 GPS, 5 GLONASS
// and 4 BeiDou satellites, and an active route of three waypoints on the track ahead (so the
// arrival alarm fires after about two and a half minutes).
MotionSettings LoadBuiltinScenario(norv::TNorvGPSSimulator& sim);

// The parts of the built-in scenario, for a scenario file's [Files] key=builtin.
void LoadBuiltinSatellites(norv::TNorvGPSSimulator& sim);
void LoadBuiltinWayPoints(norv::TNorvGPSSimulator& sim);
void LoadBuiltinRoute(norv::TNorvGPSSimulator& sim);

// What a scenario holds.
const TScenarioData& ScenarioData(const TScenario& scenario);

// The file (TScenario::Load) when given, else the built-in scenario, built into Sim; its motion.
MotionSettings LoadScenario(norv::TNorvGPSSimulator& sim,
                            const std::optional<std::filesystem::path>& file,
                            const TDiagnostics& warn = {}, bool strict = false);

}  // namespace norv::engine
