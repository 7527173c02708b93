// The INI text reader's optional handlers: keys before any header, and lines it passes over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "norv/framework/Exception.h"
#include "norv/framework/IniParser.h"

namespace norv {
namespace {

// Every call, as "<kind>:<line>:<text>".
std::vector<std::string> Calls(std::string_view text, bool leading) {
  // Every handler call is recorded in order, so a test compares the whole sequence with its line
  // numbers; LeadingKey is set only when leading is true.
  std::vector<std::string> calls;
  TIniHandlers h;
  h.Section = [&](std::string_view name, int line) {
    calls.push_back("section:" + std::to_string(line) + ":" + std::string(name));
  };
  h.Key = [&](std::string_view key, std::string_view value, int line) {
    calls.push_back("key:" + std::to_string(line) + ":" + std::string(key) + "=" + std::string(value));
  };
  h.Other = [&](std::string_view other, int line) {
    calls.push_back("other:" + std::to_string(line) + ":" + std::string(other));
  };
  if (leading)
    h.LeadingKey = [&](std::string_view key, std::string_view value, int line) {
      calls.push_back("leading:" + std::to_string(line) + ":" + std::string(key) + "=" + std::string(value));
    };
  ParseIniText(text, "t.ini", h);
  return calls;
}

TEST(IniParser, LeadingKeysAndPassedOverLinesReachTheirHandlers) {
  EXPECT_EQ(Calls("\xEF\xBB\xBF" "1 = stop\nno equals\n; note\n=x\n[S]\nk = v\n", true),
            (std::vector<std::string>{"leading:1:1=stop", "other:2:no equals", "other:4:=x",
                                      "section:5:S", "key:6:k=v"}));
  // With no LeadingKey handler, a key before any header is an error rather than a key of no
  // section.
  EXPECT_THROW(Calls("1 = stop\n", false), Exception);
}

}  // namespace
}  // namespace norv
