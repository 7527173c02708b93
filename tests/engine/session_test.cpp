// A session: the built-in scenario's epochs as the program writes them, the same bytes for the
// same seed, and Set and Fire refused with the key or action named.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"
#include "norv/framework/MessageDialog.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

// Drives whole sessions and compares what they emit: five classic-profile epochs of the built-in
// scenario against a stored golden file, equal output for equal seeds, Set and Fire between epochs
// against the same line in the timeline, and refusals by the key an error names and a phrase of
// its message. Invalid options are refused by the TSession constructor with an ESessionError.
// SetUp installs a message dialog handler that does nothing, so no test waits on a dialog.
class Session : public ::testing::Test {
 protected:
  void SetUp() override { norv::SetMessageDialogHandler([](const std::string&) {}); }
};

// Each call advances the session by count epochs, so a second call on the same session continues
// the run where the first stopped.
std::string Epochs(TSession& session, int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += session.Epoch().Text;
  return text;
}

TEST_F(Session, TheBuiltinScenarioGivesTheProgramsDeterministicBytes) {
  std::ifstream in(NORV_SOURCE_DIR "/tests/e2e/golden/builtin-deterministic-5.nmea", std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  TSessionOptions classic;
  classic.Profile = TOutputProfile::Classic;
  TSession session(TScenario::Builtin(), classic);
  EXPECT_EQ(Epochs(session, 5), golden.str());
}

TEST_F(Session, TheSameSeedGivesTheSameFaults) {
  norv::test::TempDir dir("session-seed");
  const TScenario scenario = TScenario::FromText(
      "[Files]\nSatellites=builtin\n[Timeline]\n2 = fault flip:0.3 for 10\n"
      "4 = fault drop:GSV count 3\n",
      dir.Path() / "s.ini");
  // Each call builds a fresh session from one scenario: seed 7 twice must reproduce the timeline
  // and random faults byte for byte, and seed 8 must differ somewhere in 12 epochs.
  const auto run = [&](std::uint64_t seed) {
    TSessionOptions options;
    options.Seed = seed;
    options.Faults = {"checksum:0.2", "garbage:0.1"};
    TSession session(scenario, options);
    return Epochs(session, 12);
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(Session, SetChangesTheRunFromTheNextEpoch) {
  TSession session(TScenario::Builtin());
  session.Epoch();
  session.Set("Speed", "20");
  const std::string text = session.Epoch().Text;
  // The built-in speed 12.5 must be gone from RMC and 20 must stand after the longitude's E, with
  // the course unchanged.
  EXPECT_NE(text.find("E,20,84.3,"), std::string::npos) << text;
  EXPECT_EQ(text.find("E,12.5,84.3,"), std::string::npos) << text;
}

TEST_F(Session, SetOrFireBetweenEpochsActsAsATimelineLineAtTheNextEpoch) {
  const char* const actions[] = {"fault nofix for 2", "Speed=20 over 2", "Heading=90", "stop",
                                 "fault drop:GGA count 2"};
  const std::string head = "[Files]\nSatellites=builtin\n[Receiver]\nSpeed=5\n";
  for (const std::string action : actions) {
    SCOPED_TRACE(action);
    TSession timed(TScenario::FromText(head + "[Timeline]\n3 = " + action + "\n", "s.ini"));
    TSession driven(TScenario::FromText(head, "s.ini"));
    const std::string expected = Epochs(timed, 8);
    std::string text = Epochs(driven, 3);
    // Text with '=' is split at its first '=' for Set, so "Speed=20 over 2" gives key Speed and
    // value "20 over 2"; any other text goes whole to Fire.
    const std::size_t eq = action.find('=');
    if (eq == std::string::npos) driven.Fire(action);
    else driven.Set(action.substr(0, eq), action.substr(eq + 1));
    EXPECT_EQ(text + Epochs(driven, 5), expected);
  }
}

TEST_F(Session, ARefusedSetOrFireNamesItsKeyOrAction) {
  const struct {
    const char *key, *value, *action;  // Set(key, value), or Fire(action) when key is null
    const char *named, *says;
  } cases[] = {
      {"Sped", "3", nullptr, "Sped", "unknown key"},
      {"Speed", "fast", nullptr, "Speed", "'fast' is not a value for Speed"},
      {"Speed", "-0.5", nullptr, "Speed", "a negative speed is refused"},
      {"fault nofix", "", nullptr, "fault nofix", "not a scenario key"},
      {"", "5", nullptr, "", "not a scenario key"},
      {"Latitude_Degree", "95", nullptr, "Latitude_Degree", "Latitude Degree must be between"},
      {"Mode", "route", nullptr, "Mode", "cannot change during it"},
      {"Profile", "modern", nullptr, "Profile", "Profile must be classic or nmea4"},
      {nullptr, nullptr, "explode", "explode", "unknown action"},
      {nullptr, nullptr, "goto NOWHERE", "goto NOWHERE", "no waypoint 'NOWHERE'"},
      {nullptr, nullptr, "fault bogus", "bogus", "unknown fault"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key ? c.key : c.action);
    TSession session(TScenario::Builtin());
    try {
      if (c.key) session.Set(c.key, c.value);
      else session.Fire(c.action);
      // Reached only when the call returned instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const EScenarioError& e) {
      // A fault is named by its kind alone ("bogus"), while an unknown action or key is named
      // whole.
      EXPECT_EQ(e.Key(), c.named);
      EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
    }
  }
}

TEST_F(Session, ARateTheClockCannotCarryIsRefused) {
  // Rates from 0.001 to 100 Hz run; zero, negative, NaN, vanishingly small, very large and
  // infinite rates are refused when the session is built.
  const struct {
    double rate;
    bool runs;
  } cases[] = {{0.001, true}, {100, true},  {0, false},    {-1, false}, {std::nan(""), false},
               {1e-300, false}, {1e6, false}, {HUGE_VAL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    TSessionOptions options;
    options.RateHz = c.rate;
    if (c.runs) {
      TSession session(TScenario::Builtin(), options);
      const std::int64_t first = session.Epoch().UnixMs;
      EXPECT_GT(session.Epoch().UnixMs, first);
    } else {
      EXPECT_THROW(TSession(TScenario::Builtin(), options), ESessionError);
    }
  }
}

TEST_F(Session, ATalkerForTheClassicProfileIsRefused) {
  TSessionOptions options;
  options.Talker = "GP";
  options.Profile = TOutputProfile::Classic;
  // The classic profile refuses a talker outright; nmea4 accepts it, and its first sentence then
  // starts with "$GP".
  EXPECT_THROW(TSession(TScenario::Builtin(), options), ESessionError);
  options.Profile = TOutputProfile::Nmea4;
  TSession session(TScenario::Builtin(), options);
  EXPECT_EQ(session.Epoch().Text.substr(0, 3), "$GP");
}

}  // namespace
}  // namespace norv::engine
