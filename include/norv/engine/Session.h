#pragma once
// A run of a scenario: the component, its motion, the moving sky, the timeline, the faults and
// the virtual clock, one epoch after another.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/engine/Diagnostics.h"
#include "norv/engine/Export.h"
#include "norv/engine/OutputProfile.h"
#include "norv/engine/Scenario.h"
#include "norv/framework/NMEACommands.h"

namespace norv::engine {

struct TSessionOptions {
  std::int64_t StartUnixMs = 1709294400000;  // 2024-03-01T12:00:00Z
  double RateHz = 1;                         // epochs per second, 0.001 to 100
  std::optional<std::uint64_t> Seed;            // over the timeline's Seed=
  std::optional<TOutputProfile> Profile;        // over the scenario's Profile=; else nmea4
  std::optional<std::string> Talker;            // over the scenario's; nmea4 only
  std::optional<norv::TNMEACommands> Commands;  // over the scenario's Commands
  std::vector<std::string> Faults;              // "checksum:0.01": for the whole run
  TDiagnostics Diagnostics;                     // warnings about the scenario
};

struct TEpoch {
  std::int64_t UnixMs = 0;           // the epoch's instant on the virtual clock
  std::string Text;                  // after faults; empty when a fault holds it back
  std::vector<std::string> Events;   // the events and fault changes that fired, "t=5.000 s ..."
};

class NORV_ENGINE_API TSession {
 public:
  // Builds the scenario's receiver, motion, sky and timeline. Raises ESessionError for options
  // that cannot run (a start outside the calendar, a rate outside its range, a talker for the classic profile, a bad
  // fault, a clock fault that takes the receiver's clock out of the calendar; EScenarioError
  // when it is a timeline's).
  explicit TSession(const TScenario& Scenario, const TSessionOptions& Options = {});
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // The next epoch: the events due fire, the clock, the sky and the fix are set, the text is
  // built and the faults applied; the motion advances before the epoch after. Raises
  // ESessionError past the calendar's end (NextUnixMs tells when).
  TEpoch Epoch();
  // The bytes a stall fault holds back, taken (empty when none): a host writes them when its run
  // ends, however it ends. A stall holds at most 1 MiB; the diagnostics say when it drops
  // epochs past that, and how many bytes, and that the held bytes are taken.
  std::string TakeBacklog();
  // The bytes the run's stalls dropped past that bound.
  std::uint64_t StallBytesDropped() const;
  // The instant of the next epoch.
  std::int64_t NextUnixMs() const;
  // Moves the first epoch's instant; before the first Epoch only (ESessionError otherwise; a
  // clock fault that the new start takes out of the calendar: as the constructor).
  void StartAt(std::int64_t UnixMs);

  // A scenario key changed, with the checks a timeline line gets ("Speed", "20", or
  // "20 over 30"); it acts as a timeline line at the next epoch's instant does. Raises
  // EScenarioError naming the key when refused.
  void Set(const std::string& Key, const std::string& Value);
  // A timeline action, at the next epoch's instant too: "fault nofix for 30", "goto BUOY2",
  // "stop". Raises EScenarioError.
  void Fire(const std::string& Action);

  const norv::TNorvGPSSimulator& Simulator() const;
  // For what the session does not drive: the component's own serial line.
  norv::TNorvGPSSimulator& Simulator();

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace norv::engine
