// Main window placement as kept in the settings ("Settings"/"MainWndPos").
//
// The text is ten numbers, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d": placement flags, show command,
// minimised position x and y, maximised position x and y, and the normal rectangle left, top,
// right and bottom (right and bottom exclusive). The flag and show-command values are the
// ones the original program stored, so old entries keep their meaning.
#pragma once

#include <optional>
#include <string>

namespace vantorix {

constexpr unsigned kPlacementRestoreToMaximised = 2;  // flag: restore a minimised window maximised
constexpr unsigned kShowNormal = 1;
constexpr unsigned kShowMinimised = 2;
constexpr unsigned kShowMaximised = 3;

struct WindowPlacement {
  unsigned flags = 0;
  unsigned showCommand = kShowNormal;
  int minX = -1, minY = -1;                      // minimised position, -1 = chosen by the desktop
  int maxX = -1, maxY = -1;                      // maximised position, -1 = chosen by the desktop
  int left = 0, top = 0, right = 0, bottom = 0;  // normal rectangle, pixels
};

enum class StartState { Normal, Maximised, Minimised };

// Exactly ten comma-separated whole numbers, or nothing; the first two must not be negative.
std::optional<WindowPlacement> parseWindowPlacement(const std::string& text);
std::string formatWindowPlacement(const WindowPlacement& placement);

// The state a window restored from the placement starts in.
StartState placementStartState(const WindowPlacement& placement);

}  // namespace vantorix
