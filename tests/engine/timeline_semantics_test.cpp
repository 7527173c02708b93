// What a run makes of its timeline, epoch by epoch: the order events fire in, ramps against later
// settings, stop and start, the faults' limits, the receiver clock against the calendar and the
// sky, and a stall's bounded backlog.
#include <gtest/gtest.h>

#include <sstream>

#include "TimelineRun.h"
#include "faults/Faults.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"
#include "norv/framework/MessageDialog.h"

namespace norv::engine {
namespace {

// Plays short scenarios and reads single fields from the sentences each epoch emits, or steps a
// TimelineRun second by second, to fix how a timeline acts: the order events fire in, ramps ended
// by later sets, stop and start, position lines checked against the moved receiver, fault windows
// and what they restore, clock faults at the calendar's ends and under the orbit sky, and the cap
// on a stall's backlog. kHead sets speed 1 and fix quality 1, so speed and fix fields start at
// "1".
const std::string kHead = "[Receiver]\nSpeed=1\nFixQuality=1\n[Files]\nSatellites=builtin\n";

// Field N of the first sentence of Kind ("RMC") in Text.
std::string Field(const std::string& text, const std::string& kind, int n) {
  // Matches the kind with its comma anywhere, so the talker is ignored and only the first such
  // sentence counts; with none the result is a marker no expectation equals.
  const std::size_t at = text.find(kind + ",");
  if (at == std::string::npos) return "<no " + kind + ">";
  // The text stops at the '*', so the checksum never joins the last field; field 0 is the bare
  // kind, making RMC's field 7 the speed and GGA's field 6 the fix quality.
  std::istringstream fields(text.substr(at, text.find('*', at) - at));
  std::string field;
  for (int k = 0; k <= n; ++k) std::getline(fields, field, ',');
  return field;
}

class TimelineSemantics : public ::testing::Test {
 protected:
  void SetUp() override { norv::SetMessageDialogHandler([](const std::string&) {}); }

