/*
 * Converts the main window's placement between its ten-number settings text and a WindowPlacement,
 * and maps a placement to the state a restored window starts in. Parsing walks one cursor through
 * the text and accepts only exactly ten whole numbers that fit in an int. The first two must not
 * be negative, and any other text makes it fail. Formatting writes the fields in the same order,
 * so its output parses back to equal values.
 */
#include "app/WindowPlacement.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vantorix {

namespace {

constexpr int kPlacementNumbers = 10;

// One number of the list, with the blanks sscanf would skip before it; advances `cursor` past
// the number.
bool readNumber(const char*& cursor, long long& value) {
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  // An empty field such as in "1,,3" is refused here, before strtoll is called.
  if (*cursor == '\0' || *cursor == ',') return false;
  char* end = nullptr;
  // errno is cleared so that ERANGE can only come from this call.
  errno = 0;
  value = std::strtoll(cursor, &end, 10);
  // ERANGE covers values beyond long long; fitsInt then narrows the check to int.
  if (end == cursor || errno == ERANGE) return false;
  cursor = end;
  return true;
}

bool fitsInt(long long value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

std::optional<WindowPlacement> parseWindowPlacement(const std::string& text) {
  long long numbers[kPlacementNumbers];
  const char* cursor = text.c_str();
  for (int i = 0; i < kPlacementNumbers; ++i) {
    if (i > 0) {
      // The comma must directly follow the digits: "1, 2" parses but "1 ,2" fails, since blanks
      // are only skipped before a number.
      if (*cursor != ',') return std::nullopt;
      ++cursor;
    }
    if (!readNumber(cursor, numbers[i]) || !fitsInt(numbers[i])) return std::nullopt;
  }
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  // Trailing text is refused, including an eleventh number.
  if (*cursor != '\0') return std::nullopt;
  // Flags and show command are stored unsigned, so "-1" in either field rejects the whole text.
  if (numbers[0] < 0 || numbers[1] < 0) return std::nullopt;

  WindowPlacement p;
  p.flags = static_cast<unsigned>(numbers[0]);
  p.showCommand = static_cast<unsigned>(numbers[1]);
  p.minX = static_cast<int>(numbers[2]);
  p.minY = static_cast<int>(numbers[3]);
  p.maxX = static_cast<int>(numbers[4]);
  p.maxY = static_cast<int>(numbers[5]);
  p.left = static_cast<int>(numbers[6]);
  p.top = static_cast<int>(numbers[7]);
  p.right = static_cast<int>(numbers[8]);
  p.bottom = static_cast<int>(numbers[9]);
  return p;
}

std::string formatWindowPlacement(const WindowPlacement& p) {
  char text[160];
  // Ten numbers of at most 11 characters each plus nine commas come to 119 characters, so 160 is
  // enough.
  std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCommand, p.minX,
                p.minY, p.maxX, p.maxY, p.left, p.top, p.right, p.bottom);
  return text;
}

StartState placementStartState(const WindowPlacement& placement) {
  // Any value not listed here, including kShowNormal, starts the window normal.
  switch (placement.showCommand) {
    case kShowMaximised:
      return StartState::Maximised;
    case kShowMinimised:
    case 6:   // minimise
    case 7:   // show minimised without activating
    case 11:  // force minimise
      return StartState::Minimised;
    default:
      return StartState::Normal;
  }
}

}  // namespace vantorix
