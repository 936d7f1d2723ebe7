/*
 * Draws how much of the current room is built, as a filled bar with up to three milestone markers
 * along it. RefreshProgress sets the bar one piece back and sends a glow to its head; the glow's
 * arrival lets OnUpdate grow the fill, and OnGrown then either plays the marker of the box being
 * collected, which moves the build state to SendReward, or tries to hide the window.
 * PlayRewardEffect takes the box index out of BuildProgressManager and shows the box and its
 * rewards. The fields needHanging, playingGlow and m_growProgress together decide whether TryHide
 * may close the window.
 */
#include "events/build_progress/ui_build_progress_reward.h"

#include <memory>
#include <string>

#include "events/build_progress/build_progress_manager.h"
#include "events/build_progress/build_progress_reward_setting.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/records/room_data.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home/build_state_manager.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/user_chapter_manager.h"
#include "home_ui/hud_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kGlowFly = "UIBuildProgress_GlowFly";
constexpr const char* kArrowChange = "UIBuildProgress_ArrowChange";
constexpr const char* kBoxFly = "UIBuildProgressReward_BoxFly";
constexpr const char* kIconClip = "Progress_Icon";
constexpr const char* kHeadClip = "Progress_Map";
constexpr const char* kHeadEffect = "Effect_Map";
constexpr const char* kGrowSound = "sound_progress";
constexpr const char* kBoxSprite = "c_build_progress_gift";
constexpr const char* kBoxCarrier = "Effect_CollectFly";
constexpr float kBoxOpensAt = 0.9f;
constexpr int kBoxDepth = 1000;
// Counted from 0, so this is the third box. OpenBox shows its rewards in a Normal window and those
// of the other boxes in a Pop window.
constexpr int kLastBox = 2;
constexpr Vec3 kHeadEffectScale{100, 100, 1};

int RoomId() {
  const LocalUser& user = LocalUser::Current();
  return ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder);
}

// Gives 0 while no user room is loaded, so the bar reads as empty.
int PiecesBuilt() {
  const Ref<UserChapterManager> chapters = UserChapterManager::Instance;
  if (!chapters || !chapters->currentUserRoom) {
    return 0;
  }
  return static_cast<int>(chapters->currentUserRoom->furnitures.size());
}

int PiecesOfRoom() {
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.CurrentChapter, user.CurrentRoomOrder);
  return room ? static_cast<int>(room->furnitures.size()) : 0;
}

// A room with no pieces gives 0 instead of a division by zero; 3 of 12 gives 0.25.
float Share(int part, int whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// Gives -1 both when no box is being collected and when there is no manager, so callers have a
// single value to test.
int CollectingBox() {
  const Ref<BuildProgressManager> manager = BuildProgressManager::instance;
  return manager ? manager->collectingBox : -1;
}

void PlayClip(const Ref<Node>& node, const char* clip) {
  if (!node) {
    return;
  }
  if (const Ref<ClipPlayer> player = node->Get<ClipPlayer>()) {
    player->Play(clip);
  }
}

}  // namespace

// ---- A milestone's marker

void UIBuildProgressReward::ArrowObject::SetCount(int value) const {
  if (count) {
    count->SetText(std::to_string(value));
  }
}

void UIBuildProgressReward::ArrowObject::SetCompleteActive(bool complete) const {
  AppExtensions::SetActive(arrowComplete, complete);
  AppExtensions::SetActive(arrowImg, !complete);
  AppExtensions::SetActive(count, !complete);
}

// The complete mark appears at once, while the arrow and the count are switched off only when the
// animation ends.
void UIBuildProgressReward::ArrowObject::PlayAgile(Action done) const {
  AppExtensions::SetActive(arrowComplete, true);
  // The callback holds its own copy of the marker's references instead of `this`, so it does not
  // depend on where the marker lives when the animation ends.
  const ArrowObject self = *this;
  AgileManager::Mode2(kArrowChange, trans)
      .OnAllComplete([self, done]() mutable {
        // An empty `done` is allowed. It runs before the marker is reset, so the next build state
        // is set first.
        if (done) {
          done();
        }
        self.ResetAnimation();
        AppExtensions::SetActive(self.arrowImg, false);
        AppExtensions::SetActive(self.count, false);
      })
      .Play();
}

void UIBuildProgressReward::ArrowObject::ResetAnimation() const {
  if (trans) {
    if (const Ref<ClipPlayer> player = trans->Get<ClipPlayer>()) {
      player->Stop();
    }
  }
  if (arrowComplete) {
    if (const Ref<Image> image = arrowComplete->Get<Image>()) {
      // Brings the mark back to full opacity, whatever alpha the stopped clip left on it.
      image->SetAlpha(1);
    }
  }
}

