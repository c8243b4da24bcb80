// When a test that needs OpenGL runs, skips or fails: decided from the context and the CI
// variable alone, so the CI rule is tested without a broken driver.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

const char* name(GlVerdict verdict) {
  switch (verdict) {
    case GlVerdict::Run:
      return "run";
    case GlVerdict::Skip:
      return "skip";
    case GlVerdict::Fail:
      return "fail";
  }
  return "?";
}

TEST(GlVerdict, CiTurnsAMissingContextFromASkipIntoAFailure) {
  const struct {
    const char* ci;  // null: not set
    bool contextAvailable;
    GlVerdict want;
  } cases[] = {
      {nullptr, true, GlVerdict::Run}, {"", true, GlVerdict::Run},
      {"true", true, GlVerdict::Run},  {nullptr, false, GlVerdict::Skip},
      {"", false, GlVerdict::Skip},    {"true", false, GlVerdict::Fail},
      {"1", false, GlVerdict::Fail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("CI=") + (c.ci ? "\"" + std::string(c.ci) + "\"" : "unset") +
                 (c.contextAvailable ? ", context" : ", no context"));
    EXPECT_STREQ(name(glVerdict(c.contextAvailable, c.ci)), name(c.want));
  }
}

// Sets CI for one test and puts back what was there.
class ScopedCi {
 public:
  explicit ScopedCi(const char* value) {
    const char* before = std::getenv("CI");
    if (before) before_ = before;
    hadValue_ = before != nullptr;
    setenv("CI", value, 1);
  }
  ~ScopedCi() {
    if (hadValue_) {
      setenv("CI", before_.c_str(), 1);
    } else {
      unsetenv("CI");
    }
  }

 private:
  std::string before_;
  bool hadValue_ = false;
};

void endForLackOfGl() {
  VANTORIX_NO_GL("no headless GL context: "
                 << "eglInitialize failed (EGL error 0x3001)");
}

// What a fixture without a context reports under CI: a fatal failure (so the test body never
// runs) that names the EGL step.
TEST(GlVerdict, UnderCiTheMissingContextFailsNamingTheStep) {
  const ScopedCi ci("true");
  EXPECT_FATAL_FAILURE(endForLackOfGl(),
                       "CI is set, so OpenGL must be available here: no headless GL context: "
                       "eglInitialize failed (EGL error 0x3001)");
}

}  // namespace
}  // namespace vantorix
