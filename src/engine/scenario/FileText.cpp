#include "scenario/FileText.h"

#include <fstream>
#include <iterator>

#include "norv/framework/SysUtils.h"
#include "values/Refusal.h"

namespace norv::engine {

namespace fs = std::filesystem;

std::string UnreadableFile(const fs::path& File, const std::string& What) {
  std::error_code ec;
  const fs::file_status status = fs::status(File, ec);
  const std::string name = "'" + norv::Excerpt(File.string()) + "'";
  if (File.empty() || !fs::exists(status)) return "no such " + What + " " + name;
  if (!fs::is_regular_file(status))
    return What + " " + name + " is not a regular file (a FIFO, a device or a folder)";
  return {};
}

std::string ReadFileText(const fs::path& File, const std::string& What) {
  // The check comes first: the stream's open of a FIFO waits for a writer.
  if (const std::string why = UnreadableFile(File, What); !why.empty()) throw ERefusal(why);
  std::ifstream in(File, std::ios::binary);
  if (!in) throw ERefusal("cannot read " + What + " '" + norv::Excerpt(File.string()) + "'");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace norv::engine
