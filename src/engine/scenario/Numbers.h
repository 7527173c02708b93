#pragma once
// The numbers a scenario's values hold, read with the library's locale-proof reader.
#include <cstdint>
#include <optional>
#include <string_view>

namespace norv::engine {

// A finite decimal number ("12", "-2.5", "1e3"; '.' or ',' before the decimals), or none.
std::optional<double> ReadNumber(std::string_view Text);

// A whole number within [Lo, Hi], or none (also for "2.5" and anything not a number).
std::optional<std::int64_t> ReadWhole(std::string_view Text, std::int64_t Lo, std::int64_t Hi);

// A seed: a whole number from 0 to 2^64-1 written in decimal digits, blanks around it allowed.
// Raises ERefusal "Seed must be a whole number from 0 to 2^64-1, not '<text>'" otherwise.
std::uint64_t ReadSeed(std::string_view Text);

}  // namespace norv::engine
