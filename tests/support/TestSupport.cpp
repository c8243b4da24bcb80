/*
 * Keeps one EGL context for the whole process. The first suite's SetUpTestSuite creates it, each
 * test's SetUp makes it current or ends the test through VANTORIX_NO_GL, and a global environment
 * releases it after the last test.
 */
#include "support/HeadlessGl.h"

namespace vantorix {

namespace {

// Ends the shared context before the process exits, so the driver's state goes with it.
class SharedContextEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { HeadlessGlTest::releaseSharedContext(); }
};

const auto* const kSharedContextEnvironment =
    ::testing::AddGlobalTestEnvironment(new SharedContextEnvironment);

}  // namespace

GlVerdict glVerdict(bool contextAvailable, const char* ci) {
  if (contextAvailable) return GlVerdict::Run;
  // Without a context, an empty CI value skips just as an unset one does.
  return ci != nullptr && ci[0] != '\0' ? GlVerdict::Fail : GlVerdict::Skip;
}

void HeadlessGlTest::releaseSharedContext() {
  sharedContext().reset();
}

std::unique_ptr<EglContext>& HeadlessGlTest::sharedContext() {
  static std::unique_ptr<EglContext> context;
  return context;
}

std::string& HeadlessGlTest::contextError() {
  static std::string error;
  return error;
}

void HeadlessGlTest::SetUpTestSuite() {
  // A stored error message stops later suites from trying again.
  if (!sharedContext() && contextError().empty()) {
    sharedContext() = EglContext::create(contextError());
  }
}

void HeadlessGlTest::SetUp() {
  if (!sharedContext()) VANTORIX_NO_GL("no headless GL context: " << contextError());
  ASSERT_TRUE(sharedContext()->makeCurrent());
}

}  // namespace vantorix
