/*
 * Prints each engine warning to stderr, prefixed with the program's name.
 */
#include "cli/Warnings.h"

#include <iostream>

namespace norvgpssim {

void PrintWarning(const std::string& Warning) { std::cerr << "norvgpssim: " << Warning << '\n'; }

}  // namespace norvgpssim
