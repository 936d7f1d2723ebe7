#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"
#include "platform/ui/recycling_grid.h"

namespace lh {

class Button;
class Image;
class Text;

/// One level's button in the menu home's list: passed, next or locked.
class MenuModeCell final : public GridCell {
 public:
  static constexpr const char* kNextBoard = "btn_board_unlock";
  static constexpr const char* kPassedBoard = "btn_board_clearance";
  static constexpr const char* kLockedBoard = "btn_board_not_unlock";

  /// The picture of a cell, with `next` the 0-based index of the level offered next.
  static const char* BoardOf(int index, int next);

  Ref<Text> message;
  Ref<Image> image;
  Ref<Button> button;

 protected:
  void Initialize() override;
  void UpdateContent(int index) override;
};

/// The menu home: a scrolling grid with a button for every released level. It keeps the next level in view, and a
/// tap on that level opens the level-start window.
class UIMenuMode final : public UIWindow {
 public:
  static constexpr float kScrollSeconds = 0.4f;

  void OnStageChange();
  void Onclick(int id);

  Ref<RecyclingGrid> gridView;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnDestroy() override;
};

}  // namespace lh
