/*
 * Holds the frame's stage table and walks it for one anti-aliasing pass. Each row names a stage
 * function, the passes that keep it, the range of slots, sets or parts it runs over, and an
 * optional condition. runFrameStages groups neighbouring rows over the same range and runs the
 * whole group index by index. For each row and index, stageRuns decides from the pass kind,
 * timelinePlaying, the last-pass flag and the condition; runStage then resets the drawing state
 * and calls the stage. The walk checks frame.stopRequested before every row, so a stop ends the
 * pass between two stages.
 */
#include "frame/FrameStages.h"

#include <iterator>

#include "animation/Flight.h"
#include "effects/Blur.h"
#include "effects/Bullets.h"
#include "effects/Explosions.h"
#include "effects/Fire.h"
#include "environment/Planets.h"
#include "environment/SkyBox.h"
#include "environment/Terrain.h"
#include "environment/Tunnel.h"
#include "models/AddOnParts.h"
#include "models/ModelSlotDrawing.h"
#include "models/ModelSlotRequests.h"
#include "models/StaticModels.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Condition for slot rows: draws the slot only while its shown flag is on.
bool slotShown(const FrameContext& frame, int slot) {
  return flagOn(frame.scene.slots[slot].slotShown);
}

bool slotFlying(const FrameContext& frame, int slot) {
  return flagOn(frame.scene.slots[slot].flying);
}

bool partVisible(const FrameContext& frame, int part) {
  return addOnPartVisible(frame.scene, part);
}

// The index is ignored; the flight window is drawn once for the frame if any slot is flying.
bool anySlotFlying(const FrameContext& frame, int) {
  for (const ModelSlot& slot : frame.scene.slots) {
    if (flagOn(slot.flying)) return true;
  }
  return false;
}

// The blur captures draw model slots the models' way.
void captureMotionBlurStage(FrameContext& frame) {
  // Adapts the blur capture to a frame-wide row by passing the plain slot drawing as its callback.
  captureMotionBlur(frame, DrawSlotPlainly);
}

void radialBlurStage(FrameContext& frame) {
  setUpRadialBlur(frame, DrawSlotPlainly);
}

// Rows marked with both bits are drawn by the main pass and also by the timeline frame.
constexpr uint8_t kBothPasses = kInMainPass | kInTimelinePass;

