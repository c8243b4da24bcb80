// A GoogleTest fixture with a current headless GL context shared by the whole test suite.
//
// Where no context can be made the test is skipped on a developer's machine and fails under
// CI (the environment variable CI set and not empty): the build machine is meant to have a
// driver, and a render suite that skips everything there would pass without testing anything.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/EglContext.h"

namespace vantorix {

// What a test that needs OpenGL does.
enum class GlVerdict { Run, Skip, Fail };

// `ci`: the value of the environment variable CI, null when it is not set.
GlVerdict glVerdict(bool contextAvailable, const char* ci);

// Whether a missing GL context fails the test in this run (CI set).
inline bool missingGlFails() {
  return glVerdict(false, std::getenv("CI")) == GlVerdict::Fail;
}

// Ends the current test for lack of OpenGL: skipped, or failed under CI. `why` is streamed
// into the message, so it can be a chain: VANTORIX_NO_GL("no context: " << error).
// Only in functions returning void (test bodies, SetUp), as GTEST_SKIP.
#define VANTORIX_NO_GL(why)                                                   \
  do {                                                                        \
    if (::vantorix::missingGlFails()) {                                       \
      GTEST_FAIL() << "CI is set, so OpenGL must be available here: " << why; \
    } else {                                                                  \
      GTEST_SKIP() << why;                                                    \
    }                                                                         \
  } while (false)

class HeadlessGlTest : public ::testing::Test {
 public:
  static void releaseSharedContext();

 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  // True when SetUp ended without a usable context (skipped or failed): a derived SetUp
  // returns at once then, as nothing in GL can work.
  bool noUsableGl() const { return IsSkipped() || HasFatalFailure(); }

  static std::unique_ptr<EglContext>& sharedContext();
  static std::string& contextError();
};

}  // namespace vantorix
