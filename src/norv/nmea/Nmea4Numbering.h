#pragma once
// TNmea4Numbering: the number each 4.11 system gives the table's active satellites, and which of
// them its GSA lists as used in a fix. Internal to nmea/.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "norv/model/NorvTypes.h"
#include "norv/nmea/Nmea4Systems.h"
#include "norv/satellites/SatelliteTable.h"

namespace norv {

// An active satellite with the number its system gives it.
struct TNumberedSatellite {
  std::uint8_t Number;
  const TSatellite* Satellite;
};

class TNmea4Numbering {
 public:
  // GSA lists at most this many used satellites of a system.
  static constexpr std::size_t kUsedSlots = 12;

  // One scan of the records, in code order, so of two codes that share a number the lower
  // keeps it.
  explicit TNmea4Numbering(const TSatelliteTable& Table);

  // The active satellites of a system that it can number, in ascending code order, each number
  // once.
  std::span<const TNumberedSatellite> InView(TSatelliteType Type) const {
    return {FInView[Type].data(), FInViewCount[Type]};
  }
  bool AnyInView() const;
  // The satellites of a system that its GSA lists while the epoch has a fix: the first
  // kUsedSlots in view.
  std::span<const TNumberedSatellite> UsedInFix(TSatelliteType Type) const {
    return InView(Type).first(std::min(FInViewCount[Type], kUsedSlots));
  }
  // Active satellites left unnumbered: their system numbers a lower code the same, or has no
  // number for the code.
  std::size_t SharedNumber() const { return FSharedNumber; }
  std::size_t Unnumbered() const { return FUnnumbered; }

 private:
  // Fixed arrays, as many as the table has records: numbering allocates nothing.
  std::array<std::array<TNumberedSatellite, TSatelliteTable::kTotalSatellitesCount>,
             kNmea4Systems.size()>
      FInView;
  std::array<std::size_t, kNmea4Systems.size()> FInViewCount{};
  std::size_t FSharedNumber = 0;
  std::size_t FUnnumbered = 0;
};

}  // namespace norv
