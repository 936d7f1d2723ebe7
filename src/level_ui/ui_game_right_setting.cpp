// The right panel's settings drawer, its two short tips, and the flights of the chest and the double flying bomb.

#include <array>

#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_right.h"
#include "level_ui/ui_give_up.h"
#include "platform/anim/tween.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/ga.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

/// Music, sound and quit open one after another, the last nearest the gear.
constexpr std::array<float, 3> kOpenSeconds{0.3f, 0.2f, 0.1f};
// Each table pairs by index with music, sound and quit, the order of the button arrays in
// ShowSetting and HideSetting; a changed order there has to be matched here.
constexpr std::array<float, 3> kOpenY{-200, -330, -460};
constexpr std::array<float, 3> kCloseSeconds{0.1f, 0.2f, 0.3f};
constexpr float kClosedY = -65;
constexpr float kClosedScale = 0.5f;
constexpr float kMaskSeconds = 0.3f;
constexpr float kMaskAlpha = 0.3f;

// The screen shape of the second edition: the bar moves in as the screen widens.
constexpr float kWideAspect = 2.1666667f;
constexpr float kUsualAspect = 1.7777778f;
constexpr float kWideShift = -125;
constexpr float kUsualShift = -34;
// The slope between the two usual shapes joins the outer shifts without a jump. At an aspect of
// 2.0 the shift is (1.7777778 - 2.0) * 234 - 34, about -86; at 2.1666667 it reaches -125.
constexpr float kShiftPerAspect = 233.99995f;
constexpr float kChestLift = 48;

// The x is read again on every step, so only the height is driven and a sideways move made
// meanwhile survives. The tween is returned unstarted, and the caller has to play it.
Tween TweenAnchoredY(const Ref<Node>& node, float to, float seconds) {
  const Ref<Box> box = node->Get<Box>();
  return Tween::Between(
      box, [box] { return box->AnchoredPosition().y; },
      [box](float y) {
        box->SetAnchoredPosition({box->AnchoredPosition().x, y});
      },
      to, seconds);
}

Tween TweenAlpha(const Ref<Image>& image, float to, float seconds) {
  return Tween::Between(
      image, [image] { return image->GetColor().a; },
      [image](float alpha) {
        Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
      },
      to, seconds);
}

// A null node, or one without a Box, is passed over.
void SetAnchored(const Ref<Node>& node, Vec2 position) {
  if (const Ref<Box> box = node ? node->Get<Box>() : Ref<Box>()) {
    box->SetAnchoredPosition(position);
  }
}

}  // namespace

// Marks a pop-up as open on the controller until HideSetting clears the mark, so the two have to
// be called in pairs.
void UIGameRight::ShowSetting() {
  GameLogic::Instance->HasPopUI = true;
  transform->MakeLastSibling();
  AppExtensions::SetActive(settingBoard, true);
  const std::array<Ref<Node>, 3> buttons{buttonMusic, buttonEffect, buttonQuit};
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Closing leaves the buttons at half size, so the scale is put back to zero here; without it a
    // reopened drawer would grow from 0.5. The height is not reset and starts from wherever the
    // last closing left it.
    buttons[i]->SetLocalScale({0, 0, 0});
    Tween::Scale(buttons[i], {1, 1, 1}, kOpenSeconds[i]).With(Ease::InOutBounce).Play();
    TweenAnchoredY(buttons[i], kOpenY[i], kOpenSeconds[i]).With(Ease::InOutBounce).Play();
  }
  TweenAlpha(buttonSettingMask, kMaskAlpha, kMaskSeconds).With(Ease::Flash).Play();
}

// The controller's pop-up mark drops at once, while the board stays active until the mask has
// faded. That fade lasts 0.3 seconds, as long as the slowest button's closing, so no button is cut
// off midway.
void UIGameRight::HideSetting() {
  GameLogic::Instance->HasPopUI = false;
  const std::array<Ref<Node>, 3> buttons{buttonMusic, buttonEffect, buttonQuit};
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->SetLocalScale({1, 1, 1});
    Tween::Scale(buttons[i], {kClosedScale, kClosedScale, 1}, kCloseSeconds[i]).With(Ease::Linear).Play();
    TweenAnchoredY(buttons[i], kClosedY, kCloseSeconds[i]).Play();
  }
  TweenAlpha(buttonSettingMask, 0, kMaskSeconds)
      .With(Ease::Flash)
      .OnComplete({this, [this] { AppExtensions::SetActive(settingBoard, false); }})
      .Play();
}

// The drawer closes in either case, but the give-up window opens only while the stage is still
// undecided.
void UIGameRight::OnQuit() {
  HideSetting();
  if (!GameLogic::Instance->IsStageFinish()) {
    LevelWindows::Pop<UIGiveUp>();
  }
}

void UIGameRight::ToggleMusic() {
  if (App::OpenMusic()) {
    GameAudioManager::CloseMusic();
    GA::LogEvent("Music:Action:Close");
  } else {
    GameAudioManager::OpenMusic();
    GA::LogEvent("Music:Action:Open");
  }
  // The icons are drawn from the app's stored state, so this has to follow the change.
  RefreshBtn();
}

void UIGameRight::ToggleEffect() {
  // The old value is kept because the event names the action just taken, not the state before it.
  const bool wasOn = App::OpenSFX();
  App::SetOpenSFX(!wasOn);
  GA::LogEvent(wasOn ? "Sound:Action:Close" : "Sound:Action:Open");
  RefreshBtn();
}

