#pragma once

#include "platform/scene/component.h"

namespace lh {

/// The developers' switches, on a node of the first scene. A release keeps them all off.
///
/// Attributes: its public fields.
class DebugSwitch final : public Component {
 public:
  /// The first one that woke.
  static inline Ref<DebugSwitch> Instance;

  static bool EditStageMode() { return false; }
  static bool InitFaceBook() { return true; }
  static float TimeScale();
  static void SetTimeScale(float scale);

  void Configure(const Attributes& attributes) override;

  /// The notice window shows a text asset instead of the remote notice.
  bool TestNotice = false;
  /// Levels pass themselves.
  bool AutoPass = false;
  /// The game plays by itself, with every feature switched off.
  bool AutoTest = false;
  /// In develop mode, stands in for `App::LT` if above 0.
  int debugLT = 0;
  /// In develop mode, opens the endless rewards: 1 with advertisements, 2 without.
  int OpenEndless = 0;
  bool ShowThinkAnalyticsLog = false;

 private:
  void OnWake() override;
};

}  // namespace lh
