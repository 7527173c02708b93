// The timeline's refusals (file, line, key, before the run), the faults' effect on an epoch's
// text and their dependence on the seed, and the events as a run plays them.
#include <gtest/gtest.h>

#include <functional>

#include "norv/engine/Errors.h"
#include "timeline/EventPlayer.h"
#include "faults/Faults.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "scenario/Timeline.h"
#include "TimelineRun.h"
#include "e2e/NmeaText.h"
#include "norv/navigation/Routes.h"
#include "values/ReceiverKeys.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

// Three sentences of one epoch with good checksums.
const std::string kEpoch =
    "$GPGGA,120000.000,5429.666667,N,01016.500000,E,1,12,0.9,14.2,M,39.6,M,,*66\r\n"
    "$GPGSV,1,1,01,03,61,040,45*49\r\n"
    "$GPRMC,120000.000,A,5429.666667,N,01016.500000,E,12.5,84.3,010324,0.6,W,A*17\r\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0, nl; (nl = text.find("\r\n", at)) != std::string::npos; at = nl + 2)
    out.push_back(text.substr(at, nl - at));
  return out;
}

FaultRule Rule(const std::string& text) { return ParseFault(text); }

TEST(Timeline, ABadLineIsRefusedWithItsFileLineAndKey) {
  norv::test::TempDir dir{"timeline"};
  dir.Write("sats.ini", "[3]\nActive=1\nElevation=40\nAzimuth=10\nSNR=40\nType=GPS\n");
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"5 = explode", "explode: unknown action"},
      {"5 = Sped=3", "Sped: unknown key"},
      {"soon = stop", "soon: not a time"},
      {"5 = HDOP=fast", "'fast' is not a value for HDOP"},
      {"5 = PDOP=150 over 5", "PDOP must be between 0 and 99.9"},
      {"5 = Latitude_Degree=95", "Latitude"},
      {"5 = Sat3.SNR=120", "SignalToNoiseRatio"},
      {"5 = Sat999.Active=0", "no satellite 999"},
      {"5 = Latitude_Direction=cpNorth over 3", "only a number can be ramped"},
      {"5 = Model=orbits", "cannot change during it"},
      {"5 = follow NOWHERE", "no route 'NOWHERE'"},
      {"5 = goto", "needs a name"},
      {"5 = fault checksum:2", "fraction"},
      {"5 = fault drop:G5V for 3", "three letters"},
      {"5 = fault stall for -1", "'for SECONDS' or 'count N'"},
      {"5 = UTCDateTime=1", "virtual clock"},
      {"5 = Profile=modern", "Profile must be classic or nmea4"},
  };
  for (const auto& c : cases) {
    const auto file = dir.Write("s.ini", std::string("[Files]\nSatellites=sats.ini\n[Timeline]\n"
                                                     "2 = Speed=1\n") + c.line + "\n");
    try {
      TScenario::Load(file);
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const EScenarioError& e) {
      EXPECT_EQ(e.Line(), 5);
      const std::string m = e.what();
      EXPECT_NE(m.find(file.string() + ":5: [Timeline] "), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << c.line << " -> " << m;
    }
  }
}

TEST(Timeline, ReadsTimesActionsAndAnEventsFile) {
  norv::test::TempDir dir{"timeline"};
  dir.Write("events.txt", "40 = fault drop:GSV count 2\n2024-03-01T12:01:00Z = stop\n");
  const auto file = dir.Write("s.ini", "[Receiver]\nSpeed=3\n[Timeline]\nSeed=9\n"
                                       "10 = Speed=20 over 30\nFile=events.txt\n"
                                       "50 = Sat3.SNR=20\n");
  // File= inserts events.txt's two lines where it stands, and Seed is read as the seed, not an
  // event: ramp, drop, stop and SNR follow in that order, the stop's instant as Unix milliseconds
  // and the drop's place as events.txt:1.
  const Timeline t = ScenarioData(TScenario::Load(file)).Events;
  EXPECT_EQ(t.seed, 9u);
  ASSERT_EQ(t.events.size(), 4u);
  EXPECT_EQ(t.events[0].over, 30);
  EXPECT_EQ(t.events[1].fault.hits, 2u);
  EXPECT_EQ(t.events[1].fault.rule.sentences, std::vector<std::string>{"GSV"});
  EXPECT_EQ(t.events[2].atUnixMs, 1709294460000);
  EXPECT_EQ(t.events[3].satellite, 3);
  EXPECT_NE(t.events[1].place.find("events.txt:1:"), std::string::npos);
}

