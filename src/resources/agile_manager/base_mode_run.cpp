// How a builder's run starts and ends, and what the modes share for that.

#include <stdexcept>
#include <utility>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "resources/agile/agile_complex.h"
#include "resources/agile/agile_db.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

// Get parks each copy here, away from where its last flight ended, until a start pose or a tween
// places it.
constexpr Vec3 kOutOfSight{2000, 2000, 0};

/// Unlike `SafeCall`, this also clears a callback that the call itself has stored.
template <class... Params, class... Args>
void CallAndClear(Callback<void(Params...)>& callback, Args&&... args) {
  callback(std::forward<Args>(args)...);
  callback = nullptr;
}

}  // namespace

// Only a delay of exactly 0 starts here and now; with another value the manager gets the builder
// itself, so settings chained before the start still count.
void BaseMode::Play() {
  if (m_delay == 0) {
    PlayAgile();
  } else {
    AgileManager::StartLater(*this);
  }
}

// A mode that does not override this has no player, and its PlayAgile logs an error and returns.
Ref<UIAgileObject> BaseMode::GetAgile() {
  return {};
}

// The name is checked before a player is taken, so an unknown animation costs no copy. OnStart
// runs before the settings are handed over, so its callback can still change targets, triggers and
// manner, though not the sound. After a return without a player the calling mode has to stop by
// itself.
void BaseMode::PlayAgile() {
  if (!AgileDB::Instance()->Contains(m_agileName)) {
    throw std::logic_error("AgileObject " + m_agileName + " not found");
  }
  TakePlayer();
  if (!m_agileObj) {
    GameDebug::LogError("Agile", m_agileName + " UIAgileObject not found!");
    return;
  }
  if (!IsBlank(m_sound)) {
    GameAudioManager::PlaySound(m_sound);
  }
  CallAndClear(m_onStart, m_agileObj->GetNode());

  HandOverTargets();
  HandOverTriggers();
  HandOverCallbacks();
  HandOverManner();
  HandOverTimeActions();
}

// There are three cases: a run that does not hang on gets a new player, one continued by GoOn
// keeps its own, and one that hangs on without GoOn throws.
void BaseMode::TakePlayer() {
  if (!m_hangOn) {
    m_agileObj = GetAgile();
  } else if (m_goOnCounter < 1) {
    throw std::logic_error("Agile:" + m_agileName + "已经被挂起!必须通过GoOn方法驱动调用!");
  }
}

void BaseMode::HandOverTargets() {
  UIAgileObject& player = *m_agileObj;
  // The first target pairs with m_from and the others follow in order: MoveFromTo(a, b) and
  // ThenMoveTo(c) give the legs a to b and b to c.
  if (!m_to.empty()) {
    player.MoveFromTo(m_from, m_to.front());
    for (size_t i = 1; i < m_to.size(); ++i) {
      player.ThenMoveTo(m_to[i]);
    }
  }

  // A start scale counts only together with an end scale. Angles below work the same way, and an
  // angle wins over a point to turn to.
  if (IsSet(m_scaleTo) && IsSet(m_scaleFrom)) {
    player.ScaleFromTo(m_scaleFrom, m_scaleTo);
  } else if (IsSet(m_scaleTo)) {
    player.ScaleTo(m_scaleTo);
  }

  if (IsSet(m_rotateTo) && IsSet(m_rotateFrom)) {
    player.RotateFromTo(m_rotateFrom, m_rotateTo);
  } else if (IsSet(m_rotateTo)) {
    player.RotateTo(m_rotateTo);
  } else if (IsSet(m_rotateToPos)) {
    player.RotateToPos(m_rotateToPos, m_rotateStartOffset);
  }
}

void BaseMode::HandOverTriggers() {
  const auto handOver = [this](std::vector<TriggerGroup>& groups, UIAgileObject& (UIAgileObject::*open)()) {
    // The exchange empties the builder's list before the player sees the first group, and the loop
    // keeps the old list alive until it ends.
    for (const TriggerGroup& group : std::exchange(groups, {})) {
      UIAgileObject& player = (*m_agileObj.*open)();
      for (const Trigger& trigger : group) {
        player.SetTrigger(trigger.agileName, trigger.target, trigger.isMain);
      }
    }
  };
  handOver(m_StartTriggers, &UIAgileObject::OpenStartTrigger);
  handOver(m_EndTriggers, &UIAgileObject::OpenEndTrigger);
  triggerMode = TriggerMode::None;
}

// These are bound to the builder, so that Reset can cut them off from a player that still reports.
// The object is captured now, which ties the step callback to this run's copy. The tween callback
// is not cleared after a call because it is called for each tween.
void BaseMode::HandOverCallbacks() {
  const auto onTrigger = [this](const std::string& name) { CallAndClear(m_onTrigger, name); };
  const auto onTween = [this](int step, int count, UITweenType kind) { m_onTween(step, count, kind); };
  const auto onStep = [this, object = m_agileObj->GetNode()](int step) {
    CallAndClear(m_onSingle, step);
    CallAndClear(m_onSingle1, step, object);
  };
  m_agileObj->OnTriggerComplete({this, onTrigger}).OnSubItemComplete({this, onStep}).OnTweenComplete({this, onTween});
}

