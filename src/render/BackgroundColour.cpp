/*
 * Runs the palette command: the chosen 0x00BBGGRR colour is split into channels, saved to the
 * settings and made the GL clear colour.
 */
#include "render/BackgroundColour.h"

#include <GL/gl.h>

#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void runBackgroundColourCommand(SceneState& scene, Shell& shell) {
  ViewWindow& view = scene.view;
  uint32_t chosen = view.backgroundColor;
  if (shell.chooseColour(view.backgroundColor, chosen)) {
    view.backgroundColor = chosen;
    scene.environment.skyBoxOn = kFlagOff;
    // Red sits in the low byte, so 0x00336699 gives red 153, green 102 and blue 51, and 153 / 255
    // stores 0.6.
    const int red = chosen & 0xFF;
    const int green = (chosen >> 8) & 0xFF;
    const int blue = (chosen >> 16) & 0xFF;
    shell.writeProfileInt("Red", "Value", red);
    shell.writeProfileInt("Green", "Value", green);
    shell.writeProfileInt("Blue", "Value", blue);
    constexpr float kChannelScale = 1.0f / 255.0f;
    view.backgroundRed = red * kChannelScale;
    view.backgroundGreen = green * kChannelScale;
    view.backgroundBlue = blue * kChannelScale;
    glClearColor(view.backgroundRed, view.backgroundGreen, view.backgroundBlue, 0.0f);
  }
  // The clear runs on cancel too, so both buffers show the current clear colour at once.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace vantorix
