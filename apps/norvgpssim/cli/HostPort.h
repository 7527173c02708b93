#pragma once
// HOST[:PORT] of the network outputs: "10.0.0.5:10110", "[ff02::1]:10110", "ff02::1", "boat".
#include <cstdint>
#include <optional>
#include <string>

namespace norvgpssim {

// NMEA over UDP's conventional port.
inline constexpr std::uint16_t kNmeaUdpPort = 10110;

struct HostPort {
  std::string host;  // without the brackets of an IPv6 address
  std::uint16_t port = 0;
  std::string typed{};  // as the user wrote it, for messages
};

// Parses text; without a port, defaultPort (none: a port is required). An IPv6 address with a
// port is written in brackets; without brackets, text with more than one colon is an address
// alone. Raises std::invalid_argument naming option.
HostPort ParseHostPort(const std::string& option, const std::string& text,
                       std::optional<std::uint16_t> defaultPort);

// "host:port", or "[host]:port" for an IPv6 address.
std::string HostPortText(const HostPort& where);

}  // namespace norvgpssim
