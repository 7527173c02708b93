// Scenario files: one pass of the library's INI reader, each key read by its row of the table
// (ScenarioKeys.h), then the receiver built once on a scratch simulator and the timeline played
// on it.
#include <fstream>

#include "motion/MagneticHeading.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/framework/IniParser.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoints.h"
#include "values/ReceiverKeys.h"
#include "values/Refusal.h"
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
    TKeyLine k{FData, FFile, key, std::string(value), line, FWarn, FStrict, FEvents};
    try {
      row->Read(k);
    } catch (const ERefusal& refused) {
      throw EScenarioError(FData.Origin, line, section, std::string(key), refused.Message());
    }
  }

  fs::path FFile;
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
  CheckTimeline(data.Events, scratch, data.Motion, data.Sky.orbits);
  // Said once the scenario is found sound, so that it never precedes the scenario's error.
  if (skyByDefault && Diagnostics)
    Diagnostics("the scenario names no satellites ([Files] Satellites=) and no sky ([Sky] "
                "Model=): the moving sky flies, Model=orbits at its defaults");
  return TScenarioAccess::Make(std::move(data));
}

TScenario TScenario::Load(const fs::path& File, const TDiagnostics& Diagnostics, bool Strict) {
  std::error_code ec;
  std::ifstream in(File, std::ios::binary);
  if (!fs::is_regular_file(File, ec) || !in)
    throw EScenarioError::Worded(File.string(), 0, "", "", File.string() + ": no such scenario file");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
