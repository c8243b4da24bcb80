#include "app/FileFilters.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

TEST(FileFilters, ChooserFiltersBecomeQtNameFilters) {
  struct Case {
    const char* filter;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"3DS Files (*.3ds)|*.3ds|All Files (*.*)|*.*||", {"3DS Files (*.3ds)", "All Files (*)"}},
      // The description names other patterns than the ones that filter: both stay visible.
      {"Desc (*.jpg)|*.*|All Files (*.*)|*.*||", {"Desc (*.jpg) (*)", "All Files (*)"}},
      {"Pictures (*.jpg;*.bmp)|*.jpg;*.bmp||", {"Pictures (*.jpg *.bmp)"}},
      {"Sequences|*.vtrx||", {"Sequences (*.vtrx)"}},
      {"Sequences|*.vtrx", {"Sequences (*.vtrx)"}},  // no closing bars
      {"", {"All Files (*)"}},
      {"|||", {"All Files (*)"}},
      {"Lonely description", {"All Files (*)"}},
      {"Empty patterns||", {"Empty patterns (*)"}},  // no pattern: every file
  };
  for (const Case& c : cases) EXPECT_EQ(chooserNameFilters(c.filter), c.expected) << c.filter;
}

}  // namespace
}  // namespace vantorix