// clang-format off
constexpr FrameStage kFrameStages[] = {
  // name                 work                            runs                              over                    frame function                  indexed function             condition
  {"motionBlurCapture",   kDraws,                         kBothPasses,                      StageOver::Frame,       captureMotionBlurStage,         nullptr,                     nullptr},
  {"motionBlurRequest",   kServesRequests,                kInMainPass,                      StageOver::Frame,       serveMotionBlurTextureRequest,  nullptr,                     nullptr},
  {"radialBlur",          kDraws,                         kBothPasses,                      StageOver::Frame,       radialBlurStage,                nullptr,                     nullptr},
  {"skyBox",              kDraws,                         kBothPasses,                      StageOver::Frame,       runSkyStage,                    nullptr,                     nullptr},
  {"skyBoxRequests",      kServesRequests,                kInMainPass | kWhileTimelinePlays, StageOver::Frame,      serveSkyFaceRequests,           nullptr,                     nullptr},
  {"tunnel",              kDraws | kServesRequests | kAdvancesTime, kBothPasses,            StageOver::Frame,       runTunnelStage,                 nullptr,                     nullptr},
  {"terrain",             kDraws | kServesRequests | kAdvancesTime, kBothPasses,            StageOver::Frame,       runTerrainStage,                nullptr,                     nullptr},
  {"terrainRequests",     kServesRequests,                kInMainPass,                      StageOver::Frame,       serveTerrainFileRequests,       nullptr,                     nullptr},
  {"planets",             kDraws | kServesRequests | kAdvancesTime, kBothPasses,            StageOver::Frame,       runPlanetStage,                 nullptr,                     nullptr},
  {"flightWindow",        kDraws,                         kInMainPass,                      StageOver::Frame,       drawFlightWindow,               nullptr,                     anySlotFlying},
  {"wireframe",           kDraws,                         kBothPasses,                      StageOver::Frame,       applyWireframeSwitch,           nullptr,                     nullptr},
  // Model slot 1, then the key fire, then slots 2 to 8 with the same steps. The slot's hit
  // shape takes the placement its drawing leaves; its explosion follows.
  {"slot",                kDraws | kAdvancesTime,         kBothPasses,                      StageOver::Slot1,       nullptr,                        DrawModelSlot,               slotShown},
  {"slotShape",           kPlacesShapes,                  kBothPasses,                      StageOver::Slot1,       nullptr,                        placeSlotShape,              slotShapeApplies},
  {"explosion",           kDraws | kAdvancesTime,         kBothPasses,                      StageOver::Slot1,       nullptr,                        explodeSlot,                 explosionApplies},
  {"flightSample",        kAdvancesTime,                  kInMainPass | kInLastPassOnly,    StageOver::Slot1,       nullptr,                        recordFlightSample,          slotFlying},
  {"flightMesh",          kDraws,                         kInMainPass,                      StageOver::Slot1,       nullptr,                        drawFlightMesh,              slotFlying},
  {"slotRequests",        kServesRequests,                kInMainPass | kWhileTimelinePlays, StageOver::Slot1,      nullptr,                        serveModelSlotRequests,      nullptr},
  // The parts ride on slot 1, so the timeline frame draws them with its keyed values.
  {"addOnPart",           kDraws,                         kBothPasses,                      StageOver::AddOnParts,  nullptr,                        DrawAddOnPart,               partVisible},
  {"keyFire",             kDraws | kAdvancesTime,         kBothPasses,                      StageOver::Frame,       drawKeyFire,                    nullptr,                     nullptr},
  {"keyFireBanner",       kDraws | kServesRequests,       kInMainPass | kWhileTimelinePlays, StageOver::Frame,      drawKeyFireBanner,              nullptr,                     nullptr},
  {"slot",                kDraws | kAdvancesTime,         kBothPasses,                      StageOver::Slots2To8,   nullptr,                        DrawModelSlot,               slotShown},
  {"slotShape",           kPlacesShapes,                  kBothPasses,                      StageOver::Slots2To8,   nullptr,                        placeSlotShape,              slotShapeApplies},
  {"explosion",           kDraws | kAdvancesTime,         kBothPasses,                      StageOver::Slots2To8,   nullptr,                        explodeSlot,                 explosionApplies},
  {"flightSample",        kAdvancesTime,                  kInMainPass | kInLastPassOnly,    StageOver::Slots2To8,   nullptr,                        recordFlightSample,          slotFlying},
  {"flightMesh",          kDraws,                         kInMainPass,                      StageOver::Slots2To8,   nullptr,                        drawFlightMesh,              slotFlying},
  {"slotRequests",        kServesRequests,                kInMainPass,                      StageOver::Slots2To8,   nullptr,                        serveModelSlotRequests,      nullptr},
  // The catalogue request of a set is served by its drawing; the file choosers only in the
  // main pass.
  {"staticSet",           kDraws | kServesRequests,       kBothPasses,                      StageOver::StaticSets,  nullptr,                        DrawStaticSet,               nullptr},
  {"staticSetRequests",   kServesRequests,                kInMainPass,                      StageOver::StaticSets,  nullptr,                        ServeStaticSetFileRequests,  nullptr},
  {"blurComposite",       kDraws,                         kBothPasses,                      StageOver::Frame,       compositeBlur,                  nullptr,                     nullptr},
  {"fire",                kDraws | kAdvancesTime,         kBothPasses,                      StageOver::AllSlots,    nullptr,                        drawSlotFire,                nullptr},
};
// clang-format on

