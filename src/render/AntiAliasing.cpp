/*
 * Turns accumulation anti-aliasing on or off and sets its pass count by writing only fields of the
 * view, which the frame reads later.
 */
#include "render/AntiAliasing.h"

#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int32_t kModeOn = 2;
constexpr int32_t kModeOff = 0;

}  // namespace

bool toggleAntiAliasing(ViewWindow& view) {
  clickToggle(view.antiAliasOn, view.antiAliasClicks);
  if (flagOn(view.antiAliasOn)) {
    view.antiAliasMode = kModeOn;
    return true;
  }
  view.antiAliasMode = kModeOff;
  view.reprojectRequest = kFlagOn;
  return false;
}

void chooseAntiAliasSamples(ViewWindow& view, int item) {
  // Item 0 is the heading and other indexes fall outside the table, so both are ignored.
  if (item < 1 || item >= kAntiAliasComboItems) return;
  view.antiAliasSamples = kAntiAliasSamplesOfItem[item];
}

}  // namespace vantorix