// Each sentence fault, applied to every sentence: what is left of the epoch.
TEST(Faults, EachSentenceFaultDoesWhatItSays) {
  const struct {
    const char* rule;
    std::function<void(const std::vector<std::string>&)> check;
  } cases[] = {
      {"checksum", [](const auto& l) {
         ASSERT_EQ(l.size(), 3u);
         for (const auto& s : l) EXPECT_FALSE(norv::test::ChecksumValid(s)) << s;
       }},
      {"flip", [](const auto& l) {
         ASSERT_EQ(l.size(), 3u);
         for (std::size_t i = 0; i < 3; ++i) {
           EXPECT_FALSE(norv::test::ChecksumValid(l[i])) << l[i];
           EXPECT_EQ(l[i].size(), Lines(kEpoch)[i].size());
         }
       }},
      {"truncate", [](const auto& l) {
         ASSERT_EQ(l.size(), 3u);
         for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(l[i].size(), Lines(kEpoch)[i].size() - 2);
       }},
      {"drop:GSV,RMC", [](const auto& l) {
         ASSERT_EQ(l.size(), 1u);
         EXPECT_EQ(l[0].substr(0, 6), "$GPGGA");
       }},
      {"garbage", [](const auto& l) {
         ASSERT_EQ(l.size(), 3u);
         for (const auto& s : l) EXPECT_NE(s[0], '$');
       }},
  };
  // Every original checksum is valid, so any invalid one afterwards comes from the fault.
  for (const std::string& s : Lines(kEpoch)) ASSERT_TRUE(norv::test::ChecksumValid(s)) << s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    FaultInjector faults(1);
    // First epoch 0 with no end and no count: the fault hits every epoch.
    faults.Add({Rule(c.rule), 0, {}, {}});
    c.check(Lines(faults.Apply(kEpoch, 0)));
  }
}

TEST(Faults, AFractionIsDrawnFromTheSeed) {
  const auto corrupted = [](std::uint64_t seed) {
    FaultInjector faults(seed);
    faults.Add({Rule("checksum:0.1"), 0, {}, {}});
    std::string pattern;
    // 300 epochs of three sentences give 900 marks, one per sentence, for comparing seeds.
    for (int k = 0; k < 300; ++k)
      for (const auto& s : Lines(faults.Apply(kEpoch, k)))
        pattern += norv::test::ChecksumValid(s) ? '.' : 'x';
    return pattern;
  };
  // Seed 7 twice must mark the same sentences, and seed 8 others.
  const std::string a = corrupted(7);
  EXPECT_EQ(a, corrupted(7));
  EXPECT_NE(a, corrupted(8));
  const auto hits = std::count(a.begin(), a.end(), 'x');
  EXPECT_GT(hits, 60);  // 10 % of 900 sentences, well inside chance
  EXPECT_LT(hits, 120);
}

TEST(Faults, WindowsCountsStallAndDuplicate) {
  FaultInjector faults(1);
  faults.Add({Rule("drop"), 2, 4, {}});          // epochs at 2 and 3
  faults.Add({Rule("stall"), 5, 7, {}});         // 5 and 6 held, sent with 7
  faults.Add({Rule("duplicate"), 8, {}, 1});     // once
  std::vector<std::size_t> sentences;
  for (int t = 0; t < 10; ++t) sentences.push_back(Lines(faults.Apply(kEpoch, t)).size());
  // Drop empties epochs 2 and 3; the stall holds 5 and 6, and epoch 7 sends all three, nine
  // sentences; the duplicate doubles epoch 8 to six, once.
  EXPECT_EQ(sentences, (std::vector<std::size_t>{3, 3, 0, 0, 3, 0, 0, 9, 6, 3}));
}

