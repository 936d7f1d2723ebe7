/*
 * Plays the celebration of a finished room and then lets the build flow go on.
 * TryPlayRoomCompleteEffect raises the curtain, changes the scene behind it and picks the show
 * when it lifts: low-end devices rebuild the furniture piece by piece, others see a pencil drawing
 * and a page turn. Both ways end in PlayRoomCompleteEffect, which runs the caller's action 2 s
 * after it starts. The flag loadDefaultFinish keeps the curtain up while a bundle is still
 * loading.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home/chapter_manager.h"
#include "home/room/room_scene.h"
#include "home/user_chapter_manager.h"
#include "home_ui/hud_manager.h"
#include "platform/render/levels_filter.h"
#include "platform/render/paper_filter.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/local_user.h"
#include "shell/time/timer.h"
#include "shell/windows/ui_loading.h"

namespace lh {
namespace {

/// The curtain stays at least this long, which covers the switch to the first picture of the celebration.
constexpr float kCurtainSeconds = 0.5f;
/// Between the starts of two pieces that are built again.
constexpr float kRebuildStagger = 0.4f;
constexpr float kMusicFade = 0.5f;
/// The music comes back this long after the finished room's effect began.
constexpr float kMusicPause = 3;
constexpr float kFinishSoundDelay = 0.5f;
constexpr float kPencilSoundDelay = 0.3f;
/// The build flow goes on this long after the finished room's effect began.
constexpr float kEffectSeconds = 2;
constexpr Vec3 kEffectScale{100, 100, 0};

constexpr const char* kRoomCompleteEffect = "Effect_RoomCom";
constexpr const char* kFinishSound = "sound_buildfinish";
constexpr const char* kPencilSound = "sound_pencil";
constexpr const char* kPenAnim = "HUD_Pen";
constexpr const char* kPageTurnAnim = "Camera_PaperTurn";

/// Lifts the paper's middle tones a little, so that the pencil reads on it.
constexpr LevelsFilter::Settings kPaperLevels{
    .inputBlack = 0.04f, .inputWhite = 0.96f, .gamma = 1.15f, .outputBlack = 0.02f, .outputWhite = 1};

/// A fine pencil, held still, fading at the corners; the colours are the filter's own.
constexpr PaperFilter::Settings kPaperDrawing{.pencilSize = 0.00066f,
                                              .pencilCorrection = 0,
                                              .intensity = 0.7f,
                                              .animationSpeed = 0,
                                              .cornerLoss = 0.5f,
                                              .fadeToBack = 0.8f,
                                              .blend = 1};

/// Runs the action the first time only.
Action Once(Action action) {
  auto pending = std::make_shared<Action>(std::move(action));
  return [pending] {
    Action run = std::exchange(*pending, nullptr);
    if (run) {
      run();
    }
  };
}

/// Plays the finished room's effect; the action runs 2 s after it began.
void PlayRoomCompleteEffect(bool withSound, Action then) {
  const Ref<Node> layer = ChapterManager::GetEffectDepthLayer();
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(kRoomCompleteEffect);
  // Without the effect layer the effect still plays, just without a target, so the action that
  // waits on it is not lost.
  if (layer) {
    effect->SetTarget(layer, true);
  }
  effect->SetScale(kEffectScale);
  if (withSound) {
    effect->SetAudio(kFinishSound);
  }
  // The action is tied to a fixed time, not to the end of the particles, so the flow may go on
  // while they are still visible.
  effect->SetCallBack(std::move(then), kEffectSeconds);
  effect->Play();
}

// Either filter may be missing from the scene, and the other is still switched.
void SetFilters(bool enabled) {
  if (const Ref<PaperFilter> paper = RoomScene::Paper()) {
    paper->SetEnabled(enabled);
  }
  if (const Ref<LevelsFilter> levels = RoomScene::Levels()) {
    levels->SetEnabled(enabled);
  }
}

}  // namespace

// Returns false for an unfinished room, and then onFinish is not kept or called: the caller has to
// carry on by itself. On true, the action runs later, at the end of the show.
bool UserChapterManager::TryPlayRoomCompleteEffect(Action onFinish) {
  const LocalUser& user = LocalUser::Current();
  const int chapterId = user.CurrentChapter;
  const int roomOrder = user.CurrentRoomOrder;
  if (!IsFinishedRoom(chapterId, roomOrder)) {
    return false;
  }
  // Starts as true so that the curtain waits for nothing by default; only a bundle load in
  // HideRoomOnceLoaded turns it off.
  loadDefaultFinish = true;
  const int roomId = ChapterManager::GetRoomId(chapterId, roomOrder);
  // Wrapped because the action is copied into several callbacks, while the flow must go on only
  // once.
  const Action finish = Once(std::move(onFinish));
  const Ref<UILoading> curtain = App::Instance->CurentState()->UI.Get<UILoading>();
  curtain
      ->OnStart(
          Callback(this, [this, chapterId, roomOrder, roomId] { StartCurtainWork(chapterId, roomOrder, roomId); }))
      .SetDuration(kCurtainSeconds)
      .OnHide(Callback(this,
                       [this, finish] {
                         if (App::Instance->isLowDevice) {
                           PlayOldFurnitureCompleteEffect(finish);
                         } else {
                           PlayNewFurnitureCompleteEffect(finish);
                           HudManager::UnLockEvent();
                         }
                       }))
      .SetCondition(Callback(this, [this] { return LoadDefaultFinish(); }))
      .ShowLoading();
  return true;
}

// Runs when the curtain starts and prepares what the player sees when it lifts: an emptied room on
// a low-end device, a filtered one with the pen on others.
void UserChapterManager::StartCurtainWork(int chapterId, int roomOrder, int roomId) {
  if (App::Instance->isLowDevice) {
    HideRoomOnceLoaded(chapterId, roomOrder, roomId);
  } else {
    if (HudManager::penObj) {
      HudManager::penObj->SetActive(true);
    }
    PrepareNewFurnitureCompleteEffect();
  }
  HudManager::Hide();
}

// The default pieces come from the "_initial" bundle, so hiding has to wait for it. If it is
// already loaded, the room is changed at once and the curtain is not held.
void UserChapterManager::HideRoomOnceLoaded(int chapterId, int roomOrder, int roomId) {
  const std::string bundle = ChapterManager::RoomBundle(roomId) + "_initial";
  if (GameBundleManager::HasLoaded(bundle)) {
    HideAllFurniture(chapterId, roomOrder);
    return;
  }
  // Raises the flag before hiding, so the curtain's condition is met in the refused case as well
  // as after a load.
  const Action loaded = Callback(this, [this, chapterId, roomOrder] {
    loadDefaultFinish = true;
    HideAllFurniture(chapterId, roomOrder);
  });
  const GameBundleManager::Request request = GameBundleManager::LoadBundle(bundle, true);
  if (request == GameBundleManager::EmptyRequest()) {
    // Refused, and logged: the room is shown as it is rather than the curtain staying up for good.
    loaded();
    return;
  }
  // Lowered before Start, since a request that completed at once would otherwise have its true
  // overwritten and hold the curtain.
  loadDefaultFinish = false;
  request
      ->OnComplete([loaded](const IBundleRequestState&) {
        Action run = loaded;
        run();
      })
      ->Start();
}

// Builds the player's pieces again one after another, then celebrates when the last has reported.
// Pieces that are not built, or whose chosen style the catalogue lacks, are passed over.
void UserChapterManager::PlayOldFurnitureCompleteEffect(Action onFinish) {
  const std::shared_ptr<RoomData> room = CurrentRoomData();
  struct Build {
    std::shared_ptr<FurnitureData> piece;
    // Points into the record that `piece` keeps alive, so the two have to stay together.
    const FurnitureData::Item* style;
  };
  std::vector<Build> builds;
  // A missing room gives an empty list, which leads straight to the celebration below.
  for (const std::shared_ptr<FurnitureData>& piece : room ? room->furnitures : decltype(room->furnitures){}) {
    const std::shared_ptr<FurnitureInfo> built = currentUserRoom ? currentUserRoom->Get(piece->id) : nullptr;
    if (const FurnitureData::Item* style = built ? ShownStyleOf(*piece, built->currentObjId) : nullptr) {
      builds.push_back({piece, style});
    }
  }
  // Counted against the pieces that were started, so that a piece without a style cannot hold the flow up.
  const auto finished = std::make_shared<size_t>(0);
  const size_t expected = builds.size();
  const Action celebrate = Once(Callback(this, [this, onFinish] { CelebrateFinishedRoom(onFinish); }));
  // The counter is shared because each piece gets its own copy of this action. With 3 pieces, the
  // calls raise it to 1, 2 and 3, and the third starts the celebration.
  const Action counted = [finished, expected, celebrate] {
    if (++*finished == expected) {
      Action run = celebrate;
      run();
    }
  };
  // With nothing to build no callback would ever come, so the celebration is started by hand.
  if (builds.empty()) {
    celebrate();
    return;
  }
  float delay = 0;
  for (const Build& build : builds) {
    // Three pieces get delays of 0, 0.4 and 0.8 s. A piece with a grow clip ignores its delay and
    // starts at once.
    RefreshFurniture(*build.piece, build.style->view, true, false, delay, counted);
    delay += kRebuildStagger;
  }
}

// The finish sound comes after 0.5 s, when the music has faded out. The effect starts now without
// its own sound, which would double this one. The flow goes on at 2 s, and the music returns at 3
// s.
void UserChapterManager::CelebrateFinishedRoom(Action onFinish) {
  GameAudioManager::Pause(kMusicFade);
  Timer::AddDelayFunc(kFinishSoundDelay, [] { GameAudioManager::PlaySound(kFinishSound); });
  Timer::AddDelayFunc(kMusicPause, [] { GameAudioManager::UnPause(kMusicFade); });
  PlayRoomCompleteEffect(false, std::move(onFinish));
}

// The pen and the page turn start together, but only the page turn leads on to the effect; a
// missing pen merely leaves out the drawing.
void UserChapterManager::PlayNewFurnitureCompleteEffect(Action onFinish) {
  if (const Ref<Node> pen = HudManager::penObj) {
    if (const Ref<Image> image = pen->Get<Image>()) {
      AppExtensions::SetAlpha(image, 1);
    }
    AgileManager::Mode2(kPenAnim, pen)
        .OnAllComplete([pen] {
          // Tested again, because the pen may be gone by the time its animation ends.
          if (pen) {
            pen->SetActive(false);
          }
        })
        .Play();
    GameAudioManager::PlaySound(kPencilSound, kPencilSoundDelay);
  }
  const Ref<Node> camera = RoomScene::Camera();
  // With no camera there is no page turn to wait for, so the effect starts directly and onFinish
  // still gets its turn.
  if (!camera) {
    PlayRoomCompleteEffect(true, std::move(onFinish));
    return;
  }
  BaseMode& turn = AgileManager::Mode2(kPageTurnAnim, camera);
  const float duration = turn.GetDuration();
  // Times the fade to end with the page turn: a turn of 2 s pauses the music at 1.5 s. A turn
  // shorter than the fade would give a negative delay, so it is held at 0.
  Timer::AddDelayFunc(std::max(0.0f, duration - kMusicFade), [] { GameAudioManager::Pause(kMusicFade); });
  turn.OnAllComplete([onFinish] {
        Timer::AddDelayFunc(kMusicPause, [] { GameAudioManager::UnPause(kMusicFade); });
        PlayRoomCompleteEffect(true, [onFinish] {
          // The filters stay on during the effect and go off just before the flow continues, which
          // then shows the room in its usual colours.
          SetFilters(false);
          Action run = onFinish;
          run();
        });
      })
      .Play();
}

// Sets the values before switching the filters on, so that no frame is drawn with old settings.
void UserChapterManager::PrepareNewFurnitureCompleteEffect() {
  PaperEffectInit();
  if (const Ref<LevelsFilter> levels = RoomScene::Levels()) {
    levels->settings = kPaperLevels;
  }
  SetFilters(true);
}

void UserChapterManager::PaperEffectInit() {
  const Ref<PaperFilter> paper = RoomScene::Paper();
  if (!paper) {
    return;
  }
  PaperFilter::Settings& settings = paper->settings;
  // Copied field by field, because assigning the whole struct would also replace the filter's
  // colours.
  settings.pencilSize = kPaperDrawing.pencilSize;
  settings.pencilCorrection = kPaperDrawing.pencilCorrection;
  settings.intensity = kPaperDrawing.intensity;
  settings.animationSpeed = kPaperDrawing.animationSpeed;
  settings.cornerLoss = kPaperDrawing.cornerLoss;
  settings.fadeToBack = kPaperDrawing.fadeToBack;
  settings.blend = kPaperDrawing.blend;
}

}  // namespace lh
