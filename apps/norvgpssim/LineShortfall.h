#pragma once
// Whether an epoch fits a serial line.
#include <cstddef>
#include <cstdint>
#include <string>

namespace norvgpssim {

// Empty when EpochBytes at RateHz epochs a wall-clock second fit a line of Baud (ten bits a
// byte: start, eight data bits, stop); else the figures and the smallest standard baud rate
// that fits.
std::string LineShortfall(std::size_t EpochBytes, double RateHz, std::int32_t Baud);

}  // namespace norvgpssim