TEST(Faults, ACountedNofixLastsThatManyEpochs) {
  FaultInjector faults(1);
  faults.Add({Rule("nofix"), 2, {}, 2});
  std::vector<bool> lost;
  // Nofix from 2 with count 2 loses the fix at 2 and 3 only.
  for (int t = 0; t < 6; ++t) lost.push_back(faults.FixLost(t));
  EXPECT_EQ(lost, (std::vector<bool>{false, false, true, true, false, false}));
}

TEST(EventPlayer, RampsTakesTheFixAwayAndJumpsTheClock) {
  test::TimelineRun run("[Receiver]\nSpeed=10\nFixQuality=2\n[Timeline]\n"
                        "0 = Speed=20 over 10\n3 = fault nofix for 2\n6 = fault clock:-2.5\n");
  std::vector<double> speeds;
  std::vector<int> fix;
  for (int t = 0; t <= 10; t += 1) {
    run.Fire(t);
    // HoldFix applies any nofix fault of second t to the simulator's fix quality before it is
    // read.
    run.Player().HoldFix(t, run.Sim(), true);
    speeds.push_back(static_cast<double>(run.Sim().Speed()));
    fix.push_back(run.Sim().FixQuality());
  }
  // Speed=20 over 10 from 10 adds 1 a second: 15 at second 5 and 20 at 10. Nofix for 2 from 3
  // zeroes the fix at 3 and 4, and the clock fault leaves -2500 ms.
  EXPECT_EQ(speeds[5], 15);
  EXPECT_EQ(speeds[10], 20);
  EXPECT_EQ(fix, (std::vector<int>{2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(run.Player().ClockOffsetMs(), -2500);
  EXPECT_NE(run.Player().LastEvent().find("clock"), std::string::npos);
}

TEST(EventPlayer, AValueSetOutrightEndsTheRampOfItsKey) {
  const struct {
    const char *ramp, *set, *key;
    double value;
  } cases[] = {
      {"Speed=20 over 10", "Speed=5", "Speed", 5},
      {"Heading=100 over 10", "Heading=350", "Heading", 350},
      {"Altitude=500 over 10", "Altitude=7", "Altitude", 7},
  };
  // The set arrives at second 3, either as a timeline line or played directly before that second
  // fires; either way the ramp begun at 1 ends, and at second 6 the key still holds the set value.
  for (const bool played : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.set) + (played ? " played" : " in the timeline"));
      test::TimelineRun run(std::string("[Timeline]\n1 = ") + c.ramp + "\n" +
                            (played ? "" : std::string("3 = ") + c.set + "\n"));
      for (int t = 0; t <= 6; ++t) {
        if (played && t == 3) {
          ProfileSettings profile;
          run.Player().Play(ParseAction(c.set), t, run.Sim(), run.Movement(), profile);
        }
        run.Fire(t);
      }
      // The key's property reads the simulator's current value as an Extended.
      const norv::TPropertyInfo& property = *FindReceiverKey(c.key);
      EXPECT_EQ(std::get<norv::Extended>(property.Get(run.Sim())), c.value);
    }
  }
}

// A goto that comes again heads for the same one-waypoint route: one route, not one each time
// (the second used to be refused by the route list and left to leak).
TEST(EventPlayer, AGotoThatComesAgainReusesItsRoute) {
  test::TimelineRun run("[Files]\nWayPoints=wp.ini\n[Timeline]\n"
                        "0 = goto WP1\n1 = stop\n2 = goto WP1\n",
                        {{"wp.ini", "[WP1]\nName=WP1\nLatitude_Degree=54\nLatitude_Direction=N\n"
                                    "Longitude_Degree=10\nLongitude_Direction=E\n"}});
  for (int t = 0; t <= 2; ++t) run.Fire(t);
  norv::TRoutes& routes = *run.Sim().Routes();
  // Two gotos to WP1 leave one route, named "goto WP1", which is active, with the run back in
  // route mode.
  ASSERT_EQ(routes.Count(), 1);
  EXPECT_EQ(routes.ActiveRoute(), routes.GetByName("goto WP1"));
  EXPECT_EQ(run.Movement().Settings().mode, MotionMode::Route);
}

}  // namespace
}  // namespace norv::engine
