#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/callback.h"

namespace lh {

class ClipPlayer;

/// One play of a clip, with a delay and callbacks: `CustomPlay(player, "Open")->OnComplete(done).Start()`.
class AnimationItem : public std::enable_shared_from_this<AnimationItem> {
 public:
  /// Throws without a player.
  AnimationItem(Ref<ClipPlayer> anim, std::string clip, float duration);

  AnimationItem& SetDelay(float seconds);
  AnimationItem& OnStart(Action action);
  /// Runs in the frame after the clip's end, even if the player is gone by then.
  AnimationItem& OnComplete(Action action);

  /// Takes the place of the item that was started on the same node before; that one's callbacks never run.
  void Start();
  void PlayClip();
  void Complete() const { m_onComplete(); }

  bool IsDestoryed() const { return !m_anim; }
  bool IsPlaying() const { return m_isPlaying; }
  bool Enabled() const;
  float GetStartTime() const { return m_startTime; }
  float GetCompleteTime() const { return m_startTime + m_duration; }

 private:
  Ref<ClipPlayer> m_anim;
  std::string m_clip;
  float m_duration;
  float m_delay = 0;
  float m_startTime = 0;
  Action m_onStart;
  Action m_onComplete;
  bool m_isPlaying = false;
};

/// Plays clips with callbacks, and holds them in a pose.
class AnimationExtensions {
 public:
  /// A clip that the player lacks is taken from the loaded bundles. One that is nowhere is logged and takes no time,
  /// so that whoever waits for it goes on.
  static std::shared_ptr<AnimationItem> CustomPlay(Ref<ClipPlayer> animation, const std::string& clipName);
  static void ClearPlayCallback(Ref<ClipPlayer> animation);

  // These do nothing for an empty name, or a clip that the player does not hold.
  static void ResetAnimation(Ref<ClipPlayer> target, std::string_view name);
  static void SetToTime(Ref<ClipPlayer> target, std::string_view name, float time);
  /// At 60 frames a second.
  static void SetToFrame(Ref<ClipPlayer> target, std::string_view name, int frame);
  static void SetToEnd(Ref<ClipPlayer> target, std::string_view name);
  static float GetTime(Ref<ClipPlayer> target, std::string_view name);

  /// Sets the default clip to the game's time, so that the loops of several objects run in step.
  static void SyncPlayTime(Ref<ClipPlayer> target);

  /// For the game's frame hook.
  static void Update();
};

}  // namespace lh
