// A GoogleTest fixture with a current headless GL context shared by the whole test suite.
// Tests skip (not fail) where no EGL driver exists.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/EglContext.h"

namespace vantorix {

class HeadlessGlTest : public ::testing::Test {
 public:
  static void releaseSharedContext();

 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  static std::unique_ptr<EglContext>& sharedContext();
  static std::string& contextError();
};

}  // namespace vantorix
