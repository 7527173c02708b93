#pragma once
// TNmea4Epoch: one epoch of the NMEA 0183 4.11 output profile, every sentence within 82 bytes,
// and what the epoch could not report of the satellite table.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "norv/Export.h"

namespace norv {

// Active satellites an epoch leaves out of its GSA and GSV sentences, and why.
struct TNmea4Diagnostics {
  // Their system already numbers an earlier code the same (e.g. GLONASS 5 and 69 are both
  // satellite 69): the first code keeps the number.
  std::size_t SharedNumber = 0;
  // Their system has no number for the code (e.g. a GPS satellite of code 100).
  std::size_t Unnumbered = 0;
  // Beyond what nine GSV sentences of a system hold (36): the highest 36 are listed, and the
  // in-view field counts those. Zero in an epoch without GSV.
  std::size_t NotInGSV = 0;

  bool operator==(const TNmea4Diagnostics&) const = default;
};

// The sentences of one epoch, in output order. Only the profile builds one, and it never
// holds a sentence longer than kMaxSentenceLength (checked as each is framed in debug builds;
// the random-state tests hold every build to it).
class NORV_API TNmea4Epoch {
 public:
  // From "$" to CR LF inclusive.
  static constexpr std::size_t kMaxSentenceLength = 82;

  // Every sentence, each ending in CR LF, as one text.
  const std::string& Text() const& { return FText; }
  std::string Text() && { return std::move(FText); }
  // Each sentence with its CR LF, in order; views into this epoch, so not of a temporary.
  std::vector<std::string_view> Sentences() const&;
  std::vector<std::string_view> Sentences() const&& = delete;
  // The active satellites this epoch left out, counted by reason.
  const TNmea4Diagnostics& Diagnostics() const { return FDiagnostics; }

 private:
  friend class TNmea4Builder;
  TNmea4Epoch(std::string Text, const TNmea4Diagnostics& Diagnostics)
      : FText(std::move(Text)), FDiagnostics(Diagnostics) {}
  std::string FText;
  TNmea4Diagnostics FDiagnostics;
};

}  // namespace norv
