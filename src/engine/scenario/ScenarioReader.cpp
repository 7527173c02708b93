// Scenario files: one pass of the library's INI reader, each key read by its row of the table
// (ScenarioKeys.h), then the receiver built once on a scratch simulator and the timeline played
// on it.
#include <map>

#include "motion/MagneticHeading.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/framework/IniParser.h"
#include "norv/framework/Located.h"
#include "norv/framework/SysUtils.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoints.h"
#include "values/PositionCheck.h"
#include "values/ReceiverKeys.h"
#include "values/Refusal.h"
#include "scenario/FileText.h"
#include "scenario/NavigationFileCheck.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioKeys.h"

namespace norv::engine {

namespace fs = std::filesystem;

struct TScenarioAccess {
  static TScenario Make(TScenarioData Data) {
    return TScenario(std::make_shared<const TScenarioData>(std::move(Data)));
  }
  static const TScenarioData& Data(const TScenario& Scenario) { return *Scenario.FData; }
};

namespace {

// A warning at a line of the scenario; strict: the error there instead.
void Warning(const TDiagnostics& warn, bool strict, const std::string& origin, int line,
             const std::string& section, const std::string& key, const std::string& why) {
  if (strict) throw EScenarioError(origin, line, section, key, why);
  if (warn) warn("warning: " + norv::IniPlace(origin, line, section, key) + why);
}

class ScenarioReader {
 public:
  ScenarioReader(const fs::path& file, const TDiagnostics& warn, bool strict)
      : FFile(file), FWarn(warn), FStrict(strict), FEvents(FData.Events) {
    FData.Origin = file.string();
  }

  TScenarioData Read(std::string_view text) {
    norv::TIniHandlers handlers;
    handlers.Section = [this](std::string_view name, int line) { Section(name, line); };
    handlers.Key = [this](std::string_view key, std::string_view value, int line) {
      Key(key, value, line);
    };
    handlers.Refused = [this](int line, std::string_view section, std::string_view key,
                              const std::string& message) {
      throw EScenarioError::Worded(FData.Origin, line, std::string(section), std::string(key),
                                   message);
    };
    handlers.Other = [this](std::string_view other, int line) {
      if (FSection != nullptr && FSection->Name == "Timeline") FEvents.Malformed(FData.Origin, line, other);
    };
    try {
      norv::ParseIniText(text, FData.Origin, handlers);
    } catch (const EScenarioError&) {
      throw;
    } catch (const norv::Exception& e) {  // the text is no INI text
      throw EScenarioError::Worded(FData.Origin, 0, "", "", e.Message());
    }
    if (FData.Motion.mode == MotionMode::Route && !FData.Route)
      throw EScenarioError(FData.Origin, FData.MotionModeLine, "Motion", "Mode",
                           "Mode=route needs a route: name one with Route= in [Files]");
    return std::move(FData);
  }

 private:
  void Section(std::string_view name, int line) {
    FSection = FindSection(name);
    if (FSection == nullptr)
      throw EScenarioError(FData.Origin, line, std::string(name), "",
                           "unknown section (expected " + SectionList() + ")");
  }

  void Key(std::string_view key, std::string_view value, int line) {
    const std::string section(FSection->Name);
    const TScenarioKey* row = FindKey(section, key);
    if (row == nullptr)
      throw EScenarioError(FData.Origin, line, section, std::string(key),
                           "unknown key (expected " + KeyList(section) + ")");
    GivenOnce(*row, section, key, line);
    TKeyLine k{FData, FFile, key, std::string(value), line, FWarn, FStrict, FEvents};
    try {
      row->Read(k);
    } catch (const ERefusal& refused) {
      throw EScenarioError(FData.Origin, line, section, std::string(key), refused.Message());
    }
  }

  // A key given again in its section: the later value is taken, which may not be what was
  // meant. A timeline's lines and events files come as many as there are.
  void GivenOnce(const TScenarioKey& row, const std::string& section, std::string_view key,
                 int line) {
    if (row.Name == kEventLine || (section == "Timeline" && norv::SameText(key, "File"))) return;
    const std::string name = section + "\n" + norv::UpperCase(std::string(key));
    const auto [first, added] = FLines.try_emplace(name, line);
    if (!added)
      Warning(FWarn, FStrict, FData.Origin, line, section, std::string(key),
              "given again (first at line " + std::to_string(first->second) + ")");
  }

