#pragma once

#include "platform/core/callback.h"

namespace lh {

class Image;
class Node;

/// The loading bar of the first scene, which stands from the start until the title is shown.
class UIMainLoading final : public Tracked {
 public:
  /// The first one that was made, until its `Destroy`. Whoever makes it owns it.
  static Ref<UIMainLoading> Instance() { return instance; }

  UIMainLoading();

  /// Finds the bar in the scene, empties it and shows it.
  void Init();
  /// From 0 to 1.
  void SetProcess(float value);
  /// Takes the bar away, then starts to fade the rest and calls back at once.
  void HideLoadingProcess(Action onComplete);
  void Destroy();

  Ref<Node> transform;

 private:
  static inline Ref<UIMainLoading> instance;

  Ref<Image> m_progress;
  Ref<Node> m_progressBg;
};

}  // namespace lh
