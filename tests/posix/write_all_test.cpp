// WriteAll through the system-call seam (scripted outcomes) and on real pipes (waiting for room,
// the deadline, the wake-up descriptor).
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "norv/posix/SystemCalls.h"
#include "norv/posix/WriteAll.h"

namespace norv::posix {
namespace {

using namespace std::chrono_literals;

// Larger than any text these tests offer; ScriptedWrite clamps a step to the count offered, so a
// step of kAll takes the whole rest.
constexpr ssize_t kAll = 1 << 30;  // a step that takes everything offered

struct TStep {
  ssize_t taken;  // bytes the call takes (at most what is offered), or -1
  int error = 0;  // errno when taken is -1
};

// State shared by ScriptedWrite, the poll fakes and the tests: next indexes steps, out collects
// every byte accepted, polls counts waits.
struct TScript {
  std::vector<TStep> steps;
  std::size_t next = 0;
  std::string out;
  int polls = 0;
};

// A function-local static, so the capture-free functions installed in SystemCalls can reach the
// script; each case must reset it.
TScript& Script() {
  static TScript script;
  return script;
}

ssize_t ScriptedWrite(int, const void* data, std::size_t count) {
  TScript& s = Script();
  // Once the script runs out, every further call takes everything, so a case lists only the
  // outcomes before the end.
  const TStep step = s.next < s.steps.size() ? s.steps[s.next++] : TStep{kAll};
  if (step.taken < 0) {
    errno = step.error;
    return -1;
  }
  // Takes at most what is offered: a step {2} with 8 bytes offered appends "ab" and returns 2.
  const std::size_t n = std::min(count, static_cast<std::size_t>(step.taken));
  s.out.append(static_cast<const char*>(data), n);
  return static_cast<ssize_t>(n);
}

// Always reports room on the written descriptor, nothing on the wake-up one.
int RoomAtOnce(pollfd* fds, nfds_t count, int) {
  // Each call is one wait for room; the cases expect one poll per EAGAIN, EWOULDBLOCK or zero-byte
  // step and none for short writes.
  ++Script().polls;
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = i == 0 ? POLLOUT : 0;
  return 1;
}

class WriteAllSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    Script() = {};
    SystemCalls().Write = ScriptedWrite;
    SystemCalls().Poll = RoomAtOnce;
  }
  void TearDown() override { SystemCalls() = FSaved; }
  // Initialised at construction, before SetUp swaps Write and Poll, so TearDown puts back the
  // calls that were installed before.
  TSystemCalls FSaved = SystemCalls();
};

TEST_F(WriteAllSeam, OutcomesOfTheWriteCalls) {
  struct Case {
    const char* name;
    std::vector<TStep> steps;
    std::size_t written;
    int error;
    int polls;
  };
  const Case cases[] = {
      {"interrupted calls are repeated", {{-1, EINTR}, {-1, EINTR}, {kAll}}, 8, 0, 0},
      {"short writes go on with the rest", {{2}, {1}, {3}, {kAll}}, 8, 0, 0},
      {"no room: waits, then goes on", {{3}, {-1, EAGAIN}, {kAll}}, 8, 0, 1},
      {"EWOULDBLOCK is no room too", {{-1, EWOULDBLOCK}, {kAll}}, 8, 0, 1},
      {"a call taking nothing waits", {{0}, {kAll}}, 8, 0, 1},
      {"a full disk stops with the count", {{5}, {-1, ENOSPC}}, 5, ENOSPC, 0},
      {"an I/O error stops at once", {{-1, EIO}}, 0, EIO, 0},
  };
  const std::string data = "abcdefgh";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script() = {};
    Script().steps = c.steps;
    const TWriteResult r = WriteAll(7, data.data(), data.size(), Clock::now() + 10s);
    EXPECT_EQ(r.written, c.written);
    EXPECT_EQ(r.error, c.error);
    // Comparing with the prefix catches bytes dropped or sent twice across retries, e.g. 2+1+3
    // then the last 2 must spell "abcdefgh".
    EXPECT_EQ(Script().out, data.substr(0, c.written)) << "bytes lost or repeated";
    EXPECT_EQ(Script().polls, c.polls);
  }
}

// The wake-up descriptor (number 9 here) is readable while Script().polls is negative.
int WakeUpWhileNegative(pollfd* fds, nfds_t count, int) {
  int ready = 0;
  for (nfds_t i = 0; i < count; ++i) {
    // Here polls is only a flag: this fake never changes it, so a negative value keeps descriptor
    // 9 readable for the whole case.
    fds[i].revents = fds[i].fd == 9 && Script().polls < 0 ? POLLIN : 0;
    ready += fds[i].revents != 0;
  }
  return ready;
}

