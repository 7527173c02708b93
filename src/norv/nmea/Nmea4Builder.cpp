/*
 * Builds one epoch of NMEA sentences for one two-letter talker into a single growing buffer. The
 * constructor checks the talker and the optional steering radius, then fixes the epoch's clock
 * reading, satellite-numbering diagnostics and fix quality once, so every sentence appended
 * afterwards shares them. Sentences go in through Append, or through AppendFitted, which empties
 * optional fields until the sentence fits the length limit. Finish takes only an rvalue builder
 * and moves the buffer out together with the diagnostics.
 */
#include "norv/nmea/Nmea4Builder.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "norv/model/ENorvNMEAException.h"
#include "norv/nmea/Checksum.h"
#include "norv/nmea/FieldFormat.h"
#include "norv/nmea/Sentence.h"

namespace norv {

namespace {

// The fix sentences and a few dozen satellites fit at once; a long route may take one more.
constexpr std::size_t kExpectedEpochSize = 2048;

bool IsTalker(std::string_view Talker) {
  return Talker.size() == 2 &&
         std::all_of(Talker.begin(), Talker.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

TNmea4Builder::TNmea4Builder(const TReceiverView& View, std::string_view Talker,
                             const std::optional<TNmea4Steering>& Steering)
    : FView(View),
      FTalker(Talker),
      FSteering(Steering),
      FNumbering(View.Satellites),
      FOut(kExpectedEpochSize) {
  if (!IsTalker(Talker))
    throw ENorvNMEAException("Talker must be two capital letters, not '" + std::string(Talker) +
                             "'.");
  if (Steering) CheckArrivalRadius(Steering->ArrivalRadiusNm);
  FClock = DecodeDateTime(UTCNow(View.State));
  FDiagnostics.SharedNumber = FNumbering.SharedNumber();
  FDiagnostics.Unnumbered = FNumbering.Unnumbered();
  const std::int32_t q = View.State.FixQuality;
  // Quality 1 to 8 is kept only while some satellite is in view; 9, a negative value or nothing in
  // view reports 0.
  FQuality = FNumbering.AnyInView() && q >= 1 && q <= 8 ? q : 0;
}

void TNmea4Builder::CheckArrivalRadius(Extended RadiusNm) {
  if (!IsArrivalRadiusNm(RadiusNm))
    throw ENorvNMEAException("ArrivalRadiusNm must be at least 0.01 nautical miles and round "
                             "to at most 9999999.99, not " + FullDecimalField(RadiusNm) + ".");
}

std::size_t TNmea4Builder::UsedCount() const {
  std::size_t n = 0;
  for (const TNmea4System& system : kNmea4Systems) n += Used(system.Type).size();
  return n;
}

std::size_t SentenceLength(std::string_view Talker, std::string_view Kind,
                           std::span<const std::string_view> Fields) {
  // One leading byte, the talker, the kind and the trailer, then a separator plus the text for
  // each field: talker "GP", kind "GGA" and fields "1", "23" give 11 plus the trailer.
  std::size_t n = 1 + Talker.size() + Kind.size() + kSentenceTrailerSize;
  for (std::string_view f : Fields) n += 1 + f.size();
  return n;
}

void TNmea4Builder::Append(std::string_view Talker, std::string_view Kind,
                           std::span<const std::string_view> Fields) {
  const std::size_t start = FOut.size();
  AppendSentence(FOut, Talker, Kind, Fields);
  Check(start);
}

void TNmea4Builder::AppendFitted(std::string_view Kind, std::span<std::string_view> Fields,
                                 std::initializer_list<std::size_t> Optional) {
  // Fields are emptied in the listed order only until the sentence fits; an emptied field keeps
  // its separator, so later fields keep their positions. A sentence still too long after all of
  // them is appended as it stands.
  for (std::size_t i : Optional) {
    if (SentenceLength(FTalker, Kind, Fields) <= TNmea4Epoch::kMaxSentenceLength) break;
    Fields[i] = {};
  }
  Append(FTalker, Kind, Fields);
}

void TNmea4Builder::Check([[maybe_unused]] std::size_t Start) const {
  // The length check runs only in builds where assert is enabled.
  assert(FOut.size() - Start <= TNmea4Epoch::kMaxSentenceLength);
}

TNmea4Epoch TNmea4Builder::Finish() && {
  return TNmea4Epoch(std::move(FOut).Release(), FDiagnostics);
}

}  // namespace norv
