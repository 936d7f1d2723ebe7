/*
 * Drives the photo window, whose sliders and toggles write straight into two filters on the
 * scene's camera and whose shot button starts an off-screen capture of that camera. The filters
 * are looked up once on creation and shared by the handlers, while the capture component is
 * fetched at each use. Values travel both ways: showing the window moves the sliders to the
 * filters' settings, and moving a slider writes back. Both filters are switched off on show and
 * again on hide, but their settings stay. A separate static path photographs a given camera
 * through a copy and needs no window.
 */
#include "home_ui/photo/ui_screen_shot.h"

#include <algorithm>
#include <cmath>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home/map/map_manager.h"
#include "home_ui/hud_manager.h"
#include "home_ui/photo/render_tex.h"
#include "platform/render/camera.h"
#include "platform/render/levels_filter.h"
#include "platform/render/paper_filter.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/data/global_vars.h"
#include "shell/states/map_state_selector.h"

namespace lh {
namespace {

constexpr float kHalf = 0.5f;

// Without a scene camera this gives an empty reference, which the helpers below pass on, so a
// caller needs just one null test.
Ref<Node> SceneCameraNode() {
  return GlobalVars::cameraMap ? GlobalVars::cameraMap->GetNode() : Ref<Node>();
}

/// The filter on the scene's camera; the room brings both, and any other home gets them here, switched off.
template <class Filter>
Ref<Filter> FilterOnSceneCamera() {
  const Ref<Node> camera = SceneCameraNode();
  if (!camera) {
    return {};
  }
  if (const Ref<Filter> filter = camera->Get<Filter>()) {
    return filter;
  }
  const Ref<Filter> filter = camera->Add<Filter>();
  filter->SetEnabled(false);
  return filter;
}

Ref<RenderTex> SceneRenderTex() {
  const Ref<Node> camera = SceneCameraNode();
  return camera ? camera->GetOrAdd<RenderTex>() : Ref<RenderTex>();
}

// Leaves the handlers uncalled, so that showing a value cannot change it. A gamma of 5 shows as
// 0.03125; sent back through GammaOf it would be clamped to 0.05 and return as about 4.32.
void ShowValue(const Ref<Slider>& slider, float value) {
  if (slider) {
    slider->SetValueWithoutNotify(value);
  }
}

void SetOn(const Ref<Component>& component, bool on) {
  if (component) {
    component->SetEnabled(on);
  }
}

}  // namespace

// A slider at 0.5 gives 0.0011, and at 1 the full 0.0022.
float UIScreenShot::PencilSizeOf(float value) {
  return value == 0 ? 0.0f : value * kPencilSizeRange;
}

float UIScreenShot::PencilSizeSliderOf(float pencilSize) {
  return pencilSize / kPencilSizeRange;
}

// A tone m becomes middle grey when it is raised to 1 / gamma: m^(1/gamma) = 1/2.
float UIScreenShot::GammaOf(float middle) {
  // The clamp keeps the result finite and above zero: log(0) is infinite, and a middle of 1 would
  // give gamma 0, which has no 1 / gamma. The results run from about 0.07 at 0.95 to about 4.32 at
  // 0.05. A middle of 0.5 gives 1, which changes nothing; 0.25 gives 2, as the square root of 0.25
  // is 0.5.
  const float kept = std::clamp(middle, kLeastMiddle, kMostMiddle);
  return std::log(kept) / std::log(kHalf);
}

// Undoes GammaOf inside its clamped range: gamma 2 comes back as 0.25.
float UIScreenShot::MiddleOf(float gamma) {
  return std::pow(kHalf, gamma);
}

void UIScreenShot::OnCreate() {
  paperEffect = FilterOnSceneCamera<PaperFilter>();
  levelsEffect = FilterOnSceneCamera<LevelsFilter>();
  // The capture component is put on the camera here and rests disabled until CScreen needs it.
  SetOn(SceneRenderTex(), false);
  shotImg = Find<Image>("ShotImg");
  shotBoard = Find<Node>("ShotBoard");
  lightBoard = Find<Node>("LightBoard");
  paperBoard = Find<Node>("PaperBoard");
  AddClickEvent("ShotBtn", {this, &UIScreenShot::CScreen});
  AddClickEvent("LightBtn", Callback(this, [this] { TogglePanel(lightBoard, paperBoard); }));
  AddClickEvent("PaperBtn", Callback(this, [this] { TogglePanel(paperBoard, lightBoard); }));
  AddClickEvent("CloseBtn", {this, &UIScreenShot::OnClickClose});
  paperToggle = Find<Toggle>("PaperToggle");
  lightToggle = Find<Toggle>("LightToggle");
  AddToggleEvent(paperToggle, {this, &UIScreenShot::OnPaperToggle});
  AddToggleEvent(lightToggle, {this, &UIScreenShot::OnLightToggle});
  BindSliders();
}

void UIScreenShot::BindSliders() {
  BindSlider(scrSize, "ScrollSize", &UIScreenShot::OnSizeChange);
  BindSlider(scrCorrection, "ScrollCorrection", &UIScreenShot::OnCorrectionChange);
  BindSlider(scrIntensity, "ScrollIntensity", &UIScreenShot::OnIntensityChange);
  BindSlider(scrPapaer, "ScrollPaper", &UIScreenShot::OnPaperChange);
  BindSlider(scrFade, "ScrollFade", &UIScreenShot::OnFadeChange);
  BindSlider(scrLight, "ScrollLight", &UIScreenShot::OnLightChange);
}

// `slider` is the window's own field, filled here for ShowFilterSettings to use later. If the
// layout lacks the named slider, the field stays empty and no handler is bound.
void UIScreenShot::BindSlider(Ref<Slider>& slider, const char* name, void (UIScreenShot::*onChange)(float)) {
  slider = Find<Slider>(name);
  if (slider) {
    slider->OnValueChanged().Add(this, onChange);
  }
}

void UIScreenShot::OnPreShow() {
  SwitchFiltersOff();
  ShowFilterSettings();
  AppExtensions::SetActive(paperBoard, false);
  AppExtensions::SetActive(lightBoard, false);
  AppExtensions::SetActive(shotBoard, false);
}

void UIScreenShot::ShowFilterSettings() {
  if (paperEffect) {
    const PaperFilter::Settings& paper = paperEffect->settings;
    ShowValue(scrSize, PencilSizeSliderOf(paper.pencilSize));
    // The inverse of OnCorrectionChange: a stored correction of 1 puts the slider at 0.5.
    ShowValue(scrCorrection, paper.pencilCorrection / kPencilCorrectionRange);
    ShowValue(scrIntensity, paper.intensity);
    ShowValue(scrPapaer, paper.fadeToBack);
    // Mirrors OnFadeChange: a blend of 0.75 shows as a fade of 0.25. Both sides must change
    // together.
    ShowValue(scrFade, 1 - paper.blend);
  }
  if (levelsEffect) {
    ShowValue(scrLight, MiddleOf(levelsEffect->settings.gamma));
  }
}

void UIScreenShot::SwitchFiltersOff() {
  SetOn(paperEffect, false);
  SetOn(levelsEffect, false);
}

void UIScreenShot::TogglePanel(const Ref<Node>& panel, const Ref<Node>& other) {
  if (!panel) {
    return;
  }
  const bool show = !panel->IsActiveSelf();
  panel->SetActive(show);
  if (show) {
    AppExtensions::SetActive(other, false);
  }
}

// Touches only the enabled flag. The sliders write to the settings even while the filter is off,
// so it comes on with the values last chosen.
void UIScreenShot::OnPaperToggle(bool on) {
  SetOn(paperEffect, on);
}

void UIScreenShot::OnLightToggle(bool on) {
  SetOn(levelsEffect, on);
}

void UIScreenShot::OnSizeChange(float value) {
  if (paperEffect) {
    paperEffect->settings.pencilSize = PencilSizeOf(value);
  }
}

void UIScreenShot::OnCorrectionChange(float value) {
  if (paperEffect) {
    paperEffect->settings.pencilCorrection = value * kPencilCorrectionRange;
  }
}

void UIScreenShot::OnIntensityChange(float value) {
  if (paperEffect) {
    paperEffect->settings.intensity = value;
  }
}

void UIScreenShot::OnPaperChange(float value) {
  if (paperEffect) {
    paperEffect->settings.fadeToBack = value;
  }
}

// The filter's blend says how much of the drawing shows; the slider, how far it fades back to the picture.
void UIScreenShot::OnFadeChange(float value) {
  if (paperEffect) {
    paperEffect->settings.blend = 1 - value;
  }
}

void UIScreenShot::OnLightChange(float value) {
  if (levelsEffect) {
    levelsEffect->settings.gamma = GammaOf(value);
  }
}

void UIScreenShot::CScreen() {
  const Ref<RenderTex> capture = SceneRenderTex();
  if (!RenderTex::IsSuppoort() || !capture) {
    return;
  }
  // The component's LateUpdate takes the picture in a later frame, so it has to be enabled before
  // the request.
  capture->SetEnabled(true);
  capture->screenShot = true;
  capture->Clip(Screen::Width(), Screen::Height(), {this, &UIScreenShot::ShowPhoto});
}

// Runs as the capture's callback, a frame or more after CScreen. The camera is looked up afresh,
// since it may have gone in between.
void UIScreenShot::ShowPhoto() {
  const Ref<RenderTex> capture = SceneRenderTex();
  if (!capture || !capture->screen) {
    return;
  }
  // The capture lets its picture go once this returns: the photo keeps a copy.
  const std::shared_ptr<Texture> photo = Texture::FromBitmap(capture->screen->Pixels(), Texture::Mipmaps::No);
  if (shotImg) {
    shotImg->SetSprite(Sprite::FromTexture(photo, "ScreenShotPhoto"));
  }
  capture->SetEnabled(false);
  AppExtensions::SetActive(shotBoard, true);
}

// Works in two steps: with a photo on show, the first click puts only the photo away, and the next
// hides the window.
void UIScreenShot::OnClickClose() {
  if (shotBoard && shotBoard->IsActiveSelf()) {
    shotBoard->SetActive(false);
    return;
  }
  App::Instance->CurentState()->UI.Hide<UIScreenShot>();
}

void UIScreenShot::OnPreHide() {
  SwitchFiltersOff();
  // Brings the toggles in line with the filters just switched off. If this calls the toggle
  // handlers, they merely switch off what is already off.
  for (const Ref<Toggle>& toggle : {paperToggle, lightToggle}) {
    if (toggle) {
      toggle->SetOn(false);
    }
  }
  HudManager::Show();
  // The map's buttons went with the panel; they come back with it.
  if (MapStateSelector::IsMapState(App::Instance->CurentState())) {
    MapManager::ChangeMode(MapMode::Normal);
  }
}

// The fields run from year to second at fixed width, so names sort by time. Two photos within one
// second share a name, and the later file replaces the earlier.
std::string UIScreenShot::CaptureFileName(const DateTime& time) {
  return "ScreenShot" + time.ToString("yyyyMMddHHmmss") + ".png";
}

// Finishes within the call, unlike CScreen, which waits for a later frame. No camera gives a null
// sprite.
std::shared_ptr<Sprite> UIScreenShot::CaptureScreen(Ref<Camera> camera) {
  if (!camera) {
    return nullptr;
  }
  const Ref<Node> original = camera->GetNode();
  // The copy hangs under the original's parent, so a position relative to that parent means the
  // same for both.
  const Ref<Node> copy = original->Clone(original->Parent());
  const Ref<Camera> copyCamera = copy->Get<Camera>();
  const std::shared_ptr<Texture> picture =
      Texture::FromBitmap(copyCamera->Capture(Screen::Size())->Pixels(), Texture::Mipmaps::No);
  // The copy would otherwise go on drawing over the screen.
  copy->DestroyNow();
  const std::string name = CaptureFileName(GlobalVars::TimeNow());
  // A failed write is only logged, so the caller still receives the sprite.
  RenderTex::KeepPicture(*picture, name);
  return Sprite::FromTexture(picture, name);
}

}  // namespace lh
