/*
 * For a guard's lifetime, SIGINT and SIGTERM only record the signal in shared atomics, which
 * running work polls and turns into an exit code.
 */
#include "app/Interrupts.h"

#include <csignal>

namespace vantorix {

namespace {

std::atomic<bool> gStop{false};
std::atomic<int> gStopSignal{0};

extern "C" void onStopSignal(int signal) {
  gStopSignal.store(signal);
  gStop.store(true);
}

}  // namespace

InterruptGuard::InterruptGuard() {
  // Reset so that a stop seen under an earlier guard does not end the new run at once.
  gStop = false;
  gStopSignal = 0;
  previousInt_ = std::signal(SIGINT, onStopSignal);
  previousTerm_ = std::signal(SIGTERM, onStopSignal);
}

InterruptGuard::~InterruptGuard() {
  std::signal(SIGINT, previousInt_);
  std::signal(SIGTERM, previousTerm_);
}

const std::atomic<bool>& InterruptGuard::flag() const {
  return gStop;
}

int InterruptGuard::exitCode() const {
  const int signal = gStopSignal.load();
  // 128 plus the signal, giving 130 for SIGINT and 143 for SIGTERM; with no signal recorded it
  // reports 130.
  return 128 + (signal > 0 ? signal : SIGINT);
}

}  // namespace vantorix
