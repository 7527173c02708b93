/*
 * Splits a HOST[:PORT] option value into host and port, and writes such a pair back as text.
 * ParseHostPort chooses one of three shapes (a bracketed address, exactly one colon, or no colon
 * or several), refuses an empty host, and then takes the port from the text through ParsePort,
 * else from defaultPort, else refuses. Each refusal is a std::invalid_argument that names the
 * option and the text.
 */
#include "cli/HostPort.h"

#include <stdexcept>

#include "norv/framework/SysUtils.h"

namespace norvgpssim {

namespace {

std::uint16_t ParsePort(const std::string& option, const std::string& text,
                        const std::string& port) {
  // At most five digits keep stol from overflowing; "", "+80" or " 80" fail the digit test and
  // read as 0, so the range test refuses them. "70000" passes the digit test and is then refused
  // by the range test.
  const bool digits = !port.empty() && port.size() <= 5 &&
                      port.find_first_not_of("0123456789") == std::string::npos;
  const long value = digits ? std::stol(port) : 0;
  if (value < 1 || value > 65535)
    throw std::invalid_argument(option + " '" + norv::Excerpt(text) +
                                "': the port must be 1 to 65535, not '" + norv::Excerpt(port) +
                                "'");
  return static_cast<std::uint16_t>(value);
}

}  // namespace

HostPort ParseHostPort(const std::string& option, const std::string& text,
                       std::optional<std::uint16_t> defaultPort) {
  HostPort result;
  result.typed = text;
  // The parser hands the next option over as the value when the value was left out.
  if (!text.empty() && text.front() == '-')
    throw std::invalid_argument(option + " needs HOST[:PORT], not the option '" +
                                norv::Excerpt(text) + "'");
  std::optional<std::string> port;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    // Only ':' may follow ']': "[::1]x" is refused, while "[::1]" alone has no port and falls back
    // to the default.
    if (close == std::string::npos || (close + 1 < text.size() && text[close + 1] != ':'))
      throw std::invalid_argument(option + " '" + norv::Excerpt(text) +
                                  "': expected [ADDRESS]:PORT");
    result.host = text.substr(1, close - 1);
    // close + 2 skips "]:"; "[::1]:" leaves an empty port, which ParsePort refuses.
    if (close + 1 < text.size()) port = text.substr(close + 2);
  } else if (const std::size_t colon = text.find(':');
             colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
    // Exactly one colon: "boat:10110" gives "boat" and "10110", and ":10110" gives an empty host,
    // refused below.
    result.host = text.substr(0, colon);
    port = text.substr(colon + 1);
  } else {
    result.host = text;  // no colon, or an IPv6 address without brackets
  }
  if (result.host.empty())
    throw std::invalid_argument(option + " '" + norv::Excerpt(text) + "': no host");
  if (port) {
    result.port = ParsePort(option, text, *port);
  } else if (defaultPort) {
    result.port = *defaultPort;
  } else {
    throw std::invalid_argument(option + " '" + norv::Excerpt(text) + "': expected HOST:PORT");
  }
  return result;
}

std::string HostPortText(const HostPort& where) {
  // Any colon marks the host as IPv6, so "ff02::1" with port 10110 becomes "[ff02::1]:10110", a
  // form ParseHostPort reads back.
  const bool v6 = where.host.find(':') != std::string::npos;
  return (v6 ? "[" + where.host + "]" : where.host) + ":" + std::to_string(where.port);
}

}  // namespace norvgpssim
