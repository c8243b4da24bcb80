/*
 * Table-driven test of hugePageTunables, which takes the current GLIBC_TUNABLES value, the
 * kernel's transparent huge page setting text and whether a library is preloaded, and returns the
 * value to relaunch with, or an empty string for no relaunch. In the cases, a value comes back
 * only for the bracketed madvise setting with nothing preloaded and no hugetlb tunable already
 * set; other tunables are kept ahead of it, joined by a colon.
 */
#include "platform/HugePages.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorix {
namespace {

TEST(HugePages, RelaunchesOnlyWhereTheTunableIsMissingAndHelps) {
  struct Case {
    const char* name;
    const char* current;  // GLIBC_TUNABLES, null when unset
    const char* thp;      // the kernel's setting
    bool preloaded;
    std::string want;
  };
  // The bracketed word is the kernel's active choice.
  const char* madvise = "always [madvise] never\n";
  const Case cases[] = {
      {"huge pages on request, nothing set", nullptr, madvise, false, "glibc.malloc.hugetlb=1"},
      {"other tunables kept", "glibc.malloc.check=3", madvise, false,
       "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
      {"an empty variable", "", madvise, false, "glibc.malloc.hugetlb=1"},
      {"chosen already: the relaunched program", "glibc.malloc.hugetlb=1", madvise, false, ""},
      {"turned off by the user", "glibc.malloc.check=3:glibc.malloc.hugetlb=0", madvise, false, ""},
      {"huge pages for every block anyway", nullptr, "[always] madvise never\n", false, ""},
      {"huge pages for none", nullptr, "always madvise [never]\n", false, ""},
      {"the setting unreadable", nullptr, "", false, ""},
      {"a preloaded library in charge", nullptr, madvise, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hugePageTunables(c.current, c.thp, c.preloaded), c.want);
  }
}

}  // namespace
}  // namespace vantorix
