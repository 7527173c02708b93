#pragma once
// The run's output profile from the scenario and the command line, and whether an epoch of it
// fits a serial line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenario/Profile.h"

namespace norvgpssim {

struct RunOptions;
// The scenario's [Output], then the command line's --profile and --talker over it. Raises
// CliError for a talker given to the classic profile (its talkers are the constellations').
norv::engine::ProfileSettings ChooseProfile(const RunOptions& options,
                                            const norv::engine::ProfileSettings& scenario);

// Empty when EpochBytes at RateHz epochs a wall-clock second fit a line of Baud (ten bits a
// byte: start, eight data bits, stop); else the figures and the smallest standard baud rate
// that fits.
std::string LineShortfall(std::size_t EpochBytes, double RateHz, std::int32_t Baud);

}  // namespace norvgpssim
