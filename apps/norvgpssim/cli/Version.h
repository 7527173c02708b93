#pragma once
// The versions the program reports: its own (the project's) and the simulator component's.
#include <string>

namespace norvgpssim {

// TNorvGPSSimulator::Version() as text, always with a decimal point ("2.01", "2.0").
std::string ComponentVersionText();

// The line of --version: "norvgpssim 2.1.0 (component 2.01)".
std::string VersionLine();

}  // namespace norvgpssim
