/*
 * Splits an epoch's CRLF-terminated sentences into UDP payloads, either one sentence each or
 * packed greedily up to the size limit; a sentence too large for any datagram is skipped and
 * counted.
 */
#include "outputs/Datagrams.h"

namespace norvgpssim {

// leftOut must point to a counter; it is added to, never reset.
std::vector<std::string> PackDatagrams(const std::string& text, DatagramMode mode,
                                       std::size_t maxBytes, std::size_t* leftOut) {
  std::vector<std::string> datagrams;
  std::string current;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t crlf = text.find("\r\n", start);
    const std::size_t end = crlf == std::string::npos ? text.size() : crlf + 2;
    const std::size_t length = end - start;
    if (length > maxBytes) {
      *leftOut += length;  // cannot go whole in any datagram
    } else {
      // A new datagram begins in Sentence mode, or when this sentence would overflow the current
      // one: with maxBytes 100, sentences of 60 and 50 bytes go into two datagrams.
      const bool full = mode == DatagramMode::Sentence || current.size() + length > maxBytes;
      if (!current.empty() && full) {
        datagrams.push_back(std::move(current));
        current.clear();
      }
      current.append(text, start, length);
    }
    start = end;
  }
  if (!current.empty()) datagrams.push_back(std::move(current));
  return datagrams;
}

}  // namespace norvgpssim
