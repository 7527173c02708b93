#pragma once
// Reading NMEA 0183 sentences as a receiver does, written apart from the library's own framing
// and checksum: the tests and fuzz targets check the library's text with it.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norv::test {

// One sentence as a receiver splits it: "$GPGGA,a,,b*hh" is GP, GGA, {"a", "", "b"}.
struct TNmeaSentence {
  std::string Talker, Kind;
  std::vector<std::string> Fields;
};

// The checksum a receiver computes over Body, the bytes between '$' and '*': their XOR, as two
// upper-case hexadecimal digits.
inline std::string NmeaChecksum(std::string_view Body) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  unsigned sum = 0;
  for (const char c : Body) sum ^= static_cast<unsigned char>(c);
  return {kHex[sum >> 4], kHex[sum & 15]};
}

// Why a receiver refuses Sentence, or "" when it takes it: '$', a two-letter talker and a
// three-letter kind, ',' and the fields, '*', the checksum of the bytes between '$' and '*' in
// two upper-case hex digits, then Ending: CR LF, or "" for a sentence already cut from its text.
inline std::string NmeaFault(std::string_view Sentence, std::string_view Ending = "\r\n") {
  if (Sentence.size() < Ending.size() || Sentence.substr(Sentence.size() - Ending.size()) != Ending)
    return "does not end in CR LF";
  const std::string_view s = Sentence.substr(0, Sentence.size() - Ending.size());
  if (s.size() < 10 || s[0] != '$') return "no '$' or too short";
  for (std::size_t i = 1; i < 6; ++i)
    if (s[i] < 'A' || s[i] > 'Z') return "bad talker or kind";
  if (s[6] != ',') return "no ',' after the kind";
  const std::size_t star = s.size() - 3;
  if (s[star] != '*') return "no '*' before a two-digit checksum";
  if (s.substr(star + 1) != NmeaChecksum(s.substr(1, star - 1))) return "wrong checksum";
  return "";
}

// Talker, kind and fields of a sentence, with or without its CR LF: the text from '$' up to the
// last '*' split at every ','. What is not framed is split all the same, for a test to report.
inline TNmeaSentence NmeaSplit(std::string_view Sentence) {
  const std::size_t star = Sentence.rfind('*');
  std::string_view body = Sentence.substr(0, star);
  if (!body.empty() && body[0] == '$') body.remove_prefix(1);
  TNmeaSentence read;
  const std::size_t comma = body.find(',');
  const std::string_view address = body.substr(0, comma);
  read.Talker = address.substr(0, 2);
  read.Kind = address.substr(std::min<std::size_t>(2, address.size()));
  for (std::size_t start = comma; start != std::string_view::npos;) {
    const std::size_t end = body.find(',', start + 1);
    read.Fields.emplace_back(body.substr(start + 1, end == body.npos ? body.npos : end - start - 1));
    start = end;
  }
  return read;
}

}  // namespace norv::test