void UIGameRight::RefreshBtn() {
  AppExtensions::SetSprite(imageEffect, App::OpenSFX() ? "g_btn_sound_on" : "g_btn_sound_off");
  AppExtensions::SetSprite(imageMusic, App::OpenMusic() ? "g_btn_music_on" : "g_btn_music_off");
}

// Showing the tip again restarts its 1.5 seconds. OnUpdate runs them down, and HideTips can end
// them early.
void UIGameRight::ShowChestTip() {
  subDuration = kTipSeconds;
  showTip = true;
  AppExtensions::SetActive(hideTipBtn, true);
  AppExtensions::SetActive(supriseChestTip, true);
  AgileManager::Mode2("UIMap_WindowShow", supriseChestTip).Play();
}

void UIGameRight::ShowBuffTip() {
  showBuffDuration = kTipSeconds;
  showBuffTip = true;
  AppExtensions::SetActive(hideTipBtn, true);
  AppExtensions::SetActive(buffTip, true);
  AgileManager::Mode2("UIMap_WindowShow", buffTip).Play();
}

namespace {

// The node stays active until its hide animation has ended, and only then is switched off.
void HideTip(const Ref<Node>& tip) {
  AgileManager::Mode2("UIMap_WindowHide", tip)
      .OnAllComplete({tip.Get(), [tip] { AppExtensions::SetActive(tip, false); }})
      .Play();
}

}  // namespace

void UIGameRight::OnUpdate() {
  CountDownTips(Timer::s_deltaTime);
}

// Each tip has its own flag and time. The hiding comes one update after the time runs out: with
// 0.01 left and a frame of 0.016 the rest becomes -0.006, and the next call hides the tip.
void UIGameRight::CountDownTips(float seconds) {
  if (showTip) {
    if (subDuration > 0) {
      subDuration -= seconds;
    } else {
      showTip = false;
      // Both tips share this button, so it stays up while the other one still shows. When both end
      // in the same update, this line keeps it and the buff branch below then removes it.
      AppExtensions::SetActive(hideTipBtn, showBuffTip);
      HideTip(supriseChestTip);
    }
  }
  if (showBuffTip) {
    if (showBuffDuration > 0) {
      showBuffDuration -= seconds;
    } else {
      showBuffTip = false;
      AppExtensions::SetActive(hideTipBtn, showTip);
      HideTip(buffTip);
    }
  }
}

// The flags are cleared along with the tips, so the countdown does not hide them a second time.
void UIGameRight::HideTips() {
  AppExtensions::SetActive(hideTipBtn, false);
  if (showTip) {
    showTip = false;
    HideTip(supriseChestTip);
  }
  if (showBuffTip) {
    showBuffTip = false;
    HideTip(buffTip);
  }
}

Vec3 UIGameRight::boxPos() const {
  return supriseBtn ? Vec3(supriseBtn->WorldPosition()) : Vec3{};
}

void UIGameRight::CollectSupriseChestEffect(int x, int y) {
  AgileManager::Mode2("UIGameRight_SupriseBoard_Show", supriseChestBoard).Play();
  const DVec3 from = DVec3(GameLogic::Instance->GetTransPos(x, y));
  AgileManager::Mode1("UIGameRight_CollectSuprise")
      .Image("co_suprise_chest")
      .MoveFromTo(from, supriseBtn->WorldPosition())
      .OnAllComplete({this,
                      [this] {
                        // The button appears only when the chest lands, so it does not show before
                        // the flight has reached it.
                        GameAudioManager::PlaySound("sound_collect");
                        AppExtensions::SetActive(supriseBtn, true);
                      }})
      .Play();
}

void UIGameRight::PlayDoubleFlyAgile() {
  // Every edition flies the badge to its button; the second one then raises it there as a bubble.
  const bool skin2 = App::Skin() == AppSkin::Skin2();
  AgileManager::Mode1("Pregame_DoubleFlyIcon")
      .Image("c_pre_level_props_missile")
      .MoveFromTo({0, 0, 0}, buffBtn->WorldPosition())
      .OnAllComplete({this,
                      [this, skin2] {
                        // Cleared on landing rather than at the start, so the controller's flag
                        // stays set for the whole flight.
                        GameLogic::Instance->needPlayDoubleFlyAgile = false;
                        if (!skin2) {
                          AppExtensions::SetActive(buffBtn, true);
                          return;
                        }
                        AgileManager::Mode2("Sail_BubbleShow", buffBtn)
                            .OnAllComplete({this, [this] { AppExtensions::SetActive(buffBtn, true); }})
                            .Play();
                      }})
      .Play();
}

void UIGameRight::FitScreenShape() {
  const float aspect = Screen::Aspect();
  float shift = kWideShift;
  if (aspect <= kUsualAspect) {
    shift = kUsualShift;
  } else if (aspect < kWideAspect) {
    shift = (kUsualAspect - aspect) * kShiftPerAspect + kUsualShift;
  }
  // A level with a surprise chest raises both booster rows by 48; the settings board keeps its
  // height and only takes the sideways shift.
  const float lift = GameLogic::Instance->m_hasSupriseChest ? kChestLift : 0;
  SetAnchored(boosterContent, {0.5f, lift});
  SetAnchored(boosterUsingContent, {shift, lift});
  SetAnchored(Find<Node>("Board"), {shift, 0});
}

}  // namespace lh
