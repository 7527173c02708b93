/*
 * Formats the status fields into one line and draws it on stderr in place, returning to the line's
 * start and erasing its old tail on each redraw. Drawing happens only while active and in the
 * terminal's foreground, and at most every 100 ms. Clear erases a drawn line so a diagnostic
 * starts on a clean row; the destructor calls it.
 */
#include "status/StatusLine.h"

#include <unistd.h>

#include <cstdio>

#include "clock/TimeText.h"
#include "norv/posix/SystemCalls.h"

namespace norvgpssim {

namespace {

// Below 10000 the count is exact, below 10,000,000 it is in kB, above that in MB; e.g. 12345 gives
// "12.3 kB".
std::string Bytes(std::uint64_t n) {
  char buf[32];
  if (n < 10000) std::snprintf(buf, sizeof buf, "%llu B", static_cast<unsigned long long>(n));
  else if (n < 10000000) std::snprintf(buf, sizeof buf, "%.1f kB", static_cast<double>(n) / 1e3);
  else std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(n) / 1e6);
  return buf;
}

}  // namespace

std::string FormatStatus(const StatusFields& f) {
  std::string s = "epoch " + std::to_string(f.epoch) + "  " + norv::engine::FormatIso8601(f.unixMs) + "  " +
                  f.position + "  sats " + std::to_string(f.satellites) + "  sent " +
                  Bytes(f.bytesSent);
  if (f.bytesDropped > 0) s += "  dropped " + Bytes(f.bytesDropped);
  // A negative count leaves the clients part out.
  if (f.clients >= 0) s += "  clients " + std::to_string(f.clients);
  if (!f.event.empty()) s += "  last event " + f.event;
  return s;
}

bool InTerminalForeground(int fd) {
  const pid_t foreground = norv::posix::SystemCalls().TcGetPgrp(fd);
  // A -1 from TcGetPgrp counts as not in the foreground.
  return foreground != -1 && foreground == norv::posix::SystemCalls().GetPgrp();
}

StatusLine::StatusLine(bool enabled)
    : FActive(enabled && norv::posix::SystemCalls().IsATty(STDERR_FILENO) == 1) {}

StatusLine::~StatusLine() { Clear(); }

void StatusLine::Update(const StatusFields& f) {
  // Checked on each draw: a run sent to the background (Ctrl-Z, bg) stops drawing into the
  // output of whatever runs in the foreground.
  if (!FActive || !InTerminalForeground(STDERR_FILENO)) return;
  const auto now = std::chrono::steady_clock::now();
  // The first draw, or the first after Clear, is never held back.
  if (FDrawn && now - FLastDraw < std::chrono::milliseconds(100)) return;
  FLastDraw = now;
  // The erase-to-end code removes what a longer previous line left after the new text.
  const std::string line = "\r" + FormatStatus(f) + "\x1b[K";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  FDrawn = true;
}

void StatusLine::Clear() {
  if (!FDrawn) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  FDrawn = false;
}

}  // namespace norvgpssim
