// What a move looks like as the board resolves it: blasts that push the pieces around them, the arms of line
// pieces, eat effects, rainbow beams, camera shakes; and the wind along drop paths. None of it changes the board.

#include <cmath>

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "platform/render/camera.h"
#include "platform/render/shock_wave.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr Vec3 kEffectScale{100, 100, 1};
/// A line's arm covers this many cells in `kArmSeconds`, faster and faster.
constexpr float kArmCells = 22;
constexpr float kArmSeconds = 0.6f;
/// The pushes of a blast: the outermost ring, the one inside it, and the rest.
constexpr float kPushEdge = 25;
// Used one cell inside the outer ring, so it needs an impact range of at least 2 to occur.
constexpr float kPushNearEdge = 50;
constexpr float kPushInner = 100;
constexpr float kPushPower = 1;
/// A gust takes this long for each cell of its path.
constexpr float kWindSecondsPerCell = 0.08f;
/// The least time between two gusts, to which each cell of the longest path adds its own.
constexpr float kPathEffectInterval = 5;

/// Where a cell's effects stand in the effect layer: its centre, in whole units.
Vec3 CellPoint(Position cell) {
  return {std::trunc(GameLogic::GetXPos(cell.x)), -std::trunc(GameLogic::GetYPos(cell.y)), 0};
}

/// A particle effect at the cell, in the effect layer; not played yet.
std::shared_ptr<EffectBase> CellEffect(Ref<Node> layer, const std::string& name, Position cell) {
  return EffectManager::Instance->CreateEffect<ParticleEffect>(name)
      ->SetTarget(layer, true)
      ->SetLocalPosition(CellPoint(cell))
      ->SetScale(kEffectScale);
}

bool CanPlayEffects(const Ref<Node>& layer) {
  // Effects need both the layer node and the manager. Delayed callbacks ask again, since either
  // may have gone by the time they run.
  return layer && EffectManager::Instance;
}

/// How hard a piece that far from a blast is pushed.
float PushOf(int distance, int reach) {
  // With a reach of 4, distances 4, 3 and 2 give 25, 50 and 100.
  if (distance == reach) {
    return kPushEdge;
  }
  return distance == reach - 1 ? kPushNearEdge : kPushInner;
}

// Time for an arm to cover `length` cells. Under steady acceleration distance grows with the
// square of time, so time grows with the root of distance: 22 cells take 0.6 s and 5.5 cells, a
// quarter of that, take 0.3 s.
float ArmSeconds(float length) {
  return kArmSeconds * std::sqrt(length / kArmCells);
}

}  // namespace

// ---- Blasts and lines

void GameLogic::BombExplodeEffect(const std::string& effect, const std::string& sound, Position cell, int eatRange,
                                  int impactRange, float delay) {
  // An empty name skips the effect and the sound tied to it; the flashes and pushes below still
  // happen.
  if (!effect.empty() && CanPlayEffects(m_capsPool)) {
    CellEffect(m_capsPool, effect, cell)->SetAudio(sound)->SetDelay(delay)->Play();
  }
  // The loops scan a square, but distance is counted in steps across and down, so the blast is a
  // diamond. With eatRange 1 and impactRange 2 the reach is 3: distances 0 and 1 flash, 2 and 3
  // push, and the corners of the 7 by 7 square are skipped.
  const int reach = eatRange + impactRange;
  for (int cx = cell.x - reach; cx <= cell.x + reach; ++cx) {
    for (int cy = cell.y - reach; cy <= cell.y + reach; ++cy) {
      const int dx = cx - cell.x;
      const int dy = cy - cell.y;
      const int distance = std::abs(dx) + std::abs(dy);
      if (distance <= eatRange) {
        AddGridFlash({cx, cy}, delay);
        continue;
      }
      if (distance > reach || !gameArea->CheckPosAvailable(cx, cy) || gameArea->Curtains.InRange(cx, cy)) {
        continue;
      }
      GameBlock* tile = gameArea->GetBlock(cx, cy);
      // Walls and candy boxes hold their place in a blast.
      if (!tile || tile->Element() == GameElements::Wall || tile->Element() == GameElements::CandyBox) {
        continue;
      }
      const float push = PushOf(distance, reach);
      // The push travels outward as a wave, one interval later for each further step: a piece at
      // distance 3 starts two intervals after `delay`.
      const float start = delay + Config().BombEffectInterval * static_cast<float>(distance - 1);
      // The push is multiplied by the offset, so it points away from the centre and grows with the
      // offset: 50 at (2, 0) gives (100, 0).
      tile->AddImpact({push * static_cast<float>(dx), push * static_cast<float>(dy)}, start, kPushPower);
    }
  }
}

