// norvgpssim: a simulated GPS receiver on stdout, a serial port, a pseudo-terminal or TCP.
#include <exception>
#include <iostream>

#include "cli/ExitCodes.h"
#include "cli/Options.h"
#include "Runner.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "process/Signals.h"
#include "process/StandardDescriptors.h"
#include "skyplot/SkyPlot.h"

namespace {

// True when the command's result goes to stdout (sentences, a template, a sky plot to '-').
bool WritesToStdout(const norvgpssim::CommandLine& line) {
  using norvgpssim::Command;
  return (line.command == Command::Run && line.run.toStdout) || line.command == Command::Template ||
         line.command == Command::Keys ||
         (line.command == Command::SkyPlot && line.skyplot.output == "-");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace norvgpssim;
  const ClosedStandardDescriptors closed = FillClosedStandardDescriptors();
  // A save past a file-size limit then reports "File too large" and keeps the old file.
  IgnoreFileSizeSignal();
  const CommandLine line = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (closed.out && WritesToStdout(line)) {
    std::cerr << "norvgpssim: stdout: closed, so there is nowhere to write to (give it a file, a "
                 "pipe or /dev/null)\n";
    return kExitOutput;
  }
  try {
    switch (line.command) {
      case Command::Exit: return line.exitCode;
      case Command::Run: return RunSimulator(line.run);
      case Command::SkyPlot: return DrawSkyPlot(line.skyplot);
      case Command::Template: std::cout << norv::engine::TScenario::Template(); return kExitOk;
      case Command::Keys: std::cout << norv::engine::TScenario::KeyTable(); return kExitOk;
    }
  } catch (const norv::engine::EScenarioError& e) {
    std::cerr << "norvgpssim: " << e.Message() << '\n';
    return kExitScenario;
  } catch (const norv::engine::ESessionError& e) {
    std::cerr << "norvgpssim: " << e.Message() << '\n';
    return kExitUsage;
  } catch (const CliError& e) {
    std::cerr << "norvgpssim: " << e.what() << '\n';
    return e.Code();
  } catch (const std::exception& e) {
    std::cerr << "norvgpssim: internal error: " << e.what() << '\n';
    return kExitInternal;
  }
  return kExitInternal;
}