void BaseMode::HandOverManner() {
  m_agileObj->Ignore(ignorePos, ignoreScale, ignoreAlpha, ignoreRotation, ignoreColor);
  m_agileObj->SetTimeScale(m_timeScale).PlayingDepth(m_agileOrder);
  if (m_resetOriginal == OriginalType::Open) {
    m_agileObj->ResetOriginal();
  }
}

void BaseMode::HandOverTimeActions() {
  for (const PlannedAction& planned : std::exchange(m_modeTimeActions, {})) {
    if (GetDuration() < planned.seconds) {
      throw std::logic_error(
          Format("TimeAction设置错误,总播放时长:{0}s, 设置时长:{1}s", GetDuration(), planned.seconds));
    }
    // Seconds are stretched by the time scale: with no delay, an action at 1 second in a run with
    // scale 2 is due 2 seconds from now.
    AgileManager::AddTimeAction({.execTime = Time::Now() + planned.seconds * m_timeScale + m_delay,
                                 .action = planned.action,
                                 .condition = planned.condition,
                                 .obj = m_agileObj->GetNode()});
  }
}

// Needs a player in m_agileObj. The callbacks go in before Play, since a run may end inside that
// call and would otherwise end unheard. For the same reason a mode should do nothing to the
// builder after this.
void BaseMode::StartPlayer() {
  m_agileObj->OnAllComplete({this, [this] { Complete(); }});
  m_agileObj->OnLost({this, [this] { DropCallbacks(); }});
  m_agileObj->GetNode()->SetActive(true);
  // A copy of the name: the run may end, and the builder be handed out again, inside this call.
  m_agileObj->Play(std::string(m_agileName));
}

// The flag is lowered first, so only a HangOn from inside the callback keeps the builder. If the
// callback has led to EndWork, m_isWorking is false and Finish is skipped, which would otherwise
// give the builder back twice.
void BaseMode::Complete() {
  m_hangOn = false;
  CallAndClear(m_onAll);
  if (m_isWorking && !m_hangOn) {
    Finish();
  }
}

// A run whose object went with its screen never completes. Its callbacks go now, and what they hold with them, so
// that a caller who counts on their end (a presentation waiting for its flights) learns of it.
void BaseMode::DropCallbacks() {
  m_onAll = nullptr;
  m_onSingle = nullptr;
  m_onSingle1 = nullptr;
  m_onTrigger = nullptr;
  m_onTween = nullptr;
}

void BaseMode::EndWork() {
  m_isWorking = false;
  m_hangOn = false;
}

// Every kind but Object gets the sprite template. The result is empty if the pool makes no copy or
// the copy has no player.
Ref<UIAgileObject> BaseMode::Get(AgileMode1Type kind) {
  const Ref<Node> source = AgileManager::FlyingTemplate(kind == AgileMode1Type::Object ? "AgileObject" : "AgileSprite");
  const Ref<Node> copy = Pool().CreateObject(source, GameObjectPool::CacheLevel::NoRelease);
  if (!copy) {
    return {};
  }
  copy->SetLocalPosition(kOutOfSight);

  // Nothing of the copy's last flight may show in this one.
  if (const Ref<SpriteRenderer> renderer = copy->Get<SpriteRenderer>()) {
    renderer->SetSprite(nullptr);
    renderer->SetColor(kWhite);
  }
  const Ref<UIAgileObject> player = copy->Get<UIAgileObject>();
  if (player) {
    // Mode1Agile disables the player when it gives a copy back, so a reused one has to be switched
    // on again.
    player->SetEnabled(true);
  }
  return player;
}

bool BaseMode::HasFlyingCopy() const {
  if (!m_agileObj) {
    Log::Error("AgileObject:" + m_agileName + " not found!");
  }
  return static_cast<bool>(m_agileObj);
}

// Looked up at each call, so after a change of state this is the new state's pool and not the one
// that an older copy came from.
StateObjectPool& BaseMode::Pool() {
  return App::Instance->CurentState()->Pool;
}

void BaseMode::DestroyLater(Ref<Node> object) {
  object->SetActive(false);
  AgileManager::DestroyLater(object);
}

// The parent comes first, because the scale, position and angles set after it are relative to it.
void BaseMode::Attach(Ref<Node> object, Ref<Node> parent) {
  if (object->Parent() != parent) {
    object->SetParent(parent);
  }
  object->SetLocalScale(Vec3(1));
  object->SetLocalPosition(Vec3(0));
  object->SetLocalAngles(Vec3(0));
}

}  // namespace lh
