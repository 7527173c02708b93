// norvgpssim: a simulated GPS receiver on stdout, a serial port, a pseudo-terminal or TCP.
#include <csignal>
#include <exception>
#include <iostream>

#include "cli/ExitCodes.h"
#include "cli/Options.h"
#include "Runner.h"
#include "SkyPlot.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"

int main(int argc, char** argv) {
  using namespace norvgpssim;
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which a save reports as
  // "File too large" keeping the old file, instead of the signal killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine line = ParseCommandLine(argc, argv, std::cout, std::cerr);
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
