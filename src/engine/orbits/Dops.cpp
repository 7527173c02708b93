// Dilutions of precision by least squares over the line-of-sight directions.
#include "orbits/Dops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace norv::engine::orbits {

namespace {

// A normal matrix of N unknowns: east, north, up, then the clock terms.
template <std::size_t N>
using TMatrix = std::array<std::array<double, N>, N>;

// The clock terms of at most one receiver clock per system.
constexpr std::size_t kSystems = 3;

// A pivot this small relative to the normal matrix's scale (at most the satellite count) means
// the satellites do not fix a position.
constexpr double kSingular = 1e-9;

// The diagonal of N^-1 for a symmetric positive definite N, by its Cholesky factor L
// (N = L L^T): N^-1 = L^-T L^-1, so (N^-1)ii is the sum over k of (L^-1)ki squared. None when
// N is singular (a pivot below kSingular).
template <std::size_t N>
std::optional<std::array<double, N>> InverseDiagonal(const TMatrix<N>& n) {
  TMatrix<N> l{};
  for (std::size_t j = 0; j < N; ++j) {
    double pivot = n[j][j];
    for (std::size_t k = 0; k < j; ++k) pivot -= l[j][k] * l[j][k];
    if (pivot < kSingular) return std::nullopt;
    l[j][j] = std::sqrt(pivot);
    for (std::size_t i = j + 1; i < N; ++i) {
      double v = n[i][j];
      for (std::size_t k = 0; k < j; ++k) v -= l[i][k] * l[j][k];
      l[i][j] = v / l[j][j];
    }
  }
  TMatrix<N> inv{};  // L^-1, lower triangular, by forward substitution
  for (std::size_t j = 0; j < N; ++j) {
    inv[j][j] = 1.0 / l[j][j];
    for (std::size_t i = j + 1; i < N; ++i) {
      double v = 0;
      for (std::size_t k = j; k < i; ++k) v -= l[i][k] * inv[k][j];
      inv[i][j] = v / l[i][i];
    }
  }
  std::array<double, N> diagonal{};
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t k = i; k < N; ++k) diagonal[i] += inv[k][i] * inv[k][i];
  return diagonal;
}

// The DOPs of a normal matrix whose first three unknowns are east, north and up.
template <std::size_t N>
std::optional<TDops> DopsOfNormal(const TMatrix<N>& Normal) {
  const auto q = InverseDiagonal(Normal);
  if (!q) return std::nullopt;
  const double horizontal = (*q)[0] + (*q)[1], vertical = (*q)[2];
  if (horizontal <= 0 || vertical <= 0) return std::nullopt;
  return TDops{std::sqrt(horizontal + vertical), std::sqrt(horizontal), std::sqrt(vertical)};
}

// The leading N x N block of a normal matrix of room for every clock.
template <std::size_t N>
TMatrix<N> Leading(const TMatrix<3 + kSystems>& m) {
  TMatrix<N> block{};
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = 0; j < N; ++j) block[i][j] = m[i][j];
  return block;
}

TVector3 UnitLineOfSight(const TLookAngle& a) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  const double el = a.ElevationDeg * kDegree, az = a.AzimuthDeg * kDegree;
  return {std::cos(el) * std::sin(az), std::cos(el) * std::cos(az), std::sin(el)};
}

}  // namespace

std::optional<TDops> DopsOfLinesOfSight(const TLinesOfSight& Used) {
  const std::size_t count = std::min({Used.East.size(), Used.North.size(), Used.Up.size()});
  if (count < 4) return std::nullopt;
  const double* east = Used.East.data();
  const double* north = Used.North.data();
  const double* up = Used.Up.data();
  // The nine distinct sums of the symmetric normal matrix (the tenth is the count).
  double ee = 0, en = 0, eu = 0, e1 = 0, nn = 0, nu = 0, n1 = 0, uu = 0, u1 = 0;
#pragma omp simd reduction(+ : ee, en, eu, e1, nn, nu, n1, uu, u1)
  for (std::size_t i = 0; i < count; ++i) {
    ee += east[i] * east[i];
    en += east[i] * north[i];
    eu += east[i] * up[i];
    e1 += east[i];
    nn += north[i] * north[i];
    nu += north[i] * up[i];
    n1 += north[i];
    uu += up[i] * up[i];
    u1 += up[i];
  }
  const double n = static_cast<double>(count);
  return DopsOfNormal<4>(
      {{{ee, en, eu, e1}, {en, nn, nu, n1}, {eu, nu, uu, u1}, {e1, n1, u1, n}}});
}

std::optional<TDops> DopsOf(std::span<const TLookAngle> Used) {
  std::vector<double> east, north, up;
  for (const TLookAngle& a : Used) {
    const TVector3 v = UnitLineOfSight(a);
    east.push_back(v.X);
    north.push_back(v.Y);
    up.push_back(v.Z);
  }
  return DopsOfLinesOfSight({east, north, up});
}

std::optional<TDops> DopsOf(std::span<const TLookAngle> Used,
                            std::span<const TSatelliteType> Systems) {
  const std::size_t count = std::min(Used.size(), Systems.size());
  // Each system's clock column, in the order the systems first appear.
  std::array<std::size_t, kSystems> column;
  column.fill(kSystems);
  std::size_t clocks = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (Systems[i] >= kSystems) return std::nullopt;
    if (column[Systems[i]] == kSystems) column[Systems[i]] = clocks++;
  }
  if (count < 3 + clocks) return std::nullopt;
  TMatrix<3 + kSystems> normal{};
  for (std::size_t i = 0; i < count; ++i) {
    const TVector3 v = UnitLineOfSight(Used[i]);
    const double row[3] = {v.X, v.Y, v.Z};
    const std::size_t clock = 3 + column[Systems[i]];
    for (std::size_t a = 0; a < 3; ++a) {
      for (std::size_t b = 0; b < 3; ++b) normal[a][b] += row[a] * row[b];
      normal[a][clock] += row[a];
      normal[clock][a] += row[a];
    }
    normal[clock][clock] += 1;
  }
  switch (clocks) {
    case 1: return DopsOfNormal(Leading<4>(normal));
    case 2: return DopsOfNormal(Leading<5>(normal));
    default: return DopsOfNormal(normal);
  }
}

}  // namespace norv::engine::orbits
