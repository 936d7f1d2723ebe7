/*
 * Runs an animation as a chain of steps. Play starts the first valid step and queues later ones
 * while a step is playing; each tween with an end reports to CountAnimation, and the last of them
 * leads through FinishStep to the next step or to FinishAnimation. Callbacks run in the middle of
 * this and may start another animation or destroy the player, so the code notes m_run before
 * calling out and compares it afterwards. A list shared by all players records those in progress.
 */
#include "resources/agile/ui_agile_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/game_debug.h"
#include "platform/core/text.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "resources/agile/agile_db.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

constexpr UITweenType kStartOrder[] = {UITweenType::Pos, UITweenType::Scale, UITweenType::Alpha, UITweenType::Rotate,
                                       UITweenType::Color};
constexpr UITweenType kStopOrder[] = {UITweenType::Alpha, UITweenType::Color, UITweenType::Pos, UITweenType::Rotate,
                                      UITweenType::Scale};

/// The players with an animation in progress, in the order in which they began.
std::vector<Ref<UIAgileObject>>& PlayingAgiles() {
  static std::vector<Ref<UIAgileObject>> players;
  // A player whose node was never active is destroyed without being told.
  std::erase(players, nullptr);
  return players;
}

void JoinPlaying(const Ref<UIAgileObject>& player) {
  // A player that plays again before it has left keeps its place, so the list counts players and
  // not animations.
  std::vector<Ref<UIAgileObject>>& players = PlayingAgiles();
  if (std::ranges::find(players, player) == players.end()) {
    players.push_back(player);
  }
}

void LeavePlaying(const Ref<UIAgileObject>& player) {
  std::erase(PlayingAgiles(), player);
}

}  // namespace

// Members not named here take their default initialisers, so a clone gets trigger queues of its
// own instead of sharing the original's through the copied pointers.
UIAgileObject::UIAgileObject(const UIAgileObject& original)
    : Component(original), id(original.id), fixOriginal(original.fixOriginal) {}

void UIAgileObject::Configure(const Attributes& attributes) {
  attributes.Read("id", id);
  attributes.Read("fixOriginal", fixOriginal);
}

void UIAgileObject::Play(std::string_view agileName) {
  if (IsBlank(agileName) || State == AnimState::Playing) {
    return;
  }
  triggerMode = kNoTriggers;
  m_agileName = agileName;
  // Makes PrepareClip look for the clip player afresh in this animation.
  m_animation = nullptr;
  const std::shared_ptr<Agile> agile = AgileDB::Instance()->GetAgile(m_agileName);
  m_currentAgile = agile;
  if (!agile || agile->datas.empty()) {
    DebugError(agile ? "has no datas!" : "is null!");
    return;
  }

  // From here on, callers further up the stack that noted the old number can tell that their
  // animation was replaced.
  ++m_run;
  m_playSequence.clear();
  m_agileSubCode = 0;
  JoinPlaying(this);
  Prepare();
  FireNextTriggers(&UIAgileObject::m_startTriggers);
  StartOrQueueSteps(*agile);
  // The ignore flags cover the steps started in the line above. Queued steps start later, when the
  // flags are already cleared.
  Ignore(false, false, false, false, false);
}

void UIAgileObject::StartOrQueueSteps(const Agile& agile) {
  const int run = m_run;
  for (const std::shared_ptr<AgileData>& step : agile.datas) {
    if (!IsStillOn(run)) {
      return;
    }
    if (!step->Valid()) {
      continue;
    }
    // A step that ends up Looping does not block, so the next one starts at once beside it. Once a
    // step is Playing, the rest wait, except those that bear the name of the playing step, which
    // are dropped.
    if (State != AnimState::Playing) {
      StartStep(step);
    } else if (step->name != agileData->name) {
      m_playSequence.push_back(step);
    }
  }
}

/// A step that starts nothing with an end does not hold the queue.
void UIAgileObject::StartNextSteps() {
  const int run = m_run;
  // Checked anew each round, because starting a step can fire callbacks and triggers that replace
  // the animation.
  while (IsStillOn(run) && State != AnimState::Playing && !m_playSequence.empty()) {
    const std::shared_ptr<AgileData> step = m_playSequence.front();
    m_playSequence.pop_front();
    StartStep(step);
  }
}

