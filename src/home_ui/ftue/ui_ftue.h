#pragma once

#include <memory>
#include <vector>

#include "framework/ui/ui_window.h"
#include "home_ui/ftue/ftue_manager.h"
#include "platform/core/enum_names.h"

namespace lh {

class Box;
class Canvas;
class FtuePressReceiver;
class Text;
class TextMeshWriterEffect;

/// The overlay through which the tutorial speaks and points: the presenter of the tutorial engine. For each page of a
/// step it shows a speech bubble with the page's texts, darkens the screen with one of its masks while the objects that
/// matter stand above it, points a finger at them, marks them for the engine's press detection, and waits for the
/// player's action; then it goes on to the next page or ends the step. The skip button ends a step while it waits.
///
/// Interface objects that a page lights are lifted into "LightPanel" where they stand on screen, and go back to their
/// own parent on every way out. A press on a lifted target reaches both the interface and the tutorial: the overlay
/// clicks the button itself as it accepts the press, and lets go of the touch, so that the interface never clicks it a
/// second time as the finger comes up.
class UIFtue final : public UIWindow, public FtueManager::IFtueAdapter {
 public:
  using FTUE = FtueData::FTUE;
  using Item = FTUE::Item;
  using LightObj = FTUE::Action::LightObj;

  LH_NESTED_ENUM(FtueUIFlow, None, ShowFtue, ShowDialog, ShowText, WaitingAction, HideDialog);

  void SetData(std::shared_ptr<const FTUE> step) override;
  void Start() override;
  void End() override;
  void OnEventTrigger(const std::vector<Ref<Node>>& objects) override;
  bool IsFtueObj(const std::vector<Ref<Node>>& objects) const override;
  void ContinuePauseFtue() override;
  Ref<Camera> GetCamera() const override { return m_pointCamera; }
  bool IsAction(FtueManager::ContinueType type) const override;

  FtueUIFlow Flow() const { return m_uiflow; }
  int CurrentIndex() const { return m_currentIndex; }
  /// The current page's targets, in order.
  const std::vector<Ref<Node>>& Targets() const { return m_clickObjs; }
  /// The node that takes a press anywhere on the screen.
  Ref<Node> PressArea() const;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;

 private:
  // ui_ftue.cpp: the pages and their phases.
  const Item& CurrentItem() const;
  bool HasItem() const;
  void BindParts();
  void BindSceneMasks();
  void OnClickSkip();
  void LockOthers(bool locked);
  void ShowFtue();
  void ClearItemState();
  void LoadViewData(const FTUE::ViewData& view);
  void ShowDialog();
  void OnDialogShown();
  void ShowFtueText();
  void OnTextShown();
  void ContinueFtueWithObjectEvent(const std::vector<Ref<Node>>& objects);
  void OnPressWhileWaiting(const std::vector<Ref<Node>>& objects);
  void OnPressInText();
  void ClickLiftedButton(const Ref<Node>& pressed) const;
  void GoOn();
  void HideFtue(Action continuation);
  void Reset();
  void ShowHighLigtAndFinger();
  void SetPressAreaEnabled(bool enabled);
  bool IsBoardMoveItem() const;

  // ftue_lights.cpp: masks, and what stands above them.
  void PrepareMask();
  void ShapeAreaMask(float width, float height);
  void ShapeBoardMask();
  void ShowMaskOfItem();
  void HideMasks();
  void LightTargets();
  void LightInterfaceObjects();
  void LightBoardCells();
  void LightRoomLayers();
  void LiftIntoPanel(size_t index, const Ref<Node>& object);
  void ReturnLiftedObjects();
  void ResetLights();
  bool MapRefusesClick(const Ref<Node>& pressed) const;
  static Ref<Node> FindLightObject(const std::string& path);

  // ftue_fingers.cpp: the finger.
  void ChooseFingerTargets();
  void ShowFinger();
  void PointAtArea();
  void PointAtObject();
  void PointAlongPath();
  Ref<Node> FindFingerTarget(size_t lightIndex, const Ref<Node>& previous) const;
  DVec3 PointOnInterface(const Ref<Node>& target, Vec3 offset);
  void ShowFingerPicture(const Ref<Node>& picture);
  void PlayFinger();
  void OnFingerPlayed();

  std::shared_ptr<const FTUE> m_data;
  FtueUIFlow m_uiflow = FtueUIFlow::None;
  int m_currentIndex = 0;
  int m_dialogIndex = 0;
  bool m_isDialogShow = false;
  bool m_clickedSkip = false;
  float m_lastClickTime = -1;
  Ref<Camera> m_pointCamera;

  Ref<Node> ui_maskArea;
  Ref<Node> ui_maskAll;
  Ref<Node> game_Mask;
  Ref<Node> map_Mask;
  Ref<Node> current_mask;
  Ref<Canvas> maskCanvas;
  Ref<Text> content;
  Ref<Node> ftueDialog;
  Ref<Node> finger;
  Ref<Node> fingerClick;
  Ref<Node> fingerDrag;
  Ref<Node> fingerDoubleClick;
  Ref<Node> m_lightPanel;
  Ref<Node> buttonSkip;
  Ref<Node> m_pressArea;
  Ref<FtuePressReceiver> m_pressReceiver;
  Ref<FtuePressReceiver> m_fingerReceiver;
  /// The full mask's own colour, which a page without a light makes clear.
  Color m_fullMaskColor;
  /// Rises with each page shown, so that what an earlier page started does not reach a later one.
  int m_pageSerial = 0;

  std::vector<size_t> m_fingerIndexs;
  DVec3 m_fingerFrom = DVec3(0);
  std::vector<DVec3> m_fingerTos;
  int m_fingerPlay = -1;
  /// Index for index with the light objects of a Full page: empty where a path named nothing, so that the finger
  /// finds each object at its own light object's place.
  std::vector<Ref<Node>> m_lightObjs;
  std::vector<Ref<Node>> m_lightParents;
  std::vector<int> m_lightSiblings;
  std::vector<Ref<Node>> m_clickObjs;
  std::vector<Ref<FtuePressReceiver>> m_receivers;
  /// Types the dialog's text while a text with a duration is shown.
  Ref<TextMeshWriterEffect> m_dialogTween;
};

}  // namespace lh
