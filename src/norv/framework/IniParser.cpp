// The INI text reader behind TIniFile.
#include "norv/framework/IniParser.h"

#include <algorithm>
#include <optional>

#include "norv/framework/Exception.h"
#include "norv/framework/Located.h"
#include "norv/framework/SysUtils.h"

namespace norv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line starting at Text[At], without its end, and the position after that end.
std::string_view NextLine(std::string_view Text, std::size_t& At) {
  // find_first_of returns npos on the last line, which min turns into the end of the text.
  const std::size_t end = std::min(Text.find_first_of("\r\n", At), Text.size());
  const std::string_view line = Text.substr(At, end - At);
  At = end;
  // "\r\n" counts as one line end and a lone '\r' or '\n' as one each: "a\r\nb" yields "a" and
  // moves At to 3. Text ending in a line end yields no extra empty line.
  if (At < Text.size()) At += Text.compare(At, 2, "\r\n") == 0 ? 2 : 1;
  return line;
}

}  // namespace

void ParseIniText(std::string_view Text, const std::string& Origin, const TIniHandlers& Handlers) {
  // A leading UTF-8 byte order mark is dropped so it does not become part of the first name.
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  std::optional<std::string_view> section;  // none before the first header
  std::size_t at = 0;
  for (int lineNo = 1; at < Text.size(); ++lineNo) {
    const std::string_view line = TrimBlanks(NextLine(Text, at));
    const std::size_t eq = line.find('=');
    // With no '=' the key is empty; a line such as "=x" also has an empty key and goes to Other.
    const std::string_view key = eq == std::string_view::npos ? "" : TrimBlanks(line.substr(0, eq));
    const auto refuse = [&](const std::string& what) {
      const bool aKey = section && !key.empty() && line.front() != '[';
      return Exception((aKey ? IniPlace(Origin, lineNo, *section, key) : FilePlace(Origin, lineNo)) +
                       what);
    };
    // Tested before the comment check, so even a comment line holding a NUL is refused.
    if (line.find('\0') != std::string_view::npos)
      throw refuse("a NUL byte, which no INI text holds");
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // Its keys would silently join the section before it.
      if (close == std::string_view::npos) throw refuse("a section header without ']'");
      // Text after ']' is ignored: "[a] x" opens section "a".
      section = TrimBlanks(line.substr(1, close - 1));
      Handlers.Section(*section, lineNo);
    } else if (!key.empty()) {
      // Everything after the first '=' is the value, so "k=a=b" gives the value "a=b".
      if (section) Handlers.Key(key, TrimBlanks(line.substr(eq + 1)), lineNo);
      else if (Handlers.LeadingKey) Handlers.LeadingKey(key, TrimBlanks(line.substr(eq + 1)), lineNo);
      else throw refuse(Excerpt(key) + ": a key before the first section header belongs to no section");
    } else if (Handlers.Other) {
      Handlers.Other(line, lineNo);
    }
  }
}

}  // namespace norv
