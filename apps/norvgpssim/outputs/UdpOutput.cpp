/*
 * Sends each epoch as UDP datagrams to one resolved address from a non-blocking socket. The
 * constructor takes the first address that Resolve returns and opens a socket of that family. For
 * IPv4 it allows broadcast. For a multicast group it sets the hop limit and, when an interface is
 * named, the outgoing interface. WriteEpoch splits the text with PackDatagrams in the configured
 * mode and counts each datagram as sent or dropped. Room checks, without waiting, whether the
 * socket can take a write.
 */
#include "outputs/UdpOutput.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

#include "cli/ExitCodes.h"
#include "norv/framework/SysUtils.h"
#include "norv/posix/SystemCalls.h"
#include "outputs/Resolve.h"

namespace norvgpssim {

namespace {

using norv::posix::SystemCalls;

// The index of a named interface; 0 when there is none of that name.
unsigned InterfaceIndex(const std::string& name) {
  return name.empty() ? 0 : ::if_nametoindex(name.c_str());
}

}  // namespace

UdpOutput::UdpOutput(const HostPort& where, const UdpSettings& settings)
    : FSettings(settings), FTyped(norv::Excerpt(where.typed)) {
  const std::string text = HostPortText(where);
  // Only the first resolved address is used; no other is tried later.
  const SocketAddress to = Resolve(where, SOCK_DGRAM, 0, "--udp").front();
  FTo = to.address;
  FToSize = to.size;
  FSocket = norv::posix::TDescriptor(
      SystemCalls().Socket(FTo.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!FSocket.IsOpen())
    throw CliError(kExitOutput, "udp: no socket for " + text + ": " + ErrnoText(errno));
  if (FTo.ss_family == AF_INET) {
    // Without it the kernel refuses a broadcast address; it changes nothing for the others.
    const int on = 1;
    SystemCalls().SetSockOpt(FSocket.Get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    FMulticast = IN_MULTICAST(ntohl(reinterpret_cast<sockaddr_in&>(FTo).sin_addr.s_addr));
    if (FMulticast) SetMulticastV4(text);
  } else if (IN6_IS_ADDR_MULTICAST(&reinterpret_cast<sockaddr_in6&>(FTo).sin6_addr)) {
    FMulticast = true;
    SetMulticastV6(text);
  }
}

void UdpOutput::SetMulticastV4(const std::string& where) {
  const int fd = FSocket.Get();
  SystemCalls().SetSockOpt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &FSettings.hops,
                           sizeof FSettings.hops);
  if (FSettings.interface.empty()) return;  // the kernel's route for the group decides
  ip_mreqn through{};
  // The setting is first read as an IPv4 address, which goes into imr_address. Otherwise it is
  // taken as an interface name, such as "eth0", and its index goes into imr_ifindex.
  if (::inet_pton(AF_INET, FSettings.interface.c_str(), &through.imr_address) != 1) {
    through.imr_ifindex = static_cast<int>(InterfaceIndex(FSettings.interface));
    if (through.imr_ifindex == 0)
      throw CliError(kExitUsage, "--udp-interface '" + FSettings.interface +
                                     "': no such interface or IPv4 address");
  }
  if (SystemCalls().SetSockOpt(fd, IPPROTO_IP, IP_MULTICAST_IF, &through, sizeof through) != 0)
    throw CliError(kExitOutput, "udp: cannot send " + where + " through '" +
                                    FSettings.interface + "': " + ErrnoText(errno));
}

void UdpOutput::SetMulticastV6(const std::string& where) {
  const int fd = FSocket.Get();
  SystemCalls().SetSockOpt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &FSettings.hops,
                           sizeof FSettings.hops);
  if (FSettings.interface.empty()) return;
  // IPv6 has no address form here: only a name is accepted, and index 0 means no interface has
  // that name.
  const int index = static_cast<int>(InterfaceIndex(FSettings.interface));
  if (index == 0)
    throw CliError(kExitUsage, "--udp-interface '" + FSettings.interface +
                                   "': no such interface (IPv6 groups take its name)");
  // A link-local group (ff02::) needs the link as well as the outgoing interface.
  reinterpret_cast<sockaddr_in6&>(FTo).sin6_scope_id = static_cast<std::uint32_t>(index);
  if (SystemCalls().SetSockOpt(fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index) != 0)
    throw CliError(kExitOutput, "udp: cannot send " + where + " through '" +
                                    FSettings.interface + "': " + ErrnoText(errno));
}

// The byte count is ignored. A zero timeout makes this a check of whether the socket is writable
// right now, never a wait.
bool UdpOutput::Room(std::size_t bytes) const {
  (void)bytes;
  pollfd writable{FSocket.Get(), POLLOUT, 0};
  const timespec now{};
  return SystemCalls().PPoll(&writable, 1, &now, nullptr) == 1 &&
         (writable.revents & POLLOUT) != 0;
}

void UdpOutput::WriteEpoch(const std::string& text) {
  std::size_t tooLong = 0;
  for (const std::string& d : PackDatagrams(text, FSettings.mode, kMaxDatagramBytes, &tooLong)) {
    // RetryOnEintr repeats the send when a signal interrupts it.
    const ssize_t sent = norv::posix::RetryOnEintr([&] {
      return SystemCalls().SendTo(FSocket.Get(), d.data(), d.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&FTo), FToSize);
    });
    // A send that does not take the whole datagram counts the whole datagram as dropped.
    if (sent == static_cast<ssize_t>(d.size())) {
      FBytesSent += d.size();
      ReportWorking("UDP to " + FTyped + ": sending again");
    } else {
      FBytesDropped += d.size();
      ReportFailing("UDP to " + FTyped + ": datagrams are dropped: " + ErrnoText(errno));
    }
  }
  // tooLong is filled in by PackDatagrams and is added to the dropped count once all datagrams
  // have been sent.
  FBytesDropped += tooLong;
}

}  // namespace norvgpssim