  fs::path FFile;
  std::map<std::string, int> FLines;  // the line of each key given, by section and key
  const TDiagnostics& FWarn;
  bool FStrict;
  TScenarioData FData;
  TimelineReader FEvents;
  const TScenarioSection* FSection = nullptr;
};

// A scenario that names no satellites would send nothing: without a satellites file, a sky
// model or a timeline that sets satellites, the moving sky flies at its defaults. True when it
// does.
bool SkyByDefault(TScenarioData& data) {
  if (data.Satellites || data.Sky.named || SetsWhatTheSkyOwns(data.Events)) return false;
  data.Sky.orbits = true;
  return true;
}

// A file loader's refusal names its own file and line; it stands at the [Files] key.
template <class TLoad>
void Loading(const TScenarioData& data, const TScenarioFile& file, TLoad&& load) {
  try {
    load();
  } catch (const norv::Exception& e) {
    throw EScenarioError::Worded(data.Origin, file.Line, "Files", file.Key, e.Message());
  }
}

void LoadFiles(const TScenarioData& data, norv::TNorvGPSSimulator& sim) {
  // Waypoints before the route, so the route's names resolve from its first epoch.
  if (const auto& f = data.Satellites) {
    if (f->Builtin) LoadBuiltinSatellites(sim);
    else Loading(data, *f, [&] { sim.LoadSatellitesFromFile(f->Path); });
  }
  if (const auto& f = data.WayPoints) {
    if (f->Builtin) LoadBuiltinWayPoints(sim);
    else Loading(data, *f, [&] { sim.WayPoints()->LoadFromFile(f->Path); });
  }
  if (const auto& f = data.Route) {
    if (f->Builtin) return LoadBuiltinRoute(sim);
    auto route = std::make_unique<norv::TRoute>("");
    Loading(data, *f, [&] { route->LoadFromFile(f->Path); });
    norv::TRoute* active = route.get();
    sim.Routes()->Add(route.release());
    sim.Routes()->SetActiveRoute(active);
  }
}

// The fields of a position are set one by one, so the whole is checked once all are set, at
// the last line that set a field of the axis off the globe.
void CheckOnGlobe(const TScenarioData& data, const norv::TNorvGPSSimulator& sim) {
  const auto off = ReceiverOffGlobe(sim);
  if (!off) return;
  const TReceiverSetting* last = nullptr;
  for (const TReceiverSetting& s : data.Receiver)
    if (IsPositionKey(*s.Property) && s.Property->Name.rfind(off->Axis, 0) == 0) last = &s;
  throw EScenarioError(data.Origin, last ? last->Line : 0, "Receiver", last ? last->Key : "",
                       off->Why);
}

// The route a scenario makes active, against its waypoints (both files are read by then).
void CheckRoute(const TScenarioData& data, norv::TNorvGPSSimulator& sim, const TDiagnostics& warn,
                bool strict) {
  const norv::TRoute* route = sim.Routes()->ActiveRoute();
  if (!data.Route || route == nullptr) return;
  if (const std::string problem = RouteProblem(*route, *sim.WayPoints()); !problem.empty())
    Warning(warn, strict, data.Origin, data.Route->Line, "Files", data.Route->Key, problem);
}

}  // namespace

const TScenarioData& ScenarioData(const TScenario& Scenario) {
  return TScenarioAccess::Data(Scenario);
}

void BuildReceiver(const TScenarioData& Data, norv::TNorvGPSSimulator& Sim) {
  if (Data.Builtin) {
    LoadBuiltinScenario(Sim);
    return;
  }
  for (const TReceiverSetting& s : Data.Receiver) {
    try {
      SetReceiverValue(Sim, *s.Property, s.Value);
    } catch (const ERefusal& refused) {
      throw EScenarioError(Data.Origin, s.Line, "Receiver", s.Key, refused.Message());
    }
  }
  CheckOnGlobe(Data, Sim);
  // Without a magnetic heading of its own the scenario's goes with its heading; with one, the
  // run keeps it until the heading is set anew.
  if (!Data.Motion.magneticHeadingSet) DeriveMagneticHeading(Sim);
  LoadFiles(Data, Sim);
}

TScenario::TScenario(std::shared_ptr<const TScenarioData> Data) : FData(std::move(Data)) {}

TScenario TScenario::FromText(std::string_view Text, const fs::path& Origin,
                              const TDiagnostics& Diagnostics, bool Strict) {
  TScenarioData data = ScenarioReader(Origin, Diagnostics, Strict).Read(Text);
  const bool skyByDefault = SkyByDefault(data);
  norv::TNorvGPSSimulator scratch;
  BuildReceiver(data, scratch);
  CheckRoute(data, scratch, Diagnostics, Strict);
  CheckTimeline(data.Events, scratch, data.Motion, data.Sky.orbits);
  // Said once the scenario is found sound, so that it never precedes the scenario's error.
  if (skyByDefault && Diagnostics)
    Diagnostics("the scenario names no satellites ([Files] Satellites=) and no sky ([Sky] "
                "Model=): the moving sky flies, Model=orbits at its defaults");
  return TScenarioAccess::Make(std::move(data));
}

TScenario TScenario::Load(const fs::path& File, const TDiagnostics& Diagnostics, bool Strict) {
  std::string text;
  try {
    text = ReadFileText(File, "scenario file");
  } catch (const ERefusal& refused) {
    throw EScenarioError::Worded(File.string(), 0, "", "", refused.Message());
  }
  return FromText(text, File, Diagnostics, Strict);
}

TScenario TScenario::Builtin() {
  TScenarioData data;
  data.Builtin = true;
  data.Motion = {MotionMode::Constant, RouteEnd::Stop};
  return TScenarioAccess::Make(std::move(data));
}

MotionSettings LoadScenario(norv::TNorvGPSSimulator& sim, const std::optional<fs::path>& file,
                            const TDiagnostics& warn, bool strict) {
  const TScenario scenario = file ? TScenario::Load(*file, warn, strict) : TScenario::Builtin();
  BuildReceiver(ScenarioData(scenario), sim);
  return ScenarioData(scenario).Motion;
}

}  // namespace norv::engine
