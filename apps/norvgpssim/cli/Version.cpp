/*
 * Builds the --version line from the project's build-time version and the simulator component's
 * numeric version, rendered as text.
 */
#include "cli/Version.h"

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/SysUtils.h"

namespace norvgpssim {

std::string ComponentVersionText() {
  const norv::TNorvGPSSimulator sim;
  std::string text = norv::FloatToStr(sim.Version());
  // A whole number would print without a fractional part, so ".0" is appended, turning 2 into
  // "2.0".
  if (text.find(norv::FormatSettings.DecimalSeparator) == std::string::npos) text += ".0";
  return text;
}

std::string VersionLine() {
  // NORVGPSSIM_VERSION: the project's version, set by the build.
  return std::string("norvgpssim ") + NORVGPSSIM_VERSION + " (component " +
         ComponentVersionText() + ")";
}

}  // namespace norvgpssim
