#pragma once
// HOST:PORT of a network output resolved once, before the run: a lookup may block for seconds,
// which no epoch can wait for.
#include <sys/socket.h>

#include <string>
#include <vector>

#include "cli/HostPort.h"

namespace norvgpssim {

struct SocketAddress {
  sockaddr_storage address;
  socklen_t size;
};

// Every address of `where` for SocketType (SOCK_STREAM, SOCK_DGRAM), with the resolver's Flags
// added to AI_NUMERICSERV. Raises CliError (usage) naming Option and the text as typed.
std::vector<SocketAddress> Resolve(const HostPort& where, int socketType, int flags,
                                   const std::string& option);

}  // namespace norvgpssim
