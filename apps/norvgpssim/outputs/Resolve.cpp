/*
 * Resolves a host and port into every socket address the resolver offers for one socket type. Each
 * address is copied into owned storage so that the resolver's list can be freed before returning.
 */
#include "outputs/Resolve.h"

#include <netdb.h>

#include <cstring>

#include "cli/ExitCodes.h"
#include "norv/framework/SysUtils.h"
#include "norv/posix/SystemCalls.h"

namespace norvgpssim {

std::vector<SocketAddress> Resolve(const HostPort& where, int socketType, int flags,
                                   const std::string& option) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = socketType;
  // The port is always given as digits, so AI_NUMERICSERV keeps the resolver from looking up a
  // service name.
  hints.ai_flags = AI_NUMERICSERV | flags;
  const std::string service = std::to_string(where.port);
  addrinfo* found = nullptr;
  // A failed lookup and an empty result both become the same usage error.
  if (norv::posix::SystemCalls().GetAddrInfo(where.host.c_str(), service.c_str(), &hints,
                                             &found) != 0 ||
      found == nullptr)
    throw CliError(kExitUsage, option + " '" + norv::Excerpt(where.typed) +
                                   "': not an address or a known host name");
  std::vector<SocketAddress> addresses;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    SocketAddress entry{};
    // Only ai_addrlen bytes are copied; sockaddr_storage holds an address of any family, and the
    // length is kept beside it.
    std::memcpy(&entry.address, a->ai_addr, a->ai_addrlen);
    entry.size = a->ai_addrlen;
    addresses.push_back(entry);
  }
  norv::posix::SystemCalls().FreeAddrInfo(found);
  return addresses;
}

}  // namespace norvgpssim
