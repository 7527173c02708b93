/*
 * The one table of scenario keys and sections, and the lookups over it. Each key row pairs a
 * section and name with the template's default, a one-line description, a parser that records one
 * line into TScenarioData, and, for a few keys, a changer that applies a value to a running
 * simulator. A reader finds a row with FindKey, calls its Read with a TKeyLine, and turns an
 * ERefusal into an error at that line. The rows named "*" and "T" stand for every published
 * receiver property and every timeline line. The parsers only record values; receiver values meet
 * their setters later, in BuildReceiver.
 */
#include "scenario/ScenarioKeys.h"

#include <array>
#include <optional>
#include <sstream>
#include <vector>

#include "norv/core/PublishedProperties.h"
#include "norv/engine/Errors.h"
#include "norv/framework/Located.h"
#include "norv/framework/SysUtils.h"
#include "norv/nmea/Nmea4Steering.h"
#include "values/Numbers.h"
#include "values/ReceiverKeys.h"
#include "values/Refusal.h"
#include "scenario/FileText.h"
#include "scenario/NavigationFileCheck.h"
#include "scenario/RepeatedKeys.h"
#include "scenario/SatelliteFileCheck.h"

namespace norv::engine {

namespace fs = std::filesystem;

namespace {

// Single quotes around norv::Excerpt of the text, for the refusal messages below.
std::string Quoted(std::string_view text) { return "'" + norv::Excerpt(text) + "'"; }

// [Receiver]: a published property, through its own parser; its setter checks the value when
// the receiver is built.
void ReadReceiver(TKeyLine& k) {
  const norv::TPropertyInfo* property = FindReceiverKey(std::string(k.Key));
  if (property == nullptr) throw ERefusal("unknown property of TNorvGPSSimulator");
  // Clock keys are warned about and dropped, never stored, so Data.Receiver holds none of them;
  // with no Warn sink they vanish silently.
  if (IsClockKey(*property)) {
    if (k.Warn)
      k.Warn(norv::IniPlace(k.File.string(), k.Line, "Receiver", k.Key) +
             "ignored: the run's virtual clock sets the time (see --start-time)");
    return;
  }
  // ReceiverValue parses the text by the property's own type now. The key as written and the line
  // are kept so that BuildReceiver can place a setter's refusal at this line.
  k.Data.Receiver.push_back({property, ReceiverValue(*property, k.Value), std::string(k.Key), k.Line});
  // This flag stops BuildReceiver from deriving the magnetic heading from the heading.
  if (property->Name == "Magnetic_Heading") k.Data.Motion.magneticHeadingSet = true;
}

void ChangeReceiver(TLiveState& run, std::string_view key, const std::string& value) {
  // Expects a name FindReceiverKey knows, which FindAnyKey checks before it returns this row.
  SetReceiverKey(run.Sim, *FindReceiverKey(std::string(key)), value);
}

// [Files]: a file beside the scenario (it must exist), or the built-in scenario's part.
TScenarioFile Referenced(const TKeyLine& k) {
  // The comparison is upper-case, so "builtin" in any letter case picks the built-in part and
  // leaves Path empty.
  TScenarioFile f{std::string(k.Key), {}, norv::UpperCase(k.Value) == "BUILTIN", k.Line};
  if (f.Builtin) return f;
  const fs::path named = k.Value;
  // A relative name is joined to the scenario's folder: "sats.ini" in "/x/run.ini" becomes
  // "/x/sats.ini".
  f.Path = named.is_absolute() ? named : k.File.parent_path() / named;
  // An empty value is checked as the empty path, so the refusal does not point at the scenario's
  // folder.
  if (const std::string why = UnreadableFile(named.empty() ? named : f.Path, "file"); !why.empty())
    throw ERefusal(why);
  return f;
}

// Each warning about a file the scenario names, once; strict: an error after them.
void Warned(const TKeyLine& k, const fs::path& file, const std::vector<std::string>& warnings) {
  if (k.Warn)
    for (const std::string& w : warnings) k.Warn("warning: " + w);
  // Every warning is sent before strict mode turns them into one error, which counts them and
  // stands at the named file rather than at a scenario line.
  if (k.Strict && !warnings.empty())
    throw EScenarioError::Worded(file.string(), 0, "", "",
                                 "strict: " + std::to_string(warnings.size()) +
                                     " warning(s) in " + file.string());
}

// What a library file's loader takes quietly (Check's findings and keys given twice), each
// warned about once.
void ReadLibraryFile(TKeyLine& k, std::optional<TScenarioFile>& slot,
                     std::vector<std::string> (*Check)(const fs::path&)) {
  slot = Referenced(k);
  if (slot->Builtin) return;
  // The route has no checker (Check is null), so for it only keys given twice are warned about.
  std::vector<std::string> warnings = Check ? Check(slot->Path) : std::vector<std::string>{};
  for (std::string& w : RepeatedKeys(slot->Path)) warnings.push_back(std::move(w));
  Warned(k, slot->Path, warnings);
}

// Satellites: unknown keys and unreadable values; waypoints: a position off the globe, as the
// component's setters check each field alone.
void ReadSatellites(TKeyLine& k) { ReadLibraryFile(k, k.Data.Satellites, CheckSatelliteFile); }
void ReadWayPoints(TKeyLine& k) { ReadLibraryFile(k, k.Data.WayPoints, CheckWayPointFile); }
void ReadRoute(TKeyLine& k) { ReadLibraryFile(k, k.Data.Route, nullptr); }

void ReadMode(TKeyLine& k) {
  if (!ParseMotionMode(k.Value, k.Data.Motion.mode))
    throw ERefusal("Mode must be static, constant or route, not " + Quoted(k.Value));
  // Read checks Mode=route against Route= only after every key is read, and uses this line to
  // place that error.
  k.Data.MotionModeLine = k.Line;
}

void ReadRouteEnd(TKeyLine& k) {
  if (!ParseRouteEnd(k.Value, k.Data.Motion.routeEnd))
    throw ERefusal("RouteEnd must be stop or repeat, not " + Quoted(k.Value));
}

// Nautical miles, within what the 4.11 AAM's radius field carries (GetNMEA4 refuses others).
void ReadArrivalRadius(TKeyLine& k) {
  norv::Extended radius = 0;
  // A value that fails to parse and one outside the AAM field's range get the same refusal.
  if (!norv::TryStrToFloat(k.Value, radius) || !norv::IsArrivalRadiusNm(radius))
    throw ERefusal("ArrivalRadius must be a number of nautical miles from 0.01 to 9999999.99, not " +
                   Quoted(k.Value));
  k.Data.Motion.arrivalRadiusNm = radius;
}

void SetProfile(ProfileSettings& out, const std::string& value) {
  const auto profile = ParseProfile(value);
  if (!profile) throw ERefusal("Profile must be classic or nmea4, not " + Quoted(value));
  out.profile = *profile;
}

void SetTalker(ProfileSettings& out, const std::string& value) {
  if (!IsTalker(value)) throw ERefusal("Talker must be two capital letters, not " + Quoted(value));
  out.talker = value;
}

void ReadProfile(TKeyLine& k) {
  SetProfile(k.Data.Output, k.Value);
  // Only Profile marks the output as named; a Talker line alone leaves named unset.
  k.Data.Output.named = true;
}
void ReadTalker(TKeyLine& k) { SetTalker(k.Data.Output, k.Value); }
// The run-time changers reuse the same checks on the live profile, so a timeline line gets the
// same refusal as the file does.
void ChangeProfile(TLiveState& run, std::string_view, const std::string& value) {
  SetProfile(run.Profile, value);
}
void ChangeTalker(TLiveState& run, std::string_view, const std::string& value) {
  SetTalker(run.Profile, value);
}

void ReadModel(TKeyLine& k) {
  // The value is trimmed and upper-cased, so " Orbits " is accepted.
  const std::string name = norv::UpperCase(std::string(norv::Trim(k.Value)));
  if (name != "FIXED" && name != "ORBITS")
    throw ERefusal("Model must be fixed or orbits, not " + Quoted(k.Value));
  k.Data.Sky.orbits = name == "ORBITS";
  // named marks the sky as chosen, so SkyByDefault will not turn orbits on by itself.
  k.Data.Sky.named = true;
}

void ReadElevationMask(TKeyLine& k) {
  norv::Extended value = 0;
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (!norv::TryStrToFloat(k.Value, value) || !(value >= 0 && value <= 90))
    throw ERefusal("ElevationMask must be between 0 and 90 degrees, not " + Quoted(k.Value));
  k.Data.Sky.sky.ElevationMaskDeg = static_cast<double>(value);
}

void ReadSystems(TKeyLine& k) {
  // The listed systems replace the defaults entirely; naming one twice is harmless.
  std::array<bool, 3> systems{false, false, false};
  std::stringstream in(k.Value);
  // An empty item is refused: "GPS,,GLONASS" yields '' and fails as an unknown system. An empty
  // value yields no items at all and fails the check below.
  for (std::string item; std::getline(in, item, ',');) {
    const std::string name = norv::UpperCase(std::string(norv::Trim(item)));
    if (name == "GPS") systems[norv::GpsSatellite] = true;
    else if (name == "GLONASS") systems[norv::GlonassSatellite] = true;
    else if (name == "BEIDOU") systems[norv::BeidouSatellite] = true;
    else throw ERefusal("unknown system " + Quoted(item) + " (expected GPS, GLONASS, BeiDou)");
  }
  if (!systems[0] && !systems[1] && !systems[2]) throw ERefusal("Systems needs at least one system");
  k.Data.Sky.sky.Systems = systems;
}

void ReadSkySeed(TKeyLine& k) { k.Data.Sky.sky.Seed = ReadSeed(k.Value); }

// Timeline keys pass to the TimelineReader with the file and line; its own checks word any
// refusal.
void ReadTimelineSeed(TKeyLine& k) { k.Events.Seed(k.File.string(), k.Line, k.Value); }
void ReadEventsFile(TKeyLine& k) { k.Events.EventsFile(k.File, k.Line, k.Value); }
void ReadEvent(TKeyLine& k) { k.Events.Event(k.File.string(), k.Line, k.Key, k.Value); }

// The template writes these lines under each section header. This order is the order SectionList
// lists and FindAnyKey searches.
constexpr std::array<TScenarioSection, 6> kSections{{
    {"Receiver", "; The receiver's published properties: position, motion, DOPs and the sentences sent.\n"},
    {"Files",
     "; Files in the library's formats, relative to this file (see examples/), or \"builtin\" for the\n"
     "; built-in scenario's part. A route names waypoints of the WayPoints file.\n"},
    {"Motion",
     "; Mode=static (stays put), constant (speed and heading) or route (follows the route);\n"
     "; RouteEnd=stop or repeat, for route mode; ArrivalRadius in nautical miles, the arrival circle\n"
     "; around each waypoint that the nmea4 profile's AAM reports.\n"},
    {"Output",
     "; Profile=classic (the component's own sentences) or nmea4 (NMEA 0183 4.11, one fix per\n"
     "; epoch); left out, norvgpssim sends nmea4. Talker=GN, the nmea4 fix sentences' talker.\n"},
    {"Sky",
     "; Model=fixed (the satellites above stay as set) or orbits (satellites on their nominal\n"
     "; orbits); for orbits: ElevationMask in degrees, Systems, and Seed=<n> for repeatable SNRs.\n"},
    {"Timeline",
     "; Lines \"T = action\", T in seconds from the start or an ISO 8601 UTC instant, any order: a\n"
     "; [Receiver] key (10 = Speed=20, or ramped: 10 = Speed=20 over 30), stop, start, follow ROUTE,\n"
     "; goto WAYPOINT, or a fault for a window or a count (20 = fault nofix for 30). Seed=N makes the\n"
     "; faults' random choices repeatable; File=events.txt reads more lines from a file. None here.\n"},
}};

// Only the Receiver, Profile and Talker rows carry a changer. Every other key fixes what the run
// builds at its start.
constexpr std::array<TScenarioKey, 16> kKeys{{
    {"Receiver", kAnyProperty, "", "a published property of the component, set through its setter",
     ReadReceiver, ChangeReceiver},
    {"Files", "Satellites", "builtin", "the satellites file", ReadSatellites, nullptr},
    {"Files", "WayPoints", "builtin", "the waypoints file", ReadWayPoints, nullptr},
    {"Files", "Route", "builtin", "the route file; its route becomes the active one", ReadRoute,
     nullptr},
    {"Motion", "Mode", "constant", "static, constant (speed and heading) or route", ReadMode,
     nullptr},
    {"Motion", "RouteEnd", "stop", "at the route's last waypoint: stop or repeat", ReadRouteEnd,
     nullptr},
    {"Motion", "ArrivalRadius", "0.1", "the arrival circle around each waypoint, nautical miles",
     ReadArrivalRadius, nullptr},
    {"Output", "Profile", "",
     "classic (the component's sentences) or nmea4 (NMEA 0183 4.11); left out: nmea4",
     ReadProfile, ChangeProfile},
    {"Output", "Talker", "GN", "the nmea4 fix sentences' talker, two capital letters", ReadTalker,
     ChangeTalker},
    {"Sky", "Model", "fixed", "fixed (satellites as set) or orbits (nominal orbits)", ReadModel,
     nullptr},
    {"Sky", "ElevationMask", "5", "orbits: the lowest elevation in use, degrees", ReadElevationMask,
     nullptr},
    {"Sky", "Systems", "GPS,GLONASS,BeiDou", "orbits: the systems flown", ReadSystems, nullptr},
    {"Sky", "Seed", "", "orbits: a whole number for a repeatable jitter of the SNRs", ReadSkySeed,
     nullptr},
    {"Timeline", "Seed", "", "a whole number for repeatable random choices of the faults",
     ReadTimelineSeed, nullptr},
    {"Timeline", "File", "", "an events file of more lines (T = action, Seed=)", ReadEventsFile,
     nullptr},
    {"Timeline", kEventLine, "",
     "seconds or an ISO 8601 instant = a [Receiver] or [Output] key, stop, start, follow, goto, fault",
     ReadEvent, nullptr},
}};

}  // namespace

std::span<const TScenarioSection> ScenarioSections() { return kSections; }
std::span<const TScenarioKey> ScenarioKeys() { return kKeys; }

const TScenarioSection* FindSection(std::string_view Name) {
  for (const TScenarioSection& s : kSections)
    if (norv::SameText(s.Name, Name)) return &s;
  return nullptr;
}

const TScenarioKey* FindKey(std::string_view Section, std::string_view Name) {
  // An exact name match returns at once, whatever the row order. A wildcard row of the section is
  // kept as the fallback, so Timeline's Seed and File are never read as event lines.
  const TScenarioKey* any = nullptr;
  for (const TScenarioKey& k : ScenarioKeys()) {
    if (!norv::SameText(k.Section, Section)) continue;
    if (norv::SameText(k.Name, Name)) return &k;
    // In a section without a wildcard, such as Files or Motion, an unknown name ends with nullptr.
    if (k.Name == kEventLine || k.Name == kAnyProperty) any = &k;
  }
  return any;
}

const TScenarioKey* FindAnyKey(std::string_view Name) {
  // Sections are searched in table order, and the first acceptable row wins. Event lines and both
  // Seed rows are passed over. The receiver wildcard counts only when the name is a published
  // property, so a property name is matched to Receiver before later sections are searched.
  for (const TScenarioSection& s : kSections)
    if (const TScenarioKey* k = FindKey(s.Name, Name);
        k != nullptr && k->Name != kEventLine && !norv::SameText(k->Name, "Seed") &&
        (k->Name != kAnyProperty || FindReceiverKey(std::string(Name)) != nullptr))
      return k;
  return nullptr;
}

std::string SectionList() {
  std::string list;
  // "[" opens the first name and ", [" each later one, giving "[Receiver], [Files], ...".
  for (const TScenarioSection& s : kSections) list += (list.empty() ? "[" : ", [") + std::string(s.Name) + "]";
  return list;
}

std::string KeyList(std::string_view Section) {
  std::string list;
  // The section is compared case-sensitively, unlike FindKey, so callers pass the table's own
  // spelling. A wildcard row lists as "*" or "T".
  for (const TScenarioKey& k : ScenarioKeys())
    if (k.Section == Section) list += (list.empty() ? "" : ", ") + std::string(k.Name);
  return list;
}

}  // namespace norv::engine
