/*
 * Finds keys given twice in one section. It feeds the file's text to the library's INI parser and
 * records the first line of each section-key pair. Any later occurrence becomes a warning naming
 * that first line.
 */
#include "scenario/RepeatedKeys.h"

#include <map>

#include "norv/framework/Exception.h"
#include "norv/framework/IniParser.h"
#include "norv/framework/SysUtils.h"
#include "scenario/FileText.h"

namespace norv::engine {

std::vector<std::string> RepeatedKeys(const std::filesystem::path& file) {
  std::vector<std::string> warnings;
  std::map<std::string, int> firstLines;  // "SECTION\nKEY", compared as the loader does
  std::string section;
  norv::TIniHandlers handlers;
  handlers.Section = [&](std::string_view name, int) { section = std::string(name); };
  handlers.Key = [&](std::string_view key, std::string_view, int line) {
    // The name is upper-cased and joined with a newline, so "Speed" and "SPEED" in one section
    // collide. Keys in a section that appears twice count as repeats.
    const std::string name = norv::UpperCase(section + "\n" + std::string(key));
    // try_emplace keeps the first line, so a third occurrence still cites the first one.
    const auto [first, added] = firstLines.try_emplace(name, line);
    if (!added)
      warnings.push_back(file.string() + ":" + std::to_string(line) + ": [" +
                         norv::Excerpt(section) + "] " + norv::Excerpt(key) +
                         ": given again (first at line " + std::to_string(first->second) + ")");
  };
  try {
    norv::ParseIniText(ReadFileText(file, "file"), file.string(), handlers);
  } catch (const norv::Exception&) {  // ERefusal too: the file cannot be read
    return {};
  }
  return warnings;
}

}  // namespace norv::engine
