// The output profile's options and the start-up check of a serial line's room.
#include <gtest/gtest.h>

#include "cli/ExitCodes.h"
#include "cli/Options.h"
#include "outputs/LineShortfall.h"
#include "cli/ParseArgs.h"

namespace norvgpssim {
namespace {

using norv::engine::OutputProfile;


// --profile NMEA4 is read as OutputProfile::Nmea4. With no options, no profile is set at all.
TEST(ProfileOptions, ProfileAndTalkerAreRead) {
  const CommandLine c = ParseArgs({"--profile", "NMEA4", "--talker", "GP"});
  ASSERT_EQ(c.command, Command::Run);
  EXPECT_EQ(c.run.profile, OutputProfile::Nmea4);
  EXPECT_EQ(c.run.talker, "GP");
  EXPECT_FALSE(ParseArgs({}).run.profile.has_value());
}

// A talker must be two capital letters, so lowercase, three letters and a digit are refused. Each
// refusal exits with 64 and quotes the bad value.
TEST(ProfileOptions, BadValuesAreUsageErrors) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--profile", "modern"}, {"--talker", "gn"}, {"--talker", "GNX"}, {"--talker", "G1"}}) {
    std::string err;
    const CommandLine c = ParseArgs(args, &err);
    EXPECT_EQ(c.command, Command::Exit) << args[1];
    EXPECT_EQ(c.exitCode, 64) << args[1];
    EXPECT_NE(err.find(args[1]), std::string::npos) << err;
  }
}

// At ten bits a byte, 4800 baud carries 480 bytes a second. 1900 bytes at 1 Hz needs 1900, and
// 19200 gives 1920. At 10 Hz it needs 19000, which is beyond 115200's 11520 but within 230400's
// 23040. At 100 Hz it needs 190000, and no standard rate reaches that.
TEST(LineShortfall, NamesTheSmallestStandardBaudThatFits) {
  const struct {
    std::size_t bytes;
    double rate;
    std::int32_t baud;
    std::string says;  // empty: it fits
  } cases[] = {
      {480, 1, 4800, ""},                  // exactly the line's 480 bytes a second
      {481, 1, 4800, "--baud 9600"},
      {1900, 1, 4800, "--baud 19200"},     // the classic epoch of three constellations
      {1900, 10, 115200, "--baud 230400"},
      {481, 1, 4800, "at 1 epoch a second"},
      {1900, 10, 115200, "at 10 epochs a second"},
      {1900, 100, 921600, "no standard baud rate fits"},
  };
  for (const auto& c : cases) {
    const std::string text = LineShortfall(c.bytes, c.rate, c.baud);
    // An empty expectation means the load fits and no message is given. Any other message must
    // also name the epoch's byte count.
    if (c.says.empty()) {
      EXPECT_EQ(text, "") << c.bytes;
    } else {
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(c.bytes) + " bytes"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace norvgpssim