void UIAgileObject::StartStep(const std::shared_ptr<AgileData>& step) {
  agileData = step;
  ResetAnimation();
  ++m_agileSubCode;
  for (const UITweenType kind : kStartOrder) {
    if (const TweenerData* tweener = TweenerToPlay(kind)) {
      StartTween(kind, *tweener);
    }
  }
  // Only tweens with an end are counted. A step with two endless tweens has a count of 0, becomes
  // Looping and reports the animation as finished straight away.
  State = m_playingTweenCount > 0 ? AnimState::Playing : AnimState::Looping;
  if (State == AnimState::Looping) {
    ReportFinished();
  }
  FireStepTriggers(step->startTriggerObj, step->startTrigger, step->startTriggerCount);
}

const TweenerData* UIAgileObject::TweenerToPlay(UITweenType kind) const {
  const AgileData& step = *agileData;
  switch (kind) {
    case UITweenType::Pos:
      return step.CanPlayPos() && !ignorePos ? step.posData.get() : nullptr;
    case UITweenType::Scale:
      return step.CanPlayScale() && !ignoreScale ? step.scaleData.get() : nullptr;
    case UITweenType::Alpha:
      return step.CanPlayAlpha() && !ignoreAlpha ? step.alphaData.get() : nullptr;
    case UITweenType::Rotate:
      return step.CanPlayRotate() && !ignoreRotation ? step.rotateData.get() : nullptr;
    case UITweenType::Color:
      return step.CanPlayColor() && !ignoreColor ? step.colorData.get() : nullptr;
  }
  return nullptr;
}

void UIAgileObject::StartTween(UITweenType kind, const TweenerData& tweener) {
  const Tween tween = TweenOf(kind);
  // An inactive tween is neither counted nor heard: its sound is skipped too.
  if (!tween.IsActive()) {
    return;
  }
  if (!tweener.sound.empty()) {
    GameAudioManager::PlaySound(tweener.sound);
  }
  // An endless tween must stay out of the count, or the step would wait for a completion that
  // never comes.
  if (!tween.IsEndless()) {
    ++m_playingTweenCount;
    tween.OnComplete({this, [this, kind] { CountAnimation(kind); }});
  }
  // Has to come before the tween plays, since OnTweenStarted starts the clip that is made ready
  // here.
  PrepareClip();
  tween.OnStart({this, [this, kind, effect = tweener.effect] { OnTweenStarted(kind, effect.get()); }});
  tween.Play();
}

void UIAgileObject::CountAnimation(UITweenType kind) {
  ++m_playedTweenCount;
  // With three counted tweens, the first two completions only notify the tween callback; the third
  // finishes the step.
  if (m_playedTweenCount == m_playingTweenCount) {
    FinishStep(kind);
    return;
  }
  const int run = m_run;
  m_tweenCallback(m_agileSubCode, m_playedTweenCount, kind);
  CheckSequence(run);
}

void UIAgileObject::FinishStep(UITweenType lastKind) {
  const int run = m_run;
  // Holds on to the step, because the callbacks below may change agileData while its end triggers
  // are still needed.
  const std::shared_ptr<AgileData> step = agileData;
  if (lastKind == UITweenType::Color) {
    SetColorValue(step->colorData->to);
  } else if (lastKind == UITweenType::Alpha) {
    SetAlphaValue(step->alphaData->to);
  }

  m_tweenCallback(m_agileSubCode, m_playedTweenCount, lastKind);
  // Set between the two callbacks: Play called from the tween callback still finds Playing and
  // returns, while the step callback can start an animation.
  State = AnimState::Played;
  CheckSequence(run);
  // Taken out before the call, so it runs once and may register a successor for itself.
  std::exchange(m_animationCallback, nullptr)(m_agileSubCode);
  CheckSequence(run);
  FireStepTriggers(step->endTriggerObj, step->endTrigger, step->endTriggerCount);

  if (IsStillOn(run) && !m_playSequence.empty()) {
    StartNextSteps();
  } else {
    FinishAnimation();
  }
}