  // Field N of Kind in each of Epochs epochs of a run with this timeline.
  static std::vector<std::string> Fields(const std::string& timeline, const std::string& kind,
                                         int n, int epochs, std::string head = kHead) {
    TSessionOptions o;
    o.Profile = TOutputProfile::Classic;  // the fields below are the classic set's
    TSession session(TScenario::FromText(head + "[Timeline]\n" + timeline, "s.ini"), o);
    std::vector<std::string> out;
    for (int k = 0; k < epochs; ++k) out.push_back(Field(session.Epoch().Text, kind, n));
    return out;
  }
};

using Texts = std::vector<std::string>;

TEST_F(TimelineSemantics, EventsFireByTheirInstantsAndTiesInFileOrder) {
  // The instant two seconds after the start ties with offset 2: of tied events the one later in
  // the file is applied last and wins, giving 8 in the fourth case and 7 in the fifth. Offsets and
  // instants fire by time, not by file order, and the instant far in the future never comes within
  // these seconds.
  const struct {
    const char* timeline;
    Texts speeds;  // at seconds 0 to 6
  } cases[] = {
      {"1 = Speed=5\n2100-01-01T00:00:00Z = Speed=10\n3 = Speed=20\n",
       {"1", "5", "5", "20", "20", "20", "20"}},
      {"6 = Speed=5\n2024-03-01T12:00:02Z = Speed=10\n", {"1", "1", "10", "10", "10", "10", "5"}},
      {"4 = Speed=4\n2 = Speed=2\n", {"1", "1", "2", "2", "4", "4", "4"}},
      {"2 = Speed=7\n2024-03-01T12:00:02Z = Speed=8\n", {"1", "1", "8", "8", "8", "8", "8"}},
      {"2024-03-01T12:00:02Z = Speed=8\n2 = Speed=7\n", {"1", "1", "7", "7", "7", "7", "7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    EXPECT_EQ(Fields(c.timeline, "RMC", 7, 7), c.speeds);
  }
}

TEST_F(TimelineSemantics, ALaterSetEndsARampAndARampShorterThanAnEpochIsASet) {
  // A ramp starts moving the second after it fires: Speed=50 over 100 from 1 adds 0.49 a second,
  // so 1.49 at second 2, until Speed=0 at 3 ends it; Speed=3 over 2 gives 2 then 3. Ramps of 1e-20
  // or 0.5 seconds act as a plain set.
  const struct {
    const char* timeline;
    Texts speeds;  // at seconds 0 to 5
  } cases[] = {
      {"1 = Speed=50 over 100\n3 = Speed=0\n", {"1", "1", "1.49", "0", "0", "0"}},
      {"2 = Speed=20 over 1e-20\n", {"1", "1", "20", "20", "20", "20"}},
      {"2 = Speed=20 over 0.5\n", {"1", "1", "20", "20", "20", "20"}},
      {"2 = Speed=3 over 2\n", {"1", "1", "1", "2", "3", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    EXPECT_EQ(Fields(c.timeline, "RMC", 7, 6), c.speeds);
  }
}

// A stop and a start two seconds later: the vessel stands with speed 0, then goes on exactly as
// an unstopped one two seconds behind; on the route (0.75 nm a second) it stops on its way to
// its second waypoint and resumes towards it.
TEST_F(TimelineSemantics, StartResumesWhatStopInterrupted) {
  const std::string examples = NORV_SOURCE_DIR "/examples/";
  const std::string route = "[Files]\nWayPoints=" + examples + "harbour-waypoints.ini\nRoute=" +
                            examples + "harbour-route-outbound.ini\n[Motion]\nMode=route\n";
  // A start restores the motion mode that stop interrupted and keeps a speed set while stopped
  // (7); from static mode it starts constant motion.
  const struct {
    std::string scenario;
    const char* timeline;
    std::vector<double> speeds;  // at seconds 0 to 6
    MotionMode after;
  } cases[] = {
      {route, "3 = stop\n5 = start\n", {2700, 2700, 2700, 0, 0, 2700, 2700}, MotionMode::Route},
      {"", "3 = stop\n5 = start\n", {2700, 2700, 2700, 0, 0, 2700, 2700}, MotionMode::Constant},
      {route, "3 = stop\n4 = Speed=7\n5 = start\n", {2700, 2700, 2700, 0, 0, 7, 7},
       MotionMode::Route},
      {"[Motion]\nMode=static\n", "3 = start\n", {2700, 2700, 2700, 2700, 2700, 2700, 2700},
       MotionMode::Constant},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline + c.scenario);
    const std::string head = "[Receiver]\nSpeed=2700\nHeading=45\n" + c.scenario;
    // Both runs advance in lockstep; the one without a timeline is the reference the stopped one
    // must trail by two seconds.
    test::TimelineRun stopped(head + "[Timeline]\n" + c.timeline), moving(head);
    std::vector<double> speeds;
    // run == &moving is 0 for the stopped run and 1 for the reference, so each track is indexed by
    // second.
    std::vector<std::pair<long double, long double>> tracks[2];
    for (int t = 0; t <= 12; ++t) {
      for (test::TimelineRun* run : {&stopped, &moving}) {
        // Motion advances one second before that second's events fire, and not before second 0.
        if (t > 0) run->Movement().Advance(1);
        run->Fire(t);
        tracks[run == &moving].emplace_back(run->Sim().GetLatitudeAsDecimalDegrees(),
                                            run->Sim().GetLongitudeAsDecimalDegrees());
      }
      if (t <= 6) speeds.push_back(static_cast<double>(stopped.Sim().Speed()));
      // A stopped vessel keeps its route's steering (AAM) for the start.
      if (t == 4) {
        EXPECT_EQ(stopped.Movement().Steering().has_value(), c.after == MotionMode::Route);
      }
    }
    EXPECT_EQ(speeds, c.speeds);
    EXPECT_EQ(stopped.Movement().Settings().mode, c.after);
    // Only a stop at 3 and a return to 2700 at 6 make the two tracks comparable; the Speed=7 case
    // sails slower and the static case never stops.
    if (c.speeds[6] != 2700 || c.speeds[3] != 0) continue;
    for (int t = 6; t <= 12; ++t) EXPECT_EQ(tracks[0][t], tracks[1][t - 2]) << "second " << t;
  }
}

TEST_F(TimelineSemantics, APositionLineIsCheckedWhereTheMotionHasTakenTheReceiver) {
  // In the first case the receiver sails north at 100 knots, so degree 90 at second 2 would put it
  // past 90 and is refused; in the third, degree 90 with the old 30 minutes would too, yet the
  // minute set in the same second is taken with it.
  const struct {
    const char *receiver, *timeline;
    Texts latitudes;  // GGA's at seconds 0 to 3
    const char* refused;  // in the event log; null: taken
  } cases[] = {
      {"Speed=100\nLatitude_Degree=88\n", "2 = Latitude_Degree=90\n",
       {"8830.000000", "8830.027635", "8830.055270", "8830.082906"}, "refused: latitude 90"},
      {"Speed=0\nLatitude_Degree=54\n",
       "2 = Latitude_Degree=90\n1 = Latitude_Minute=0\n1 = Latitude_Second=0\n",
       {"5430.000000", "5400.000000", "9000.000000", "9000.000000"}, nullptr},
      {"Speed=0\nLatitude_Degree=89\n", "2 = Latitude_Degree=90\n2 = Latitude_Minute=0\n",
       {"8930.000000", "8930.000000", "9000.000000", "9000.000000"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    TSessionOptions o;
    o.Profile = TOutputProfile::Classic;
    const std::string receiver =
        "[Receiver]\nHeading=0\nLatitude_Minute=30\n" + std::string(c.receiver);
    // kHead from "Fix" on drops its [Receiver] line and Speed=1, so the case's own speed and
    // latitude apply while fix quality and satellites stay.
    TSession session(TScenario::FromText(receiver + kHead.substr(kHead.find("Fix")) +
                                             "[Timeline]\n" + c.timeline, "s.ini"), o);
    Texts latitudes;
    std::string log;
    for (int k = 0; k < 4; ++k) {
      const TEpoch epoch = session.Epoch();
      latitudes.push_back(Field(epoch.Text, "GGA", 2));
      for (const std::string& e : epoch.Events) log += e + "\n";
    }
    EXPECT_EQ(latitudes, c.latitudes);
    EXPECT_EQ(log.find("refused") != std::string::npos, c.refused != nullptr) << log;
    if (c.refused) {
      EXPECT_NE(log.find(c.refused), std::string::npos) << log;
    }
  }
}

TEST_F(TimelineSemantics, ARouteSteersAndAHeadingRampYields) {
  const std::string examples = NORV_SOURCE_DIR "/examples/";
  const std::string files = "[Files]\nWayPoints=" + examples + "harbour-waypoints.ini\nRoute=" +
                            examples + "harbour-route-outbound.ini\n";
  // A heading ramp is refused when a route steers from the start; when a goto or follow takes the
  // course later in the run, the ramp is accepted.
  const struct {
    std::string scenario;
    const char* timeline;
    bool refused;
  } cases[] = {
      {files + "[Motion]\nMode=route\n", "2 = Heading=0 over 4\n", true},
      {files, "2 = Heading=0 over 4\n3 = goto SPITBK\n", false},
      {files, "2 = Heading=0 over 4\n3 = stop\n4 = follow OUTBOUND\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    test::TimelineRun run("[Receiver]\nSpeed=20\nHeading=45\n" + c.scenario + "[Timeline]\n" +
                          c.timeline);
    std::string log;
    for (int t = 0; t <= 7; ++t) {
      if (t > 0) run.Movement().Advance(1);
      // The course before this second's events fire; from second 5 on, firing must not move it, so
      // the route alone steers.
      const long double steered = run.Sim().Heading();
      run.Fire(t);
      for (const std::string& e : run.Player().TakeReported()) log += e + "\n";
      // From the route's start on, the sentences' course is the one the route sails.
      if (t >= 5) {
        EXPECT_EQ(run.Sim().Heading(), steered) << "second " << t;
      }
    }
    EXPECT_EQ(log.find("refused: a route or goto steers") != std::string::npos, c.refused) << log;
  }
}

TEST_F(TimelineSemantics, FaultsKeepTheirLimitsAndGiveBackWhatTheUserSet) {
  // Counted faults stop after that many epochs and timed ones after that many seconds, then the
  // user's value returns, including a FixQuality set during the nofix. Clock +5 from second 2
  // shows 7, 8, 9 for count 3 and only 7, 8 for 2 seconds.
  const struct {
    const char *timeline, *kind;
    int field;
    Texts values;  // at seconds 0 to 5
  } cases[] = {
      {"2 = fault nofix count 2\n", "GGA", 6, {"1", "1", "0", "0", "1", "1"}},
      {"1 = fault nofix for 3\n2 = FixQuality=2\n", "GGA", 6, {"1", "0", "0", "0", "2", "2"}},
      {"1 = fault nofix for 3\n2 = FixQuality=0\n", "GGA", 6, {"1", "0", "0", "0", "0", "0"}},
      {"2 = fault clock:+5 count 3\n", "ZDA", 1,
       {"120000.000", "120001.000", "120007.000", "120008.000", "120009.000", "120005.000"}},
      {"2 = fault clock:+5 for 2\n", "ZDA", 1,
       {"120000.000", "120001.000", "120007.000", "120008.000", "120004.000", "120005.000"}},
      {"2 = fault clock:+5\n", "ZDA", 1,
       {"120000.000", "120001.000", "120007.000", "120008.000", "120009.000", "120010.000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    EXPECT_EQ(Fields(c.timeline, c.kind, c.field, 6), c.values);
  }
}

TEST_F(TimelineSemantics, AClockFaultLeavingTheCalendarIsRefusedOrEnded) {
  constexpr std::int64_t kNearEnd = 253402300790000;     // 9999-12-31T23:59:50Z
  constexpr std::int64_t kFirst = -2209161600000;        // 1899-12-30T00:00:00Z
  // Option faults are refused when the session is built, timeline faults with their place s.ini:7,
  // since kHead's five lines and [Timeline] come first. A running fault ends with one note
  // instead: from ten seconds before the end, +5 shows 55 to 59, and at epoch 5 the shifted time
  // would leave the calendar, so the real 23:59:55 returns.
  const struct {
    std::int64_t start;
    const char *option, *timeline;
    const char* refused;  // the error's text; null: runs, the clock fault ended with a warning
  } cases[] = {
      {kNearEnd, "clock:+86400", "", "fault clock:+86400 takes"},
      {kFirst, "clock:-7200", "", "fault clock:-7200 takes"},
      {kNearEnd, nullptr, "3 = fault clock:+86400\n", "s.ini:7: [Timeline] fault clock:+86400"},
      {kFirst, nullptr, "1899-12-30T00:00:00Z = fault clock:-1\n", "s.ini:7: [Timeline]"},
      {kNearEnd, nullptr, "0 = fault clock:+5\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    std::vector<std::string> notes;
    TSessionOptions o;
    o.Profile = TOutputProfile::Classic;
    o.StartUnixMs = c.start;
    if (c.option) o.Faults = {c.option};
    o.Diagnostics = [&](const std::string& note) { notes.push_back(note); };
    const auto scenario = TScenario::FromText(kHead + "[Timeline]\n" + c.timeline, "s.ini");
    if (c.refused) {
      try {
        TSession session(scenario, o);
        ADD_FAILURE() << "accepted";
      } catch (const norv::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("calendar"), std::string::npos) << e.what();
      }
      continue;
    }
    TSession session(scenario, o);
    Texts times;
    for (int k = 0; k < 8; ++k) times.push_back(Field(session.Epoch().Text, "ZDA", 1));
    EXPECT_EQ(times, (Texts{"235955.000", "235956.000", "235957.000", "235958.000", "235959.000",
                            "235955.000", "235956.000", "235957.000"}));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("out of the calendar"), std::string::npos) << notes[0];
  }
}

TEST_F(TimelineSemantics, WithTheMovingSkyAClockFaultMovesTheTimeNotTheSky) {
  const std::string head = kHead + "[Sky]\nModel=orbits\n";
  for (const int n : {1, 2, 3}) {  // a GSV's satellite, elevation and azimuth
    SCOPED_TRACE(n);
    EXPECT_EQ(Fields("1 = fault clock:+3600\n", "GSV", 3 + n, 4, head),
              Fields("", "GSV", 3 + n, 4, head));
  }
  // The hour's shift shows in ZDA's second epoch as 13:00:01, while satellites, elevations and
  // azimuths stay those of the unshifted run.
  EXPECT_EQ(Fields("1 = fault clock:+3600\n", "ZDA", 1, 2, head)[1], "130001.000");
}

TEST(StallBacklog, IsBoundedAndCountsWhatItDrops) {
  const std::string epoch(100000, 'x');
  // Each epoch is 100000 bytes against a 1048576-byte cap: ten fit in 1000000, an eleventh would
  // pass the cap and is dropped whole, and forty drop thirty, 3000000 bytes. Drops add two notes
  // to the single note of a stall without drops.
  const struct {
    int epochs;
    std::size_t held;
    std::uint64_t dropped;
  } cases[] = {
      {10, 1000000, 0},
      {11, 1000000, 100000},
      {40, 1000000, 3000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epochs);
    FaultInjector faults(1);
    faults.Add({ParseFault("stall"), 0, {}, {}});
    // A stall holds each epoch back, so Apply sends nothing while it lasts.
    for (int t = 0; t < c.epochs; ++t) EXPECT_EQ(faults.Apply(epoch, t), "");
    EXPECT_EQ(faults.TakeBacklog().size(), c.held);
    EXPECT_EQ(faults.DroppedBytes(), c.dropped);
    const std::vector<std::string> notes = faults.TakeNotes();
    ASSERT_EQ(notes.size(), c.dropped ? 3u : 1u);
    if (c.dropped) {
      EXPECT_NE(notes[0].find("full (1048576 bytes)"), std::string::npos) << notes[0];
      EXPECT_NE(notes[1].find("dropped " + std::to_string(c.dropped)), std::string::npos)
          << notes[1];
    }
  }
}

}  // namespace
}  // namespace norv::engine
