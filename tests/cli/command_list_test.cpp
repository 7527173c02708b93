// The command line's sentence-kind lists.
#include <gtest/gtest.h>

#include <stdexcept>

#include "cli/Options.h"

namespace norvgpssim {
namespace {

TEST(Options, SentenceKindListsMapToTheCommandSet) {
  using norv::TNMEACommands;
  // Both the bare kind and the GP-prefixed form are accepted, in any letter case.
  EXPECT_EQ(ParseCommands("GGA,rmc"), (TNMEACommands{norv::GPGGA, norv::GPRMC}));
  EXPECT_EQ(ParseCommands("GPZDA,gpgll,AAM"),
            (TNMEACommands{norv::GPZDA, norv::GPGLL, norv::GPAAM}));
  EXPECT_TRUE(ParseCommands("all").Contains(norv::AllNMEA));
  // Each of these must be rejected: an empty list, an empty item, an unknown kind, a wrong prefix,
  // and a space in place of a comma.
  for (const char* bad : {"", "GGA,,RMC", "GGAX", "XXGGA", "GGA RMC"})
    EXPECT_THROW(ParseCommands(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace norvgpssim
