#pragma once
// Epochs sent as UDP datagrams to one host: unicast, broadcast, or multicast, IPv4 or IPv6.
#include <sys/socket.h>

#include <string>

#include "outputs/Datagrams.h"
#include "cli/HostPort.h"
#include "outputs/Output.h"
#include "norv/posix/Descriptor.h"

namespace norvgpssim {

struct UdpSettings {
  DatagramMode mode = DatagramMode::Epoch;
  int hops = 1;           // time to live of multicast datagrams
  std::string interface;  // for multicast: an interface name, or an IPv4 address of one
};

class UdpOutput : public Output {
 public:
  // Resolves the host and opens the socket. Raises CliError (unknown host or interface, no
  // socket).
  UdpOutput(const HostPort& where, const UdpSettings& settings);

  std::string Name() const override { return "udp"; }
  // A datagram the network does not take (no route, a full socket buffer) is counted as
  // dropped; nothing waits and nothing fails.
  void WriteEpoch(const std::string& text) override;
  // The socket's send buffer has room: a burst (a stall's backlog) waits for it rather than
  // have its datagrams refused.
  bool Room(std::size_t bytes) const override;
  // The destination is a multicast group (--udp-ttl and --udp-interface apply).
  bool Multicast() const { return FMulticast; }

 private:
  void SetMulticastV4(const std::string& where);
  void SetMulticastV6(const std::string& where);

  UdpSettings FSettings;
  norv::posix::TDescriptor FSocket;
  sockaddr_storage FTo{};
  socklen_t FToSize = 0;
  std::string FTyped;  // the destination as given, for the notices
  bool FMulticast = false;
};

}  // namespace norvgpssim
