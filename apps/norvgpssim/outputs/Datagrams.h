#pragma once
// How an epoch's sentences are cut into datagrams.
#include <cstddef>
#include <string>
#include <vector>

namespace norvgpssim {

// The largest UDP payload that crosses an Ethernet link (MTU 1500) unfragmented.
constexpr std::size_t kMaxDatagramBytes = 1472;

// Epoch, the default: as many whole sentences a datagram as fit, so an epoch travels in one or
// two datagrams instead of some forty: fewer packets and wake-ups for every reader on the
// network, and a lost datagram takes whole sentences of one epoch, never part of one. Sentence:
// one sentence a datagram, for a reader that takes each datagram as exactly one sentence.
enum class DatagramMode { Epoch, Sentence };

// The sentences of text (each ending in "\r\n"; a last one without it counts too) grouped into
// datagrams of at most maxBytes: in Epoch mode as many whole sentences as fit, in order; in
// Sentence mode one each. A sentence longer than maxBytes is left out and its size added to
// *leftOut.
std::vector<std::string> PackDatagrams(const std::string& text, DatagramMode mode,
                                       std::size_t maxBytes, std::size_t* leftOut);

}  // namespace norvgpssim
