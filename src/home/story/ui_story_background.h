#pragma once

#include <string>

#include "home/story/story_types.h"
#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class ClipPlayer;
class Node;

/// A full-screen picture behind a story's dialog, on the left, the right or in the middle; shown and hidden by clips.
/// Not a window: the story player makes one when a story needs it and destroys it with the story.
class UIStoryBackground : public Tracked {
 public:
  void Init(Ref<Node> root);
  void SetBackground(DialogBGPos pos, const std::string& content);
  void Show(Action onShow);
  void Hide(Action onHide);
  void OnShowOver();
  void OnHideOver();
  void Destory();
  Ref<Node> GetWindow() const { return transform; }
  /// The middle picture while the background is shown.
  Ref<Node> GetCenterBG() const;

 private:
  /// None for a position that has no holder.
  Ref<Node> HolderFor(DialogBGPos pos) const;

  Ref<Node> transform;
  Ref<Node> left;
  Ref<Node> right;
  Ref<Node> center;
  Ref<ClipPlayer> animation;
  Action onShow;
  Action onHide;
};

}  // namespace lh
