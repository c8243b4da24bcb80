// Interrupts: how the tools stop on Ctrl+C (SIGINT) and SIGTERM.
//
// Instead of dying where they stand, the tools note the signal in a stop flag and look at it
// between steps (frames, and inside a frame between copies, stages and passes), so the file
// being written is finished or removed and the exit status says which signal ended the run.
#pragma once

#include <atomic>

namespace vantorix {

// Handles SIGINT and SIGTERM for its lifetime, the previous handlers coming back after it.
// One at a time: the handlers share one flag.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  const std::atomic<bool>& flag() const;
  bool stopped() const { return flag().load(); }
  // 128 + the signal's number, as a shell reports a command a signal ended: 130 for SIGINT,
  // 143 for SIGTERM.
  int exitCode() const;

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

}  // namespace vantorix
