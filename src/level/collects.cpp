/*
 * Counts collected pieces toward the goals of a level and shows them travelling there. AddCollect
 * offers a piece first to a curtain that wants it, then to the coins of a timed stage or to the
 * stage's collect targets. For targets and curtains the count rises at once, while the panel
 * refresh, the finish check and the curtain's OnCollect wait for the landing callback. Flying
 * icons pass through FlyCollect, and Stagger spaces out those that start in one burst.
 * CollectBySelf serves kinds with a look of their own, and a hat bound for a curtain is remembered
 * by its cell until AddHatCollect sends the bird.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "board/game_area.h"
#include "elements/layer_item.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "shell/states/ml_state.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

/// Collects closer together than this are one burst, and start one after another.
constexpr float kBurstGap = 0.05f;
/// A unit used up in place sparkles on its goal this long after its start.
constexpr float kSparkleDelay = 0.1f;
/// Icons from this share of the used columns, at the left, fly faster.
constexpr float kQuickShare = 0.3f;
// Together with kQuickShare this adds up to 1, so the time scale rises to normal without a jump;
// change one and the other has to follow.
constexpr float kQuickestScale = 0.7f;
constexpr Vec3 kSparkleScale{100, 100, 0};
constexpr Vec3 kEffectScale{100, 100, 1};

constexpr const char* kHatBird = "HatBird";

// The bird is handed over inactive with its wing clip already started. When the pool gives none
// the result is empty, and FlyCollect then falls back to the hat's ordinary icon.
Ref<Node> TakeHatBird() {
  const Ref<Node> bird = TakeFromPool(kHatBird);
  if (bird) {
    bird->SetActive(false);
    if (const Ref<ClipPlayer> wings = AppExtensions::FindComponent<ClipPlayer>(bird, "Ani")) {
      wings->Play("HatBirdFly");
    }
  }
  return bird;
}

// With no current state the cast yields null, so this is false and collects are shown as usual.
bool IsAutomatedPlay() {
  return dynamic_cast<MLState*>(LevelWindows::CurrentState()) != nullptr;
}

// Can be empty, so callers check it. Landing callbacks look it up again instead of keeping the one
// from the start of the flight.
Ref<UIGameLeft> LeftPanel() {
  return LevelWindows::Get<UIGameLeft>();
}

/// Icons from the left of the board fly faster, so that a burst reaches the panel together.
float TimeScaleFromColumn(int x) {
  // Guards the division below.
  if (GameLogic::BlockXEnd <= 0) {
    return 1;
  }
  // With a BlockXEnd of 8, column 0 gives 0.7, column 2 gives 0.25 + 0.7 = 0.95, and column 3 has
  // a share of 0.375 and flies at the normal scale of 1.
  const float share = static_cast<float>(x) / static_cast<float>(GameLogic::BlockXEnd);
  return share > kQuickShare ? 1 : share + kQuickestScale;
}

/// A curtain's flight and picture follow the goal's, where the kind gives none of their own.
std::string CurtainFlightOf(const CollectLook& look) {
  // The order of preference is the curtain's own flight, then the goal's, then the common one.
  if (!look.curtainAgileName.empty()) {
    return look.curtainAgileName;
  }
  return look.agileName.empty() ? "CollectElement" : look.agileName;
}

std::string CurtainIconOf(const CollectLook& look, GameElements element, TBlockColor color) {
  if (!look.curtainIcon.empty()) {
    return look.curtainIcon;
  }
  return look.icon.empty() ? GameUitil::GetCollectIcon(element, color) : look.icon;
}

}  // namespace

/// One icon on its way from a cell to a goal.
struct GameLogic::CollectFlight {
  // Flights are built with designated initializers, which must follow the order of declaration, so
  // moving a member here breaks the code that fills them in.
  std::string agileName = "CollectElement";
  // When set, this object flies, and icon, bare and carrier no longer decide what is shown.
  Ref<Node> object;
  std::string icon;
  std::string sound;
  Position from;
  /// Where a kind's own flight starts, instead of the middle of the cell.
  std::optional<Vec3> start;
  /// The icon flies as a bare picture.
  bool bare = false;
  // Takes effect only on a flying object that has a sprite at "Ani/GameElem"; a bare picture
  // ignores it.
  std::optional<Vec2> iconSize;
  std::string carrier;
  Vec3 to{};
  float delay = 0;
  float timeScale = 1;
  Action onStart;
  Action onLand;
};

// ---- Counting

bool GameLogic::AddCollect(int x, int y, GameElements element, TBlockColor color, float delay,
                           Callback<void()> onStart) {
  if (!gameArea) {
    return false;
  }
  // Curtains come first, so a piece that both a curtain and a stage target want counts for the
  // curtain alone.
  if (gameArea->Curtains.IsTarget(element, color)) {
    return AddCurtainCollect(x, y, element, color, delay, std::move(onStart));
  }
  // A timed stage takes nothing but Reward pieces here, and its collect targets are not consulted.
  if (gameArea->StageType == StageType::TimeReward) {
    return element == GameElements::Reward && CollectForTimedStage(x, y, color, delay, std::move(onStart));
  }
  return CollectForTarget(x, y, element, color, delay, std::move(onStart));
}

// A last time of 0 tells Stagger that nothing came before, so the next collect starts without
// delay. Hats still waiting for their bird lose their curtain.
void GameLogic::ResetCollects() {
  m_collectDely = 0;
  m_lastCollectTime = 0;
  m_curtainCollectDely = 0;
  m_lastCurtainCollectTime = 0;
  m_hatsForCurtains.clear();
}

// Each collect within kBurstGap of the one before starts 0.05 later than it: three in the same
// frame get 0, 0.05 and 0.1, capped at the element's eat duration. The gap is measured from the
// previous collect, not the first, so a steady stream stays one burst; a longer pause resets the
// delay to 0.
void GameLogic::Stagger(float& delay, float& lastTime, GameElements element) const {
  const float now = Time::Now();
  if (lastTime > 0 && now - lastTime < kBurstGap) {
    delay = std::min(delay + kBurstGap, GameUitil::GetEatDuration(element, 1));
  } else {
    delay = 0;
  }
  lastTime = now;
}

// The coins are credited on landing, not here, and RewardCoin is read at that moment. A negative
// delay asks for the burst's delay.
bool GameLogic::CollectForTimedStage(int x, int y, TBlockColor color, float delay, Callback<void()> onStart) {
  Stagger(m_collectDely, m_lastCollectTime, GameElements::Reward);
  const Ref<UIGameLeft> left = LeftPanel();
  FlyCollect({
      .icon = GameUitil::GetCollectIcon(GameElements::Reward, color),
      .sound = GameUitil::GetEatAudioStr(GameElements::Reward, 1),
      .from = Position(x, y),
      .to = left ? left->GetRewardPosition() : Vec3{},
      .delay = delay < 0 ? m_collectDely : delay,
      .timeScale = TimeScaleFromColumn(x),
      .onStart = std::move(onStart),
      .onLand = ForThisPlay([this] {
        m_stageRewardCoin += gameArea->RewardCoin;
        if (const Ref<UIGameLeft> panel = LeftPanel()) {
          panel->RefreshRewardCount();
        }
      }),
  });
  return true;
}

// False does not always mean uncounted: a kind with IdleEffect is counted and still returns false,
// because no icon flies. onStart is passed on only when an icon flies from here; the other paths
// drop it.
bool GameLogic::CollectForTarget(int x, int y, GameElements element, TBlockColor color, float delay,
                                 Callback<void()> onStart) {
  const int index = gameArea->GetCollectTargetIndex(element, color);
  if (index < 0 || gameArea->CollectTargets[index].IsFinished()) {
    return false;
  }
  Stagger(m_collectDely, m_lastCollectTime, element);
  // Counted before the flight, so once the target is finished further pieces are refused even
  // while the last icons are still in the air.
  ++gameArea->CollectTargets[index].currentNum;
  if (OnTargetCollect) {
    OnTargetCollect();
  }
  const float start = delay < 0 ? m_collectDely : delay;
  const CollectEffectType shown = GameUitil::GetCollectEffectType(element);
  // Nothing lands on this path. The count is already up, and the flight with its LandCollect has
  // to come from elsewhere, as CollectBySelf does.
  if (shown == CollectEffectType::BySelf) {
    return true;
  }
  // No flight is made, so the landing runs at once and the stage check does not wait for an
  // animation.
  if (IsAutomatedPlay()) {
    LandCollect(index);
    return shown == CollectEffectType::FlyEffect;
  }
  if (shown == CollectEffectType::IdleEffect) {
    SparkleGoal(index, start);
    return false;
  }
  FlyCollect({
      .icon = GameUitil::GetCollectIcon(element, color),
      .sound = GameUitil::GetEatAudioStr(element, 1),
      .from = Position(x, y),
      .to = GoalPosition(index),
      .delay = start,
      .timeScale = TimeScaleFromColumn(x),
      .onStart = std::move(onStart),
      .onLand = ForThisPlay([this, index] { LandCollect(index); }),
  });
  return true;
}

bool GameLogic::CollectBySelf(int x, int y, GameElements kind, float delay, const CollectLook& look) {
  if (!gameArea) {
    return false;
  }
  // Curtains are tested here as well as in AddCollect, because AddCollect has no look to pass on
  // and the curtain flight would lose the kind's own picture.
  if (gameArea->Curtains.IsTarget(kind, TBlockColor::None)) {
    return AddCurtainCollect(x, y, kind, TBlockColor::None, delay, {}, look);
  }
  // Does the counting and also updates m_collectDely, which the flight below uses when the delay
  // is negative. For kinds other than BySelf, AddCollect has already shown what there is to show,
  // so a second flight must not follow.
  const bool collected = AddCollect(x, y, kind, TBlockColor::None, delay);
  if (!collected || GameUitil::GetCollectEffectType(kind) != CollectEffectType::BySelf) {
    return collected;
  }
  const int index = gameArea->GetCollectTargetIndex(kind, TBlockColor::None);
  FlyCollect({
      .agileName = look.agileName.empty() ? "CollectElement" : look.agileName,
      .icon = look.icon.empty() ? GameUitil::GetCollectIcon(kind, TBlockColor::None) : look.icon,
      .sound = look.sound.value_or(GameUitil::GetEatAudioStr(kind, 1)),
      .from = Position(x, y),
      .start = look.start,
      .bare = look.bare,
      .iconSize = look.iconSize,
      .carrier = look.carrier,
      .to = GoalPosition(index),
      .delay = delay < 0 ? m_collectDely : delay,
      .timeScale = TimeScaleFromColumn(x),
      .onLand = ForThisPlay([this, index] { LandCollect(index); }),
  });
  return true;
}

// ---- Curtains

Vec3 GameLogic::CurtainDropPoint(const Curtain& curtain) const {
  // Aims at the badge on the curtain's view; if the view or the badge is absent, the position of
  // the curtain's start cell serves instead.
  const Ref<LayerItem> view = GetLayerView(curtain.pointStart, GameElements::Curtain);
  const Ref<Node> object = view ? view->GetNode() : Ref<Node>();
  const Ref<Node> badge = object ? object->Find("CollectTarget") : Ref<Node>();
  return badge ? Vec3(badge->WorldPosition()) : GetTransPos(curtain.pointStart.x, curtain.pointStart.y);
}

Action GameLogic::LandOnCurtain(const std::shared_ptr<Curtain>& curtain) {
  // The weak pointer keeps a flight from holding the curtain alive. If the curtain has gone by the
  // time the icon lands, nothing happens.
  return ForThisPlay([this, landing = std::weak_ptr<Curtain>(curtain)] {
    if (const std::shared_ptr<Curtain> standing = landing.lock()) {
      standing->OnCollect(*gameArea);
    }
  });
}

bool GameLogic::AddCurtainCollect(int x, int y, GameElements element, TBlockColor color, float delay,
                                  Callback<void()> onStart, const CollectLook& look) {
  const std::shared_ptr<Curtain> curtain = gameArea->Curtains.GetBlock(element, color);
  if (!curtain) {
    return false;
  }
  ++curtain->collectItem.currentNum;
  // Curtains have their own delay and clock, so a burst toward a curtain does not hold back icons
  // flying to the panel.
  Stagger(m_curtainCollectDely, m_lastCurtainCollectTime, element);
  // A delay of 0 also takes the burst's delay here, whereas flights to the stage's goals do so
  // only for negative values.
  const float start = delay <= 0 ? m_curtainCollectDely : delay;
  const Vec3 end = CurtainDropPoint(*curtain);
  const CollectEffectType shown = GameUitil::GetCollectEffectType(element);
  // The effect plays at the curtain itself, and its completion stands in for a landing. As with
  // stage goals, false means that no icon flies, not that the piece was refused.
  if (shown == CollectEffectType::IdleEffect) {
    LevelFlight{
        .agileName = "Effect_IceCollect",
        .from = end,
        .delay = start + kSparkleDelay,
        .onComplete = LandOnCurtain(curtain),
    }
        .Play();
    return false;
  }
  if (element == GameElements::Hat) {
    // The hat's bird carries it there.
    m_hatsForCurtains[Position(x, y)] = curtain;
    return true;
  }
  // A kind that shows its own collection has no flight to a curtain of its own: its icon flies there.
  FlyCollect({
      .agileName = CurtainFlightOf(look),
      .icon = CurtainIconOf(look, element, color),
      .sound = look.sound.value_or(GameUitil::GetEatAudioStr(element, 1)),
      .from = Position(x, y),
      .start = look.curtainStart ? look.curtainStart : look.start,
      .bare = look.bare,
      .iconSize = look.iconSize,
      .carrier = look.carrier,
      .to = end,
      .delay = start,
      .timeScale = TimeScaleFromColumn(x),
      .onStart = shown == CollectEffectType::FlyEffect ? std::move(onStart) : Action(),
      .onLand = LandOnCurtain(curtain),
  });
  return true;
}

// ---- Flights and landings

void GameLogic::FlyCollect(const CollectFlight& flight) {
  // A given object wins, then a bare flight goes without one, and otherwise a carrier is taken for
  // the icon.
  const Ref<Node> object = flight.object ? flight.object
                           : flight.bare ? Ref<Node>()
                                         : TakeCollectIcon(flight.icon, true, flight.carrier);
  Action land = flight.onLand;
  const Ref<SpriteRenderer> icon =
      object && flight.iconSize ? AppExtensions::FindComponent<SpriteRenderer>(object, "Ani/GameElem") : nullptr;
  if (icon) {
    // The pooled object goes back with its usual size.
    const Vec2 usual = icon->Size();
    icon->SetSize(*flight.iconSize);
    // Wraps the landing so the size is put back first; without this the next user of the object
    // would inherit the special size.
    land = [land, icon, usual] {
      if (icon) {
        icon->SetSize(usual);
      }
      if (land) {
        land();
      }
    };
  }
  // Object and image exclude each other: without an object, whether bare or because none could be
  // had, the icon flies as a plain image.
  LevelFlight{
      .agileName = flight.agileName,
      .image = object ? std::string() : flight.icon,
      .object = object,
      .from = flight.start.value_or(GetTransPos(flight.from.x, flight.from.y)),
      .to = flight.to,
      .delay = flight.delay,
      .sound = flight.sound,
      .timeScale = flight.timeScale,
      .onStart = flight.onStart,
      .onComplete = land,
  }
      .Play();
}

void GameLogic::OnAddCollectEnd(int collectIndex) {
  // An index below zero does arrive here, for instance from a hat that has no target, and is
  // ignored.
  if (!gameArea || collectIndex < 0 || collectIndex >= std::ssize(gameArea->CollectTargets)) {
    return;
  }
  // Only raises a flag; the stage is not ended from within a landing callback.
  if (gameArea->CollectTargets[collectIndex].IsFinished()) {
    needCheckStage = true;
  }
}

void GameLogic::LandCollect(int collectIndex) {
  OnAddCollectEnd(collectIndex);
  const Ref<UIGameLeft> left = collectIndex >= 0 ? LeftPanel() : Ref<UIGameLeft>();
  if (left) {
    left->RefreshCollectTarget(collectIndex, true);
  }
}

void GameLogic::SparkleGoal(int collectIndex, float delay) {
  // A start of 0.05 sparkles and lands at 0.15. LandCollect runs even if the panel or the effect
  // manager is absent, so a finished goal is still noticed.
  Timer::AddDelayFunc(delay + kSparkleDelay, ForThisPlay([this, collectIndex] {
                        const Ref<UIGameLeft> left = LeftPanel();
                        const Ref<Node> goal = left ? left->GetCollectTrans(collectIndex) : Ref<Node>();
                        if (goal && EffectManager::Instance) {
                          EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_IceCollect")
                              ->SetTarget(goal, true)
                              ->SetLocalPosition({})
                              ->SetScale(kSparkleScale)
                              ->Play();
                        }
                        LandCollect(collectIndex);
                      }));
}

Vec3 GameLogic::GoalPosition(int collectIndex) const {
  const Ref<UIGameLeft> left = LeftPanel();
  return left ? left->GetCollectPosition(collectIndex) : Vec3{};
}

// ---- What is collected beside the targets

void GameLogic::PlayCollectSnowEffect(int x, int y, float delay) {
  if (!gameArea || gameArea->Curtains.IsTarget(GameElements::SnowMaker, TBlockColor::None)) {
    // A curtain that wants the snow gets its flake from the count that follows.
    return;
  }
  // Only the flake's flight is made here; currentNum stays as it is. A finished target gets no
  // more flakes.
  const int index = gameArea->GetCollectTargetIndex(GameElements::SnowMaker, TBlockColor::None);
  if (index < 0 || gameArea->CollectTargets[index].IsFinished()) {
    return;
  }
  FlyCollect({
      .agileName = "CollectSnow",
      .icon = GameUitil::GetCollectIcon(GameElements::SnowMaker, TBlockColor::None),
      .sound = App::Skin() == AppSkin::Skin1() ? "sound_snoweat" : "",
      .from = Position(x, y),
      .to = GoalPosition(index),
      .delay = delay,
      .onLand = ForThisPlay([this, index] { LandCollect(index); }),
  });
}

bool GameLogic::AddHatCollect(int x, int y) {
  if (!gameArea) {
    return true;
  }
  CollectFlight bird{
      .agileName = "HatBird_Fly",
      .object = TakeHatBird(),
      .icon = GameUitil::GetCollectIcon(GameElements::Hat, TBlockColor::None),
      .sound = GameUitil::GetEatAudioStr(GameElements::Hat, 1),
      .from = Position(x, y),
  };
  // The curtain was already counted when AddCurtainCollect stored it under this cell, so only the
  // flight and the landing remain.
  if (const std::shared_ptr<Curtain>* curtain = m_hatsForCurtains.Find(Position(x, y))) {
    bird.to = CurtainDropPoint(**curtain);
    bird.onLand = LandOnCurtain(*curtain);
    // Removed last, because the pointer refers to the entry inside the map and must not be used
    // afterwards. Removal also keeps a later hat on this cell from flying to the old curtain.
    m_hatsForCurtains.Remove(Position(x, y));
  } else {
    const int index = gameArea->GetCollectTargetIndex(GameElements::Hat, TBlockColor::None);
    bird.to = GoalPosition(index);
    bird.onLand = ForThisPlay([this, index] { LandCollect(index); });
  }
  FlyCollect(bird);
  return true;
}

void GameLogic::CollectFestivalCoin(int x, int y, float delay) {
  if (EffectManager::Instance && m_capsPool) {
    const Vec3 at(std::trunc(GetXPos(x)), -std::trunc(GetYPos(y)), 0);
    EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_ChrismasAdd")
        ->SetTarget(m_capsPool, true)
        ->SetDelay(delay)
        ->SetLocalPosition(at)
        ->SetScale(kEffectScale)
        ->Play();
  }
  // Counted at once, even when the effect cannot play; the delay shifts only the effect.
  ++m_festivalCoin;
}

}  // namespace lh
