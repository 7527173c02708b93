#pragma once
// How an epoch's sentences are cut into datagrams.
#include <cstddef>
#include <string>
#include <vector>

namespace norvgpssim {

// The largest UDP payload that crosses an Ethernet link (MTU 1500) unfragmented.
constexpr std::size_t kMaxDatagramBytes = 1472;

enum class DatagramMode { Epoch, Sentence };

// The sentences of text (each ending in "\r\n"; a last one without it counts too) grouped into
// datagrams of at most maxBytes: in Epoch mode as many whole sentences as fit, in order; in
// Sentence mode one each. A sentence longer than maxBytes is left out and its size added to
// *leftOut.
std::vector<std::string> PackDatagrams(const std::string& text, DatagramMode mode,
                                       std::size_t maxBytes, std::size_t* leftOut);

}  // namespace norvgpssim
