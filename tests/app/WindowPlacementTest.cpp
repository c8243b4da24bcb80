/*
 * Checks the text form of a saved window placement. formatWindowPlacement writes ten
 * comma-separated integers and parseWindowPlacement reads them back, returning an empty optional
 * for any text that is not exactly ten acceptable numbers. placementStartState maps the show
 * command to the state the window starts in.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

TEST(WindowPlacement, FormatsTheTenNumbersAndReadsThemBack) {
  WindowPlacement p;
  p.flags = kPlacementRestoreToMaximised;
  p.showCommand = kShowMaximised;
  p.minX = -1;
  p.minY = -1;
  p.maxX = -8;
  p.maxY = -8;
  p.left = 22;
  p.top = 29;
  p.right = 1046;
  p.bottom = 797;
  std::string text = formatWindowPlacement(p);
  // Fields are written in this order: flags, show command, the minimised point, the maximised
  // point, then left, top, right and bottom; the restore flag writes as 2 and the maximised
  // command as 3.
  EXPECT_EQ(text, "2,3,-1,-1,-8,-8,22,29,1046,797");
  auto back = parseWindowPlacement(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(formatWindowPlacement(*back), text);
}

TEST(WindowPlacement, AcceptsOnlyExactlyTenNumbers) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // Besides the count, a negative flags field and a value beyond int are refused, while blanks
  // around the numbers pass.
  const Case cases[] = {
      {"0,1,-1,-1,-1,-1,100,80,740,560", true},
      {" 0, 1, -1, -1, -1, -1, 100, 80, 740, 560 ", true},  // blanks as sscanf skips them
      {"", false},
      {"0,1,-1,-1,-1,-1,100,80,740", false},              // nine
      {"0,1,-1,-1,-1,-1,100,80,740,560,7", false},        // eleven
      {"0,1,-1,-1,-1,-1,100,80,740,560x", false},         // trailing text
      {"0,1,-1,-1,-1,-1,100,,740,560", false},            // empty field
      {"0;1;-1;-1;-1;-1;100;80;740;560", false},          // wrong separator
      {"-2,1,-1,-1,-1,-1,100,80,740,560", false},         // negative flags
      {"0,1,-1,-1,-1,-1,100,80,99999999999,560", false},  // beyond int
      {"a,b,c,d,e,f,g,h,i,j", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseWindowPlacement(c.text).has_value(), c.accepted) << '"' << c.text << '"';
}

TEST(WindowPlacement, StartStateFollowsTheShowCommand) {
  struct Case {
    unsigned showCommand;
    StartState state;
  };
  // Among these cases only 3 maximises, while 2, 6 and 7 minimise; the other commands listed, 0,
  // 1, 5 and 9, start normal.
  const Case cases[] = {{0, StartState::Normal},    {1, StartState::Normal},
                        {2, StartState::Minimised}, {3, StartState::Maximised},
                        {5, StartState::Normal},    {6, StartState::Minimised},
                        {7, StartState::Minimised}, {9, StartState::Normal}};
  for (const Case& c : cases) {
    WindowPlacement p;
    p.showCommand = c.showCommand;
    EXPECT_EQ(placementStartState(p), c.state) << c.showCommand;
  }
}

}  // namespace
}  // namespace vantorix
