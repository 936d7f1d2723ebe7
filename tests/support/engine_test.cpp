/*
 * Runs the engine frame by frame for a test and collects the log lines of level ContentFault and
 * above. The constructor puts its sink in place of the outer one; the destructor restores that and
 * fails the test if lines remain that TakeErrors did not take.
 */
#include "support/engine_test.h"

#include <cmath>

#include "platform/engine.h"

namespace lh {
namespace {

int FramesIn(float seconds) {
  return static_cast<int>(std::lround(seconds / Engine::kFixedStep));
}

}  // namespace

EngineTest::EngineTest() {
  m_outer_sink = Log::SetSink([this](LogLevel level, std::string_view line) {
    if (level >= LogLevel::ContentFault) {
      m_errors.emplace_back(line);
    }
  });
  Engine::RegisterComponents();
}

EngineTest::~EngineTest() {
  // Before the sink is restored, so that errors logged during shutdown count too.
  Engine::Shutdown();
  Log::SetSink(m_outer_sink);
  EXPECT_THAT(m_errors, testing::IsEmpty());
}

void EngineTest::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    Engine::RunFrame();
  }
}

void EngineTest::RunSeconds(float seconds) {
  RunFrames(FramesIn(seconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
  for (int frame = 0; frame < FramesIn(seconds) && !condition(); ++frame) {
    Engine::RunFrame();
  }
  return condition();
}

std::vector<std::string> EngineTest::TakeErrors() {
  return std::exchange(m_errors, {});
}

}  // namespace lh
