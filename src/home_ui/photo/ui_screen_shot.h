#pragma once

#include <memory>
#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/date_time.h"
#include "platform/core/ref.h"

namespace lh {

class Camera;
class Image;
class LevelsFilter;
class PaperFilter;
class Slider;
class Sprite;
class Toggle;

/// Photo mode: the room without the home panel, drawn in pencil on paper or with its light levels changed, and a
/// photo of it shown in a frame. Each photo also replaces "Screenshot.png" in the data folder.
///
/// The two filters sit on the scene's camera, and the window sets their parameters straight from its sliders. The
/// camera keeps drawing while the window is open, so that the room and the filters stay in view behind it.
class UIScreenShot final : public UIWindow {
 public:
  /// The pencil's stroke width at a full size slider, in ten-thousandths of the picture's width.
  static constexpr float kPencilSizeRange = 22.0f / 10000.0f;
  static constexpr float kPencilCorrectionRange = 2.0f;
  /// The light slider chooses the input tone that becomes middle grey; its ends stay short of black and white.
  static constexpr float kLeastMiddle = 0.05f;
  static constexpr float kMostMiddle = 0.95f;

  /// Takes a photo of the scene's camera at the screen's size and shows it.
  void CScreen();

  /// A photo of any camera, through a copy of its node that goes once the picture is taken. The picture is kept as
  /// "ScreenShot" and the time (yyyyMMddHHmmss) ".png" in the data folder.
  static std::shared_ptr<Sprite> CaptureScreen(Ref<Camera> camera);
  /// The name that `CaptureScreen` gives a photo taken at that time.
  static std::string CaptureFileName(const DateTime& time);

  // How a slider's value and a filter's parameter turn into each other.
  static float PencilSizeOf(float value);
  static float PencilSizeSliderOf(float pencilSize);
  static float GammaOf(float middle);
  static float MiddleOf(float gamma);

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;

  void BindSliders();
  void BindSlider(Ref<Slider>& slider, const char* name, void (UIScreenShot::*onChange)(float));
  void ShowFilterSettings();
  void SwitchFiltersOff();
  /// One panel at a time: showing one puts the other away.
  void TogglePanel(const Ref<Node>& panel, const Ref<Node>& other);
  void OnClickClose();
  void ShowPhoto();

  void OnPaperToggle(bool on);
  void OnLightToggle(bool on);
  void OnSizeChange(float value);
  void OnCorrectionChange(float value);
  void OnIntensityChange(float value);
  void OnPaperChange(float value);
  void OnFadeChange(float value);
  void OnLightChange(float value);

  Ref<Image> shotImg;
  Ref<Node> shotBoard;
  Ref<Node> lightBoard;
  Ref<Node> paperBoard;
  Ref<Toggle> paperToggle;
  Ref<Toggle> lightToggle;
  Ref<PaperFilter> paperEffect;
  Ref<LevelsFilter> levelsEffect;
  Ref<Slider> scrSize;
  Ref<Slider> scrCorrection;
  Ref<Slider> scrIntensity;
  Ref<Slider> scrPapaer;
  Ref<Slider> scrFade;
  Ref<Slider> scrLight;
};

}  // namespace lh
