/*
 * Turns a scenario's text into numbers. Decimals go through the library's TryStrToFloat into an
 * Extended, and are then checked before they are narrowed. A seed is read digit by digit instead,
 * so that the whole 64-bit range is exact.
 */
#include "scenario/Numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "norv/framework/SysUtils.h"
#include "scenario/Refusal.h"

namespace norv::engine {

std::optional<double> ReadNumber(std::string_view Text) {
  norv::Extended value = 0;
  if (!norv::TryStrToFloat(std::string(Text), value) || !std::isfinite(value)) return std::nullopt;
  const auto narrowed = static_cast<double>(value);
  // A value that is finite as an Extended can still become infinite as a double, so it is checked
  // a second time.
  if (!std::isfinite(narrowed)) return std::nullopt;
  return narrowed;
}

std::optional<std::int64_t> ReadWhole(std::string_view Text, std::int64_t Lo, std::int64_t Hi) {
  norv::Extended value = 0;
  // The tests run on the unnarrowed value: "2.5" fails the trunc test and 3e9 fails Hi =
  // INT32_MAX. The cast below only runs once the value is within [Lo, Hi].
  if (!norv::TryStrToFloat(std::string(Text), value) || value != std::trunc(value) ||
      value < static_cast<norv::Extended>(Lo) || value > static_cast<norv::Extended>(Hi))
    return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::uint64_t ReadSeed(std::string_view Text) {
  const std::string_view digits = norv::Trim(Text);
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  bool ok = !digits.empty();
  for (const char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // This refuses a digit that would push value*10+digit past kMax. For example, with value
    // 1844674407370955161, digit 5 is accepted and gives kMax, but digit 6 is refused.
    if (c < '0' || c > '9' || value > (kMax - digit) / 10) {
      ok = false;
      break;
    }
    value = value * 10 + digit;
  }
  if (!ok)
    throw ERefusal("Seed must be a whole number from 0 to 2^64-1, not '" + norv::Excerpt(Text) + "'");
  return value;
}

}  // namespace norv::engine
