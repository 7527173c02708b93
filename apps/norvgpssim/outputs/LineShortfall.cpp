/*
 * Checks whether a serial line's baud rate can carry every epoch at the chosen rate. When it
 * cannot, it builds an explanation naming the smallest standard baud rate that would.
 */
#include "outputs/LineShortfall.h"

#include <array>
#include <cmath>
#include <sstream>


namespace norvgpssim {

namespace {

constexpr double kBitsPerByte = 10;
constexpr std::array<std::int32_t, 10> kStandardBauds{4800,   9600,   19200,  38400,  57600,
                                                      115200, 230400, 460800, 921600, 1000000};

}  // namespace

std::string LineShortfall(std::size_t EpochBytes, double RateHz, std::int32_t Baud) {
  // Bits a second the epochs need, counting ten bits a byte: 200 bytes at 2 Hz need 200*10*2 =
  // 4000, which 4800 baud carries, so no message is returned.
  const double needed = static_cast<double>(EpochBytes) * kBitsPerByte * RateHz;
  if (needed <= Baud) return {};
  std::ostringstream text;
  text << "an epoch is " << EpochBytes << " bytes; at " << RateHz
       << (RateHz == 1 ? " epoch" : " epochs") << " a second that is "
       << std::ceil(needed) << " baud, but " << Baud << " baud carries "
       << std::floor(Baud / kBitsPerByte / RateHz) << " bytes an epoch: ";
  // The list is ascending, so the first rate that fits is the smallest.
  for (std::int32_t b : kStandardBauds)
    if (b >= needed) return text.str() + "use --baud " + std::to_string(b) + " or more";
  return text.str() + "no standard baud rate fits; lower --rate or choose fewer --commands";
}

}  // namespace norvgpssim