void GameLogic::LineBombEffect(GameElements element, const std::string& sound, Position cell, float delay,
                               float length1, float length2) {
  if (!CanPlayEffects(m_capsPool)) {
    return;
  }
  const bool vertical = element == GameElements::LineVertical;
  // Arm 1 uses this angle and arm 2 the opposite one: 90 and 270 for a vertical line, 180 and 360
  // for a horizontal one.
  const float rotation = vertical ? 90.0f : 180.0f;
  const std::string armName = vertical ? "LineBomb_Vertical" : "LineBomb_Horizontal";
  // Only this centre effect carries the sound; the two arms get none, so it isn't started three
  // times.
  CellEffect(m_capsPool, "EatEffect_LineBomb", cell)
      ->SetAudio(sound)
      ->SetDelay(delay)
      ->SetRotation({0, 0, rotation})
      ->Play();
  const float lengths[2] = {length1, length2};
  for (int arm = 1; arm <= 2; ++arm) {
    const float length = lengths[arm - 1];
    const float turn = rotation + static_cast<float>(arm - 1) * 180.0f;
    const std::shared_ptr<EffectBase> sweep =
        CellEffect(m_capsPool, length > 0 ? "EatEffect_Line" : "EatEffect_LineWhole", cell)->SetDelay(delay);
    const Ref<Node> object = sweep->EffectObj();
    const std::string tween = armName + std::to_string(arm);
    // The turn and the tween wait for the effect's start, so they follow `delay` too. The tween's
    // name ends in the arm's number, as in LineBomb_Vertical1. The callback has to be set before
    // Play.
    sweep->OnStart(ForThisPlay([object, turn, tween] {
      if (object) {
        object->SetLocalAngles({0, 0, turn});
        AgileManager::Mode2(tween, object).Play();
      }
    }));
    sweep->Play();
    if (length <= 0) {
      continue;
    }
    const int cells = static_cast<int>(length);
    // Arm 1 runs towards smaller coordinates, up or left, and arm 2 towards larger ones. From (4,
    // 4), a horizontal arm 2 of length 3 stops at (7, 4).
    const int sign = arm == 1 ? -1 : 1;
    const Position stop = vertical ? Position(cell.x, cell.y + sign * cells) : Position(cell.x + sign * cells, cell.y);
    // The sweep is hidden and the stop effect shown when the arm is due at its last cell. The
    // callback holds the shared pointer, so the effect object is still there to be hidden.
    Timer::AddDelayFunc(delay + ArmSeconds(length), ForThisPlay([this, sweep, stop, turn] {
                          AppExtensions::SetActive(sweep->EffectObj(), false);
                          if (CanPlayEffects(m_capsPool)) {
                            CellEffect(m_capsPool, "EatEffect_LineStop", stop)->SetRotation({0, 0, turn})->Play();
                          }
                        }));
  }
}

// ---- Eat effects

