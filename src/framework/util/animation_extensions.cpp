/*
 * Plays clips with a delay and with callbacks at the start and the end. `CustomPlay` makes an item
 * and `Start` files it under its node's id, one item per node. `Update` must run every frame: it
 * starts items whose delay is over, and moves those that have ended to a second list, whose
 * callbacks it runs in its next call. The end is reckoned from the clock and the clip's length,
 * not asked of the player.
 */
#include "framework/util/animation_extensions.h"

#include "framework/game_debug.h"
#include "platform/anim/clip_player.h"
#include "platform/core/ordered_map.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Animation";
constexpr float kFramesPerSecond = 60;

struct Plays {
  OrderedMap<int32_t, std::shared_ptr<AnimationItem>> by_node;
  /// Seen to have ended in the last frame.
  std::vector<std::shared_ptr<AnimationItem>> ended;
};

Plays& ThePlays() {
  // Never freed, so items and their callbacks are not torn down among the other statics at exit.
  static Plays& plays = *new Plays;
  return plays;
}

bool Holds(Ref<ClipPlayer> player, std::string_view name) {
  return player && !name.empty() && player->FindClip(name);
}

void StepPlay(int32_t node_id, const std::shared_ptr<AnimationItem>& item) {
  // Started at 10.0 s with a delay of 0.5 s and a clip of 2 s, an item plays from the first frame
  // at or after 10.5 s and ends at 12.5 s. A late frame does not push the end back. An item whose
  // player is gone ends at once, even during its delay.
  if (item->IsDestoryed() || (item->IsPlaying() && Time::Now() >= item->GetCompleteTime())) {
    ThePlays().ended.push_back(item);
    ThePlays().by_node.Remove(node_id);
  } else if (!item->IsPlaying() && Time::Now() >= item->GetStartTime()) {
    Guarded(kTag, [&item] { item->PlayClip(); });
  }
}

}  // namespace

AnimationItem::AnimationItem(Ref<ClipPlayer> anim, std::string clip, float duration)
    : m_anim(anim), m_clip(std::move(clip)), m_duration(duration) {
  if (!anim) {
    throw NullError("anim is null!");
  }
}

AnimationItem& AnimationItem::SetDelay(float seconds) {
  m_delay = seconds;
  return *this;
}

AnimationItem& AnimationItem::OnStart(Action action) {
  m_onStart = std::move(action);
  return *this;
}

AnimationItem& AnimationItem::OnComplete(Action action) {
  m_onComplete = std::move(action);
  return *this;
}

void AnimationItem::Start() {
  // Read first, because the start callback may destroy the player.
  const int32_t node_id = m_anim->GetNode()->Id();
  m_startTime = Time::Now() + m_delay;
  if (m_delay != 0) {
    m_anim->SetEnabled(false);
  } else {
    PlayClip();
  }
  ThePlays().by_node[node_id] = shared_from_this();
}

void AnimationItem::PlayClip() {
  // Set before the callback: if that throws, `StepPlay` does not start the item again in the next
  // frame.
  m_isPlaying = true;
  m_onStart();
  if (m_anim) {
    m_anim->SetEnabled(true);
    if (Holds(m_anim, m_clip)) {
      m_anim->Play(m_clip);
    }
  }
}

bool AnimationItem::Enabled() const {
  return m_anim->IsEnabled();
}

std::shared_ptr<AnimationItem> AnimationExtensions::CustomPlay(Ref<ClipPlayer> animation, const std::string& clipName) {
  if (animation && !Holds(animation, clipName)) {
    if (const auto clip = GameBundleManager::GetAnimationClip(clipName)) {
      animation->AddClip(clip, clipName);
    } else {
      GameDebug::LogError(kTag, "not found " + clipName);
    }
  }
  // The length is asked for after the clip was added. A null player gets this far and makes the
  // constructor throw.
  return std::make_shared<AnimationItem>(animation, clipName, animation ? animation->Length(clipName) : 0);
}

void AnimationExtensions::ClearPlayCallback(Ref<ClipPlayer> animation) {
  // Only the item is dropped: a clip that is running plays on, while one still in its delay is not
  // started any more.
  ThePlays().by_node.Remove(animation->GetNode()->Id());
}

void AnimationExtensions::ResetAnimation(Ref<ClipPlayer> target, std::string_view name) {
  SetToTime(target, name, 0);
}

void AnimationExtensions::SetToTime(Ref<ClipPlayer> target, std::string_view name, float time) {
  if (Holds(target, name)) {
    target->Pose(name, time);
  }
}

void AnimationExtensions::SetToFrame(Ref<ClipPlayer> target, std::string_view name, int frame) {
  const float time = static_cast<float>(frame) / kFramesPerSecond;
  // Frame 90 is 1.5 s, so a clip of 1 s is logged; the pose is still set with that time.
  if (Holds(target, name) && time > target->Length(name)) {
    GameDebug::LogError(kTag, "Current Clip's length is shorter than frame time!");
  }
  SetToTime(target, name, time);
}

void AnimationExtensions::SetToEnd(Ref<ClipPlayer> target, std::string_view name) {
  if (Holds(target, name)) {
    SetToTime(target, name, target->Length(name));
  }
}

float AnimationExtensions::GetTime(Ref<ClipPlayer> target, std::string_view name) {
  return Holds(target, name) ? target->ClipTime(name) : 0;
}

void AnimationExtensions::SyncPlayTime(Ref<ClipPlayer> target) {
  if (target) {
    target->SetClipTime({}, Time::Now());
  }
}

// Callbacks may start and clear plays, and one that throws must not run again in every frame.
void AnimationExtensions::Update() {
  Plays& plays = ThePlays();
  // The list is emptied before the callbacks run, so none of them can change what is being walked.
  for (const auto& item : std::exchange(plays.ended, {})) {
    Guarded(kTag, [&item] { item->Complete(); });
  }
  for (const int32_t node_id : plays.by_node.Keys()) {
    // Looked up anew, since the start callback of an earlier item may have removed or replaced
    // this one.
    if (const auto item = plays.by_node.GetOr(node_id)) {
      StepPlay(node_id, item);
    }
  }
}

}  // namespace lh
