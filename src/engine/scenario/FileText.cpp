#include "scenario/FileText.h"

#include <fstream>
#include <iterator>

#include "norv/framework/SysUtils.h"
#include "values/Refusal.h"

namespace norv::engine {

namespace fs = std::filesystem;

namespace {

// Far above any scenario or events file a person writes (a line a second for a day is about
// 2 MiB), and low enough that parsing, which holds several copies of each line, stays well
// within a machine's memory and a second or so.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

}  // namespace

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
  std::error_code ec;
  if (const std::uintmax_t size = fs::file_size(File, ec); !ec && size > kMaxFileBytes)
    throw ERefusal(What + " '" + norv::Excerpt(File.string()) + "' is " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(kMaxFileBytes >> 20) +
                   " MiB a file may have");
  std::ifstream in(File, std::ios::binary);
  if (!in) throw ERefusal("cannot read " + What + " '" + norv::Excerpt(File.string()) + "'");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace norv::engine