void GameLogic::PlayEatEffect(GameBlock* tile, int x, int y) {
  if (!tile) {
    return;
  }
  const GameElements element = tile->Element();
  // A piece eaten to make a special one gets no eat effect or animation here.
  if (GameUitil::IsBlock(element) && tile->hitBy == HitType::GenSpecial) {
    return;
  }
  // Comes before the animation and effect names are read below, so that whatever it sets on the
  // tile is used.
  tile->SetEatEffect();
  if (element == GameElements::UnderCreamCan && tile->hp == 1) {
    tile->RefreshOrder(100);
  }
  if (tile->m_animation) {
    tile->PlayEatAnimation(tile->EatAnimationName);
  }
  // Bombs leave here after their own animation; the particle effect is for other tiles that name
  // one.
  if (tile->EatEffectName.empty() || GameUitil::IsBomb(element) || !CanPlayEffects(m_capsPool)) {
    return;
  }
  CellEffect(m_capsPool, tile->EatEffectName, {x, y})->SetDelay(tile->EatEffectDelay)->SetAudio(tile->EatAudio)->Play();
}

// For callers with only an element and its hp at hand: the names come from GameUitil, not from a
// tile. An element without an effect name plays nothing, not even its sound.
void GameLogic::PlayEatEffect(GameElements element, int x, int y, int hp, TBlockColor color) {
  const std::string name = GameUitil::GetEatEffectStr(element, color, hp);
  if (name.empty() || !CanPlayEffects(m_capsPool)) {
    return;
  }
  const std::string sound = GameUitil::GetEatAudioStr(element, hp);
  // Foam, and SpBox at hp 1, use an animation effect in place of particles.
  const bool animated = element == GameElements::Foam || (element == GameElements::SpBox && hp == 1);
  if (!animated) {
    CellEffect(m_capsPool, name, {x, y})->SetAudio(sound)->Play();
    return;
  }
  const std::shared_ptr<EffectBase> effect = EffectManager::Instance->CreateEffect<AnimationEffect>(name)
                                                 ->SetTarget(m_capsPool, true)
                                                 ->SetLocalPosition(CellPoint({x, y}))
                                                 ->SetScale(kEffectScale)
                                                 ->SetAudio(sound);
  // The row is added to the layer's depth, so effects in lower rows are sorted above those in the
  // rows over them: row 3 on a depth of 200 gives 203.
  const int order = y + GetLayerDepth(LayerOf(element));
  if (const Ref<Node> object = effect->EffectObj()) {
    object->GetOrAdd<SortingGroup>()->SetSortingOrder(order);
  }
  effect->Play();
}

// ---- Rainbow beams

float GameLogic::EatAColorFlyEffect(Position start, Position target, GameElements special, float startDelay,
                                    float rainbowDelay) {
  if (!CanPlayEffects(m_capsPool)) {
    return 0;
  }
  const Vec3 from = GetTransPos(start.x, start.y);
  const Vec3 to = GetTransPos(target.x, target.y);
  const float angle = AgileManager::angle_360(DVec3(from), DVec3(to));
  const float cells = Position::GetDistance(start, target);
  CellEffect(m_capsPool, "Effect_Rainbow_Line", start)
      ->SetScale({100, cells * 100, 1})
      ->SetRotation({0, 0, angle})
      ->SetDelay(startDelay)
      ->Play();
  const Ref<GameBlock> piece = gameArea->GetBlock(target.x, target.y);
  CellEffect(m_capsPool, "Effect_Rainbow_Blocks", target)
      ->SetScale(GameBlock::BLOCK_SCALE)
      ->SetDelay(startDelay)
      ->SetDuration(Config().RainbowEatDelayTime + rainbowDelay - startDelay)
      ->OnStart(ForThisPlay([piece] {
        // Asked when the effect starts, not when it is set up, since the piece may have changed
        // during the delay.
        if (piece && piece->MoveAble()) {
          piece->PlayAnimation("AniRainbowBlock");
        }
      }))
      ->Play();
  if (special == GameElements::None || !piece || !piece->picNode) {
    return 0;
  }
  const float wait = Config().RainbowLineFireDelay + startDelay;
  BaseMode& grow = AgileManager::Mode2("RainbowGenSpecial", piece->picNode).Delay(wait);
  grow.OnSubItemComplete(Callback<void(int)>(this,
                                             [piece](int index) {
                                               // The piece takes its new look when sub-item 1 of
                                               // the tween completes, so the change falls within
                                               // the animation. Other sub-items leave it alone.
                                               if (index == 1 && piece) {
                                                 piece->RefreshPrefab();
                                                 piece->RefreshBlockSprite();
                                               }
                                             }))
      .Play();
  // The wait is taken off, so a duration of 1.2 with a wait of 0.5 returns 0.7.
  return grow.GetDuration() - wait;
}

