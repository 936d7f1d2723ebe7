#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace lh {

/// The fixture of tests that run the engine. An error or content fault that the test does not take fails it.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// Frames of 1/60 s.
  static void RunFrames(int count = 1);
  static void RunSeconds(float seconds);
  /// False if the condition does not come true within that much game time.
  static bool RunUntil(const std::function<bool()>& condition, float seconds = 60);

  /// The errors and content faults logged since the last call.
  std::vector<std::string> TakeErrors();

 private:
  std::vector<std::string> m_errors;
  Log::Sink m_outer_sink;
};

}  // namespace lh