void UIAgileObject::FinishAnimation() {
  FireNextTriggers(&UIAgileObject::m_endTriggers);
  // The pointers are weak, so an effect that is already gone locks to null, which StopEffect
  // accepts.
  for (const std::weak_ptr<ParticleEffect>& effect : std::exchange(m_effects, {})) {
    StopEffect(effect.lock());
  }
  m_agileSubCode = 0;
  m_animation = nullptr;
  // A window starts its idle animation from here, on this very player.
  OnComplete();
  m_tweenCallback = nullptr;
  ReportFinished();
}

/// The callback is taken out first. Left in place, one that starts a loop would be called again from inside itself.
void UIAgileObject::ReportFinished() {
  // A finished animation can no longer be lost, so OnDestroy must find nothing to call after this.
  m_lostCallback = nullptr;
  std::exchange(m_finishedCallback, nullptr)();
  LeavePlaying(this);
}

void UIAgileObject::OnComplete() {
  m_agileName.clear();
}

bool UIAgileObject::IsStillOn(int run) const {
  return m_run == run && Ref<const UIAgileObject>(this);
}

void UIAgileObject::CheckSequence(int run) const {
  // A replacement is accepted as long as it has no steps waiting. If it has, the caller would go
  // on to work through a queue that belongs to another animation.
  if (m_run != run && !m_playSequence.empty()) {
    const std::string agileId = m_currentAgile ? m_currentAgile->Id : "";
    throw std::logic_error(fmt::format("AgileObject Error! {} 不能在回调中改变动画播放序列!", agileId));
  }
}

void UIAgileObject::Stop(bool execComplete) {
  // Emptied first, so that completing the last tween leads FinishStep to FinishAnimation and not
  // into the next step.
  m_playSequence.clear();
  // A copy, so that the tweens of an animation that a callback starts are left alone.
  const std::array<Tween, kKindCount> tweens = m_tweens;
  for (const UITweenType kind : kStopOrder) {
    const Tween& tween = tweens[static_cast<size_t>(kind)];
    if (execComplete) {
      tween.Complete();
    } else {
      tween.Kill();
    }
  }
  State = AnimState::Played;
}

void UIAgileObject::StopAll() {
  // Walks a copy, since a player that finishes while being stopped removes itself from the list.
  // The check passes over players that an earlier one's callbacks destroyed.
  for (const Ref<UIAgileObject>& player : std::vector(PlayingAgiles())) {
    if (player) {
      player->Stop();
    }
  }
  PlayingAgiles().clear();
}

int UIAgileObject::GetPlayingAgileCount() {
  return static_cast<int>(PlayingAgiles().size());
}

void UIAgileObject::OnDisable() {
  Leave();
  // With 1 of 3 tweens completed the step is carried to its end, callbacks included. With 0 of 3
  // or 3 of 3 the tweens are just killed.
  const bool isHalfDone = m_playedTweenCount >= 1 && m_playedTweenCount != m_playingTweenCount;
  Stop(isHalfDone);
}

void UIAgileObject::OnDestroy() {
  Leave();
  Stop(false);
  // Still set only if the animation has not finished, since ReportFinished clears it. The kill
  // above does not go through there.
  std::exchange(m_lostCallback, nullptr)();
}

void UIAgileObject::Leave() {
  // The request is cleared as it is read, so a disable followed by a destroy restores the values
  // once.
  if (std::exchange(m_resetOriginal, false)) {
    ResetToOriginalValue();
  }
  LeavePlaying(this);
}

void UIAgileObject::Print() const {
  GameDebug::Log(
      DebugTag, fmt::format("{} Playing = {} Played = {}", GetNode()->Name(), m_playingTweenCount, m_playedTweenCount));
}

void UIAgileObject::DebugError(std::string_view msg) const {
  GameDebug::LogError(DebugTag, fmt::format("<color=green>{}</color> {} {}", GetNode()->Name(), m_agileName, msg));
}

}  // namespace lh
