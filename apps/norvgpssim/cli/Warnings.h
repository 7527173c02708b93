#pragma once
// The engine's warnings as the program prints them.
#include <string>

namespace norvgpssim {

// "norvgpssim: <Warning>" on stderr.
void PrintWarning(const std::string& Warning);

}  // namespace norvgpssim