constexpr int kStageCount = static_cast<int>(std::size(kFrameStages));

// A half-open index range: first is run, end is not.
struct IndexRange {
  int first;
  int end;
};

// Maps a row's range to the indices it is run for: Slot1 gives only index 0, Slots2To8 gives 1 up
// to kModelSlotCount, and AllSlots covers both. Frame rows leave the switch and get {0, 1}, so
// they run exactly once.
IndexRange indicesOf(StageOver over) {
  switch (over) {
    case StageOver::Slot1:
      return {0, 1};
    case StageOver::Slots2To8:
      return {1, kModelSlotCount};
    case StageOver::AllSlots:
      return {0, kModelSlotCount};
    case StageOver::StaticSets:
      return {0, kStaticSetCount};
    case StageOver::AddOnParts:
      return {0, kAddOnPartCount};
    case StageOver::Frame:
      break;
  }
  return {0, 1};
}

bool stageRuns(const FrameStage& stage, const FrameContext& frame, PassKind kind, int index) {
  // A row must carry the bit of the running pass kind; for example, the timeline pass skips
  // "flightMesh", which carries only kInMainPass.
  const uint8_t pass = kind == PassKind::Main ? kInMainPass : kInTimelinePass;
  if (!(stage.runs & pass)) return false;
  // While the timeline plays, the timeline frame draws the picture; the main pass keeps
  // only the requests that cannot wait.
  if (kind == PassKind::Main && frame.scene.timelinePlaying && !(stage.runs & kWhileTimelinePlays))
    return false;
  // With three anti-aliasing passes, a last-pass-only row such as "flightSample" runs in the third
  // pass only.
  if ((stage.runs & kInLastPassOnly) && !frame.lastPass()) return false;
  // A row without a condition always applies; otherwise the condition gets the current index.
  return !stage.applies || stage.applies(frame, index);
}

void runStage(const FrameStage& stage, FrameContext& frame, int index) {
  // What an earlier stage left behind must not change how this one looks.
  if (stage.work & kDraws) resetStageState();
  if (stage.over == StageOver::Frame) {
    traceStage(frame, stage.name);
    stage.run(frame);
  } else {
    // The trace shows a 1-based index, so slot index 2 appears as slot 3.
    traceStage(frame, stage.name, index + 1);
    stage.runAt(frame, index);
  }
}

}  // namespace

// Hands out the table with its row count through the out parameter; the table is constant and
// shared by every caller.
const FrameStage* frameStages(int& count) {
  count = kStageCount;
  return kFrameStages;
}

// The outer loop moves from one group of rows to the next. A group is a single Frame row, or the
// longest run of neighbouring rows with the same range.
void runFrameStages(FrameContext& frame, PassKind kind) {
  int first = 0;
  while (first < kStageCount) {
    // A run of neighbouring rows over the same slots or sets goes index by index.
    const StageOver over = kFrameStages[first].over;
    int end = first + 1;
    // Frame rows are never grouped, so two neighbouring frame-wide rows still run one after the
    // other as separate groups.
    if (over != StageOver::Frame) {
      while (end < kStageCount && kFrameStages[end].over == over) ++end;
    }
    // For example, the six Slots2To8 rows form one group: index 1 runs "slot" through
    // "slotRequests", then index 2 runs them all, and so on. Each slot's shape, explosion and
    // flight sample therefore follow its own drawing.
    const IndexRange range = indicesOf(over);
    for (int index = range.first; index < range.end; ++index) {
      for (int row = first; row < end; ++row) {
        // Checked before each row, so a stop leaves the rest of the pass undrawn rather than
        // stopping part-way through a stage.
        if (frame.stopRequested()) return;
        if (stageRuns(kFrameStages[row], frame, kind, index))
          runStage(kFrameStages[row], frame, index);
      }
    }
    // The next group starts right after this one, so every row is visited once per index of its
    // group.
    first = end;
  }
}

}  // namespace vantorix