// ---- The bar

void UIBuildProgressReward::OnCreate() {
  progressBar = Find<Image>("ProgressBar");
  progressHead = Find<Node>("ProgressHead");
  m_boxMoveTarget = Find<Node>("BoxMoveTarget");
  if (progressBar) {
    // The width is read once, here, and places both the head and the markers. If the bar has no
    // Box it stays 0, and they all sit at local x 0.
    if (const Ref<Box> box = progressBar->GetNode()->Get<Box>()) {
      progressWidth = box->Size().x;
    }
  }
  for (int k = 0; k < kMarkers; ++k) {
    ArrowObject& marker = arrowObjects[k];
    marker.trans = Find<Node>("Item" + std::to_string(k));
    marker.arrowImg = Find("arrow", marker.trans);
    marker.arrowComplete = Find("arrowComplete", marker.trans);
    marker.count = GetChildComponent<Text>("Count", marker.trans);
  }
}

void UIBuildProgressReward::SetFill(float fill) {
  if (progressBar) {
    progressBar->SetFillAmount(fill);
  }
  if (progressHead && progressBar) {
    // Local x is counted from the middle of the bar, hence the 0.5. With a width of 400, a fill of
    // 0 gives -200, 0.5 gives 0 and 0.75 gives 100.
    progressHead->SetLocalPosition(Vec3((fill - 0.5f) * progressWidth, 0, 0));
  }
}

// Stops a growth under way and jumps to the current share. The hold it sets lasts until
// SetHanging(false) or the end of a box's flight.
void UIBuildProgressReward::ShowProgress() {
  m_growProgress = false;
  needHanging = true;
  SetFill(Share(PiecesBuilt(), PiecesOfRoom()));
  RefreshView();
  UIWindowManager::Instance->Show(this);
}

void UIBuildProgressReward::RefreshView() {
  const BuildProgressRewardSetting::BuildProgressData data = BuildProgressRewardSetting::Instance().GetData(RoomId());
  const int pieces = PiecesOfRoom();
  const int built = PiecesBuilt();
  const int collecting = CollectingBox();
  for (int k = 0; k < kMarkers; ++k) {
    const ArrowObject& marker = arrowObjects[k];
    // Markers beyond the room's milestones are hidden; the `continue` below also keeps `targets`
    // from being read past its end.
    const bool shown = k < static_cast<int>(data.targets.size());
    AppExtensions::SetActive(marker.trans, shown);
    if (!shown) {
      continue;
    }
    const int need = data.targets[k].needBuildCount;
    if (marker.trans) {
      // Uses the same formula as the head in SetFill, so the head stands on the marker when the
      // built count equals `need`.
      marker.trans->SetLocalPosition(Vec3((Share(need, pieces) - 0.5f) * progressWidth, 0, 0));
    }
    marker.SetCount(need);
    // The box being collected still shows its arrow and count although its milestone is reached,
    // so that OnGrown can play the change to complete.
    marker.SetCompleteActive(need <= built && k != collecting);
  }
}

// Call it once the new piece is in the user's room: PiecesBuilt already counts it, so growth
// starts from one less. With 5 of 20 built, the fill goes from 0.20 to 0.25.
void UIBuildProgressReward::RefreshProgress() {
  RefreshView();
  // Raised before the glow starts and lowered when it arrives, so TryHide keeps the window up
  // during the flight.
  ++playingGlow;
  const int built = PiecesBuilt();
  const int pieces = PiecesOfRoom();
  m_startProgress = Share(built - 1, pieces);
  m_endProgress = Share(built, pieces);
  SetFill(m_startProgress);
  // Sets the countdown early; it does not run until OnGlowArrived sets m_growProgress.
  passTime = progressGrowDuration;
  AgileManager::Mode1(kGlowFly)
      .Image("c_build_progress_glow")
      .MoveFromTo(MapManager::GetFurnitureObjPos(), progressHead ? progressHead->WorldPosition() : DVec3())
      .OnAllComplete(Callback(this, [this] { OnGlowArrived({}); }))
      .Play();
}

void UIBuildProgressReward::OnGlowArrived(Ref<Node> /*glow*/) {
  GameAudioManager::PlaySound(kGrowSound);
  // From here the growth, in place of the glow, keeps TryHide from closing the window.
  m_growProgress = true;
  --playingGlow;
  PlayClip(progressHead, kHeadClip);
  EffectManager::Instance->CreateEffect<ParticleEffect>(kHeadEffect)
      ->SetTarget(progressHead, true)
      ->SetScale(kHeadEffectScale)
      ->SetLocalPosition(Vec3(0))
      ->Play();
}