// ---- The camera

void GameLogic::PlayCameraEffect(const std::string& name, Vec3 at, float delay) {
  const Ref<Camera> camera = GlobalVars::cameraGame;
  if ((App::Instance && App::Instance->isLowDevice) || !camera) {
    return;
  }
  const Ref<ClipPlayer> clips = camera->GetNode()->GetOrAdd<ClipPlayer>();
  // A shake already playing goes on, and the new request is dropped, not queued.
  if (clips->IsPlaying()) {
    return;
  }
  const Vec3 screen = camera->WorldToScreen(DVec3(at));
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  // Guards the divisions by width and height below.
  if (width > 0 && height > 0) {
    // Both measured in the screen's width, so that the ring stays round.
    const Ref<ShockWave> wave = camera->GetNode()->GetOrAdd<ShockWave>();
    // The y term keeps the middle of the screen at 0.5 whatever its shape. On a 1000 by 2000
    // screen, y 1000 gives 2 * 0.5 - 0.5 = 0.5, and y 1500 gives 2 * 0.75 - 0.5 = 1.
    wave->ring.center = {screen.x / width, (height / width) * (screen.y / height) + (1 - height / width) * 0.5f};
  }
  // A clip is fetched and added to the camera's player on first use, then found there by name. If
  // it can't be loaded, no shake plays.
  if (!clips->FindClip(name)) {
    const std::shared_ptr<Clip> clip = GameBundleManager::GetAnimationClip(name);
    if (!clip) {
      return;
    }
    clips->AddClip(clip, name);
  }
  Timer::AddDelayFunc(delay, Action(clips.Get(), [clips, name] { clips->Play(name); }));
}

// ---- Wind along the drop paths

void GameLogic::PlayPathEffect() {
  if (!gameArea->UsePathDrop || m_gameFlow != TGameFlow::EGameState_Playing || !CanPlayEffects(m_capsPool)) {
    return;
  }
  const float now = Timer::GetGameTimeSinceStartUp();
  // A gust takes 0.08 s per cell, so adding the longest path's time leaves about 5 s of calm after
  // the longest gust: with 10 cells, 5.8 s between starts.
  const float interval = kPathEffectInterval + static_cast<float>(gameArea->maxPathLength) * kWindSecondsPerCell;
  if (now - m_lastPathEffectTime < interval) {
    return;
  }
  // Recorded only once the guards and the interval have passed, so calls made while play is paused
  // don't push the next gust back.
  m_lastPathEffectTime = now;
  for (const auto& [start, cells] : gameArea->m_pathEffectData) {
    // An empty path has no front cell to place the gust at.
    if (cells.empty()) {
      continue;
    }
    const std::shared_ptr<EffectBase> gust = EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_Windsmoke")
                                                 ->SetTarget(m_capsPool, true)
                                                 ->SetScale(kEffectScale)
                                                 ->SetPosition(DVec3(cells.front()));
    gust->Play();
    std::vector<DVec3> points(cells.begin(), cells.end());
    // Time follows the number of cells, so with linear easing gusts on long and short paths move
    // at about the same speed.
    const float seconds = static_cast<float>(cells.size()) * kWindSecondsPerCell;
    Tween::FollowInWorld(gust->EffectObj(), std::move(points), seconds, Tween::PathShape::Straight)
        .With(Ease::Linear)
        .OnComplete(ForThisPlay([gust] { gust->Stop(); }))
        .Play();
  }
}

}  // namespace lh
