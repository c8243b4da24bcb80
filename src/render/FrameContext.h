// FrameContext: what one frame works with, handed to every stage.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace vantorix {

struct SceneState;
struct FrameTarget;
struct ModelStore;
struct CollisionShapes;
struct EffectsRuntime;
class Shell;

struct FrameContext {
  SceneState& scene;
  Shell& shell;
  FrameTarget& target;
  std::vector<std::string>* trace = nullptr;  // tests: every stage that runs, in order
  // Frames start at least 10 ms apart (off for batch rendering). With `pacedSince`, the
  // start of the previous frame, only what that frame left of the 10 ms is slept, and the
  // start of this frame is stored there; without it every frame sleeps the whole 10 ms.
  bool pacing = true;
  std::chrono::steady_clock::time_point* pacedSince = nullptr;
  int pass = 0;       // anti-aliasing pass being drawn
  int passCount = 1;  // passes of the pass loop being run

  // State that changes once a frame (motion, phases) advances in the last pass only, so
  // every pass of a frame draws the same picture.
  bool lastPass() const { return pass >= passCount - 1; }
  bool videoExportRunning = false;    // set by the video export for its run
  ModelStore* store = nullptr;        // the program's model records; model stages skip without
  CollisionShapes* shapes = nullptr;  // the slots' and bullets' hit shapes; hit tests skip without
  EffectsRuntime* effectsRuntime = nullptr;  // particle emitters, fire, their random numbers;
                                             // particles and fire draw nothing without
  // Set from outside (a tool's SIGINT or SIGTERM) to abandon the frame being drawn: the pass
  // loop, the stage table and the long loops inside stages (the copies of a static set) look
  // at it and stop drawing. A frame abandoned this way is unfinished and must not be shown.
  const std::atomic<bool>* stop = nullptr;
  bool stopRequested() const { return stop && stop->load(std::memory_order_relaxed); }
};

// Records a stage in the trace (when one is attached); stages call it first thing.
inline void traceStage(FrameContext& frame, const char* name) {
  if (frame.trace) frame.trace->emplace_back(name);
}

inline void traceStage(FrameContext& frame, const char* name, int index) {
  if (frame.trace) frame.trace->push_back(std::string(name) + ":" + std::to_string(index));
}

}  // namespace vantorix