void UIBuildProgressReward::OnUpdate() {
  if (!m_growProgress) {
    return;
  }
  passTime -= Time::Delta();
  if (passTime >= 0) {
    // passTime counts down, so the elapsed part is the duration less what remains: with 0.3 s left
    // of 0.5 s, `done` is 0.4.
    const float done = (progressGrowDuration - passTime) / progressGrowDuration;
    SetFill(m_startProgress + done * (m_endProgress - m_startProgress));
    return;
  }
  // Reached on the frame that takes passTime below zero. OnGrown sets the exact end value, so a
  // long frame cannot overshoot.
  OnGrown();
}

void UIBuildProgressReward::OnGrown() {
  // Must be cleared before TryHide below, which refuses to hide while it is set.
  m_growProgress = false;
  const int box = CollectingBox();
  // The range test guards the index into arrowObjects and also sorts out -1, which means that no
  // box is due.
  if (box >= 0 && box < kMarkers) {
    // The build state moves on only after the marker's animation, so the reward step does not
    // start while the marker is still changing.
    arrowObjects[box].PlayAgile([] {
      if (BuildStateManager::Instance) {
        BuildStateManager::Instance->SetUnlockFurnitureState(UnlockFurnitureState::SendReward);
      }
    });
  } else {
    TryHide();
  }
  SetFill(m_endProgress);
}

void UIBuildProgressReward::TryHide() {
  if (needHanging || playingGlow > 0 || m_growProgress || !Activite()) {
    return;
  }
  UIWindowManager::Instance->Hide(this);
}

// ---- The paid milestone's box

void UIBuildProgressReward::PlayRewardEffect() {
  const Ref<BuildProgressManager> manager = BuildProgressManager::instance;
  // Takes the index and leaves -1 behind in one step, so the next RefreshView can draw this marker
  // as complete.
  const int box = manager ? std::exchange(manager->collectingBox, -1) : 0;
  // Holds the window against TryHide until OnBoxGone releases it.
  needHanging = true;
  HudManager::HideTopLeft();
  const Ref<Node> flier =
      App::Instance->CurentState()->Pool.CreatePrefab(kBoxCarrier, GameObjectPool::CacheLevel::NoRelease);
  // Without a carrier to fly, the rewards are still shown and the window is still released and
  // hidden, just without the animation.
  if (!flier) {
    OpenBox(box, flier);
    OnBoxGone();
    return;
  }
  // Pictures are numbered from 1 and boxes from 0, so box 0 takes the picture that ends in 1.
  AppExtensions::SetSprite(AppExtensions::FindComponent<SpriteRenderer>(flier, "Ani/GameElem"),
                           kBoxSprite + std::to_string(box + 1));
  AppExtensions::SetActive(AppExtensions::FindTransform(flier, "Shadow"), false);
  const DVec3 from = m_boxMoveTarget ? m_boxMoveTarget->WorldPosition() : DVec3();
  // Start and end are the same point, so the move itself carries the box nowhere.
  Mode1Agile& flight = AgileManager::Mode1(kBoxFly).Object(flier).MoveFromTo(from, from);
  flight.Depth(kBoxDepth)
      .TimeAction(kBoxOpensAt, Callback(this, [this, box](Ref<Node> node) { OpenBox(box, node); }))
      .OnAllComplete(Callback(this, &UIBuildProgressReward::OnBoxGone));
  flight.Play();
}

// Swaps the flier's picture for the empty box as the rewards appear. `flier` may be null, as it is
// when PlayRewardEffect got no carrier.
void UIBuildProgressReward::OpenBox(int box, Ref<Node> flier) {
  const std::string sprite = kBoxSprite + std::to_string(box + 1) + "_empty";
  if (flier) {
    AppExtensions::SetSprite(AppExtensions::FindComponent<SpriteRenderer>(flier, "Ani/GameElem"), sprite);
  }
  const DVec3 from = m_boxMoveTarget ? m_boxMoveTarget->WorldPosition() : DVec3();
  GameRewardManager::Instance->FromPos(Vec3(from)).Show(box == kLastBox ? WindowMode::Normal : WindowMode::Pop);
}

// Hides directly instead of through TryHide, so a glow or a growth does not hold the window at
// this point.
void UIBuildProgressReward::OnBoxGone() {
  needHanging = false;
  if (Activite()) {
    UIWindowManager::Instance->Hide(this);
  }
}

}  // namespace lh
