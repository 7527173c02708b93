#include "outputs/SerialOutput.h"

#include <sys/eventfd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <thread>

#include "cli/ExitCodes.h"
#include "norv/posix/SystemCalls.h"
#include "norv/framework/SysUtils.h"

namespace norvgpssim {

using norv::posix::SystemCalls;

SerialOutput::SerialOutput(norv::TNorvGPSSimulator& sim, const std::string& device,
                           std::int32_t baud, bool background, int wakeFd)
    : FSim(sim), FDevice(device), FBaud(baud), FBackground(background), FWakeFd(wakeFd) {
  if (!FSim.Connect(device, baud)) {
    // The component's message names the device whole; a message quotes an excerpt of it.
    std::string why = FSim.LastError();
    if (const auto at = why.find(device); at != std::string::npos && !device.empty())
      why.replace(at, device.size(), norv::Excerpt(device));
    if (why.empty()) why = "cannot open " + norv::Excerpt(device);
    throw CliError(kExitOutput, "serial port: " + why);
  }
  if (FWakeFd >= 0) WatchForStop();
}

// The component's Disconnect may be called while another thread's write waits: that write gives
// up at once. Without an eventfd there is no watcher, and a stop waits for the write.
void SerialOutput::WatchForStop() {
  FQuitWatcher = norv::posix::TDescriptor(SystemCalls().EventFd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!FQuitWatcher.IsOpen()) return;
  FWatcher = std::thread([this] {
    pollfd fds[2] = {{FWakeFd, POLLIN, 0}, {FQuitWatcher.Get(), POLLIN, 0}};
    while (SystemCalls().Poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
    if (fds[1].revents != 0 || fds[0].revents == 0) return;
    FStopping = true;
    FSim.Disconnect();
  });
}

SerialOutput::~SerialOutput() {
  WaitForTheLine();
  if (FWatcher.joinable()) {
    SystemCalls().EventFdWrite(FQuitWatcher.Get(), 1);
    FWatcher.join();
  }
  FSim.Disconnect();
}

// A write returns once the driver holds the text, and Disconnect discards what it still holds;
// the sender thread also needs up to one 50 ms cycle to take its text. At most a few seconds,
// and not at all once a stop is asked for.
void SerialOutput::WaitForTheLine() {
  if (FLastBytes == 0 || FStopping) return;
  const auto cycle = std::chrono::milliseconds(FBackground ? 100 : 20);
  const auto wait = std::min<std::chrono::milliseconds>(LineTime(FLastBytes) + cycle,
                                                        std::chrono::seconds(5));
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      FLastTime + wait - std::chrono::steady_clock::now());
  if (left.count() <= 0) return;
  pollfd wake{FWakeFd, POLLIN, 0};  // a negative descriptor is skipped: a plain sleep
  SystemCalls().Poll(&wake, 1, static_cast<int>(left.count()));
}

std::chrono::milliseconds SerialOutput::LineTime(std::size_t bytes) const {
  return std::chrono::milliseconds(static_cast<long long>(bytes) * 10 * 1000 / std::max(FBaud, 1));
}

void SerialOutput::WriteEpoch(const std::string& text) {
  if (FStopping) return;  // the port is closed: the run is ending
  if (FBackground) {
    // The sender thread holds one pending text and takes it within 50 ms; a hand-over before
    // that would replace the previous epoch, so unpaced runs are held to one every 100 ms.
    std::this_thread::sleep_until(FLastTime + std::chrono::milliseconds(100));
    FSim.SendOnNewThread(text);
    FBytesSent += text.size();  // handed over; the sender thread reports nothing back
  } else {
    const std::uint32_t written = FSim.Send(text);
    FBytesSent += written;
    if (written < text.size() && !FWarnedShortWrite && !FStopping) {
      FWarnedShortWrite = true;
      std::cerr << "norvgpssim: serial port " << FDevice << ": wrote " << written << " of "
                << text.size() << " bytes of an epoch"
                << (FSim.LastError().empty() ? "" : ": " + FSim.LastError())
                << " (the line may be too slow for the epoch rate)\n";
    }
  }
  FLastBytes = text.size();
  FLastTime = std::chrono::steady_clock::now();
}

}  // namespace norvgpssim
