/*
 * Renders a sky plot to a file or to stdout. It loads the given scenario or the built-in one into
 * a simulator, and moves the sky to the chosen time when the scenario models orbits. It then draws
 * onto a Cairo canvas of side 2 * (radius + margin) + 1 and saves it. For "-", the image is saved
 * in a new temporary directory, copied to stdout, and the directory is removed. Failures leave as
 * CliError: a usage code for tracks without orbits, an output code for directory, save or copy
 * errors.
 */
#include "SkyPlot.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iostream>

#include "cli/ExitCodes.h"
#include "pacing/Pacing.h"
#include "SkyImage.h"
#include "SkyLabels.h"
#include "cli/Warnings.h"
#include "clock/TimeText.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "sky/MovingSky.h"
#include "norv/framework/CairoCanvas.h"
#include "norv/framework/SysUtils.h"

namespace norvgpssim {

namespace {

// A new directory only this user can enter, for the image on its way to stdout.
std::filesystem::path PrivateDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so the name must be a writable string.
  std::string name = (std::filesystem::temp_directory_path() / "norvgpssim-sky-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr)
    throw CliError(kExitOutput, "sky plot: cannot create a temporary directory");
  return name;
}

// "-o -": the image goes to stdout by way of a temporary file (the canvas writes files).
void CopyToStdout(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Streaming the file's buffer copies all of it. A file that fails to open leaves the stream
  // failed, which the check below reports.
  std::cout << in.rdbuf();
  std::cout.flush();
  if (!in || !std::cout) throw CliError(kExitOutput, "sky plot: cannot write the image to stdout");
}

}  // namespace

int DrawSkyPlot(const SkyPlotOptions& options) {
  norv::TNorvGPSSimulator sim;
  const auto scenario = options.scenario ? norv::engine::TScenario::Load(*options.scenario, PrintWarning)
                                         : norv::engine::TScenario::Builtin();
  norv::engine::BuildReceiver(norv::engine::ScenarioData(scenario), sim);
  const norv::engine::SkySettings& sky = norv::engine::ScenarioData(scenario).Sky;
  // This check runs before the canvas exists, so a usage error writes no file.
  if (options.trackHours && !sky.orbits)
    throw CliError(kExitUsage, "--tracks needs a moving sky: [Sky] Model=orbits in the scenario");
  // Without a given time, the plot shows the next whole second of the system clock.
  const norv::TDateTime at = norv::engine::UnixMsToDateTime(options.atUnixMs.value_or(NextWholeSecond().unixMs));
  if (sky.orbits) norv::engine::MovingSky(sim, sky.sky).Apply(at, norv::engine::OutputProfile::Classic);  // DOPs unused
  // The extension is compared case-insensitively; any other extension, including none, gives a
  // PNG.
  const bool svg = norv::UpperCase(options.output.extension().string()) == ".SVG";
  const bool toStdout = options.output == "-";
  const std::filesystem::path file = toStdout ? PrivateDir() / "sky.png" : options.output;
  // This side matches the image size that SkyLabels assumes for its legends.
  const std::int32_t size = 2 * (options.radius + StyleFor(options.radius).margin) + 1;
  try {
    norv::CairoCanvas image(file, svg ? norv::ifSVG : norv::ifPNG, size, size,
                            {"DejaVu Sans", 10, norv::clBlack});
    std::vector<SkyTrack> tracks;
    if (options.trackHours)
      tracks = SkyTracks(options.radius, sky.sky, norv::engine::ReceiverPlace(sim), at, *options.trackHours);
    DrawSkyImage(image, sim, options.radius, tracks);
    image.Save();
  } catch (const norv::Exception& e) {
    // The message names the file already ("Cannot save sky.png: Permission denied").
    std::string why = e.Message();
    // The first letter is lowered so the message reads on after "sky plot: ".
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    throw CliError(kExitOutput, "sky plot: " + why);
  }
  if (toStdout) {
    // The destructor also runs when CopyToStdout throws, so the temporary directory is removed
    // either way.
    struct Remove {
      std::filesystem::path dir;
      ~Remove() { std::error_code ec; std::filesystem::remove_all(dir, ec); }
    } remove{file.parent_path()};
    CopyToStdout(file);
  }
  // The summary goes to stderr so that stdout carries only the image when it is the output.
  std::cerr << "norvgpssim: sky plot of " << sim.GetActiveSatellitesCount() << " satellites written to "
            << (toStdout ? std::string("stdout") : options.output.string()) << '\n';
  return kExitOk;
}

}  // namespace norvgpssim
