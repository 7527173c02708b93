// The receiver-side sentence reader that the sentence tests and the fuzz targets trust.
#include <gtest/gtest.h>

#include "support/NmeaReader.h"

namespace norv::test {
namespace {

// Each case gives the sentence, the ending NmeaFault must find ("" for none) and the reason
// expected, empty when accepted; "*7a" is refused though it differs from the split test's accepted
// "*7A" only in case.
TEST(NmeaReader, TakesAFramedSentenceAndSaysWhyItRefusesAnother) {
  const struct {
    const char* sentence;
    const char* ending;
    const char* fault;
  } cases[] = {
      {"$GPGGA,1,2*55\r\n", "\r\n", ""},
      {"$GPGGA,1,2*55", "", ""},
      {"$BDRMC,,x,*0E\r\n", "\r\n", ""},
      {"$GPGGA,1,2*55", "\r\n", "does not end in CR LF"},
      {"$GPGGA,1,2*54\r\n", "\r\n", "wrong checksum"},
      {"$GPGSV,a,,b*7a\r\n", "\r\n", "wrong checksum"},
      {"GPGGA,1,2*55\r\n", "\r\n", "no '$' or too short"},
      {"$GPgGA,1,2*55\r\n", "\r\n", "bad talker or kind"},
      {"$GPGGAX1,2*55\r\n", "\r\n", "no ',' after the kind"},
      {"$GPGGA,1,2*5\r\n", "\r\n", "no '*' before a two-digit checksum"},
  };
  for (const auto& c : cases) EXPECT_EQ(NmeaFault(c.sentence, c.ending), c.fault) << c.sentence;
}

TEST(NmeaReader, SplitsEveryFieldEmptyOnesIncluded) {
  // Empty fields between commas and after the last comma are kept, so each field stays at its
  // position in the sentence.
  const TNmeaSentence read = NmeaSplit("$GPGSV,a,,b*7A\r\n");
  EXPECT_EQ(read.Talker, "GP");
  EXPECT_EQ(read.Kind, "GSV");
  EXPECT_EQ(read.Fields, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(NmeaSplit("$BDRMC,,x,*0E").Fields, (std::vector<std::string>{"", "x", ""}));
}

}  // namespace
}  // namespace norv::test