TEST_F(WriteAllSeam, AWakeUpEndsAWriteThatASignalCutShort) {
  SystemCalls().Poll = WakeUpWhileNegative;
  const struct {
    const char* name;
    std::vector<TStep> steps;
    bool woken;
    std::size_t written;
    int error;
  } cases[] = {
      {"interrupted before writing", {{-1, EINTR}}, true, 0, ECANCELED},
      {"interrupted after a part", {{3}}, true, 3, ECANCELED},
      {"interrupted, no wake-up: goes on", {{-1, EINTR}, {3}}, false, 8, 0},
      {"written whole: the wake-up waits", {{kAll}}, true, 8, 0},
  };
  const std::string data = "abcdefgh";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script() = {};
    Script().steps = c.steps;
    // Negative means the wake-up descriptor is readable; per the cases, an interrupted or partial
    // write then ends with ECANCELED and the count so far, while a write that completes returns 0.
    Script().polls = c.woken ? -1 : 0;
    const TWriteResult r = WriteAll(7, data.data(), data.size(), Clock::now() + 10s, 9);
    EXPECT_EQ(r.written, c.written);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST_F(WriteAllSeam, APastDeadlineStillWritesWhatFitsNow) {
  Script().steps = {{4}, {-1, EAGAIN}};
  // The real poll is installed; passing requires WriteAll to report ETIMEDOUT on EAGAIN without
  // waiting once the deadline has passed, yet still make the first write.
  SystemCalls().Poll = ::poll;  // never reached: the deadline has passed
  const TWriteResult r = WriteAll(7, "abcdefgh", 8, Clock::now() - 1ms);
  EXPECT_EQ(r.written, 4u);
  EXPECT_EQ(r.error, ETIMEDOUT);
}

// A pipe whose non-blocking write end is full.
class FullPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    // Non-blocking, so the fill loop below ends when write fails with EAGAIN instead of blocking.
    ASSERT_EQ(::pipe2(FEnds, O_CLOEXEC | O_NONBLOCK), 0);
    const std::string chunk(4096, 'f');
    while (::write(FEnds[1], chunk.data(), chunk.size()) > 0) {
    }
    // The counter starts at 0, so the wake-up descriptor is not readable until something writes to
    // it.
    FWake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(FWake, 0);
  }
  void TearDown() override {
    ::close(FEnds[0]);
    ::close(FEnds[1]);
    ::close(FWake);
  }
  // Reads count bytes from the pipe after a pause, from another thread.
  std::thread DrainLater(std::size_t count) {
    // The pause lets WriteAll start waiting first; the lambda captures this, so the thread must be
    // joined before the fixture goes.
    return std::thread([this, count] {
      std::this_thread::sleep_for(30ms);
      std::string buffer(count, '\0');
      EXPECT_GT(::read(FEnds[0], buffer.data(), count), 0);
    });
  }
  int FEnds[2] = {-1, -1};
  int FWake = -1;
  const std::string FText = std::string(100, 't');
};

TEST_F(FullPipe, WaitsForRoomThenWritesEverything) {
  std::thread reader = DrainLater(1 << 16);
  const TWriteResult r = WriteAll(FEnds[1], FText.data(), FText.size(), Clock::now() + 5s, FWake);
  reader.join();
  EXPECT_EQ(r.written, FText.size());
  EXPECT_EQ(r.error, 0);
}

TEST_F(FullPipe, GivesUpAtTheDeadline) {
  const auto start = Clock::now();
  const TWriteResult r = WriteAll(FEnds[1], FText.data(), FText.size(), start + 60ms, FWake);
  EXPECT_EQ(r.written, 0u);
  EXPECT_EQ(r.error, ETIMEDOUT);
  // At least 60 ms shows it waited on the full pipe rather than failing at once.
  EXPECT_GE(Clock::now() - start, 60ms);
}

TEST_F(FullPipe, AWakeUpFromAnotherThreadEndsTheWait) {
  std::thread waker([this] {
    std::this_thread::sleep_for(30ms);
    ::eventfd_write(FWake, 1);
  });
  const auto start = Clock::now();
  const TWriteResult r = WriteAll(FEnds[1], FText.data(), FText.size(), start + 10s, FWake);
  waker.join();
  EXPECT_EQ(r.error, ECANCELED);
  EXPECT_EQ(r.written, 0u);
  // Far below the 10 s deadline, so the end came from the wake-up, not a timeout.
  EXPECT_LT(Clock::now() - start, 2s);
}

TEST_F(FullPipe, AWakeUpMattersOnlyWhileWaiting) {
  ::eventfd_write(FWake, 1);
  std::string room(1 << 16, '\0');
  ASSERT_GT(::read(FEnds[0], room.data(), room.size()), 0);
  const TWriteResult r = WriteAll(FEnds[1], FText.data(), FText.size(), Clock::now() + 5s, FWake);
  EXPECT_EQ(r.written, FText.size());
  EXPECT_EQ(r.error, 0);
}

}  // namespace
}  // namespace norv::posix
