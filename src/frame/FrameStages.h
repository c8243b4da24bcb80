// FrameStages: the drawing stages of one anti-aliasing pass, in the one order they run.
//
// Both pass loops are read from this table: the pass loop of renderFrame (the main pass) and
// the pass loop of the timeline frame. A row says what the stage does, which pass runs it,
// over which slots or sets, and under what condition; the stage function itself lives with
// its subsystem. Adding a stage is adding a row.
//
// Rows over the same slots (or sets) that stand next to each other run slot by slot: slot 2's
// drawing, flight sample, flight mesh and requests all come before slot 3's.
#pragma once

#include <cstdint>

namespace vantorix {

struct FrameContext;

// Which pass loop is running.
enum class PassKind {
  Main,      // renderFrame's pass loop
  Timeline,  // renderTimelineFrame's pass loop, drawing the interpolated scene
};

// What a stage does; a stage may do several of these.
enum StageWork : uint8_t {
  kDraws = 1 << 0,           // draws into the frame
  kServesRequests = 1 << 1,  // serves request flags raised by pages and dialogs
  kAdvancesTime = 1 << 2,    // moves something on (phases, ages, recordings): last pass only
  kPlacesShapes = 1 << 3,    // places hit shapes from the model-view matrix the row before it
                             // left current, so it starts from no seam state
};

// When a stage runs.
enum StageRuns : uint8_t {
  kInMainPass = 1 << 0,
  kInTimelinePass = 1 << 1,
  kWhileTimelinePlays = 1 << 2,  // the main pass keeps it while the timeline frame draws
  kInLastPassOnly = 1 << 3,      // the whole stage runs in the frame's last pass only
};

// Over what a stage runs; its function gets the index (slot 0..7, set 0..1, part 0..1).
enum class StageOver : uint8_t { Frame, Slot1, Slots2To8, AllSlots, StaticSets, AddOnParts };

struct FrameStage {
  const char* name;  // as the stage trace shows it ("slot:3" for slot index 2)
  uint8_t work;      // StageWork bits
  uint8_t runs;      // StageRuns bits
  StageOver over;
  void (*run)(FrameContext& frame);                       // for StageOver::Frame
  void (*runAt)(FrameContext& frame, int index);          // for the others
  bool (*applies)(const FrameContext& frame, int index);  // null: always
};

// The table, in frame order.
const FrameStage* frameStages(int& count);

// Runs the stages of one pass of `kind` in order, honouring timelinePlaying (the main pass
// then keeps only the rows marked kWhileTimelinePlays) and the last-pass rule.
void runFrameStages(FrameContext& frame, PassKind kind);

}  // namespace vantorix
