#pragma once
// TUsedSatellites: the active satellites an epoch's GSA sentences list as used in the fix.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "norv/satellites/Satellite.h"

namespace norv {

// Records of the receiver's satellite table, in ascending code order: they stay valid as long
// as the receiver and show what it holds now. Kept in a fixed array, so making one allocates
// nothing.
class TUsedSatellites {
 public:
  // Twelve of each of the three systems the 4.11 profile's GSAs list; the classic GSA's twelve
  // slots fit within.
  static constexpr std::size_t kCapacity = 36;

  TUsedSatellites() = default;
  // The first kCapacity of Satellites.
  explicit TUsedSatellites(std::span<const TSatellite* const> Satellites) {
    FCount = std::min(Satellites.size(), kCapacity);
    std::copy_n(Satellites.begin(), FCount, FSatellites.begin());
  }

  std::span<const TSatellite* const> Satellites() const { return {FSatellites.data(), FCount}; }
  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  const TSatellite* const* begin() const { return FSatellites.data(); }
  const TSatellite* const* end() const { return FSatellites.data() + FCount; }
  const TSatellite& operator[](std::size_t i) const { return *FSatellites[i]; }

 private:
  std::array<const TSatellite*, kCapacity> FSatellites{};
  std::size_t FCount = 0;
};

}  // namespace norv
