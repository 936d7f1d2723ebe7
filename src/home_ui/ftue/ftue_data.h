#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "platform/core/math.h"

namespace lh {

/// The tutorial as authored: a list of steps, each started by a situation of the game (a window shown or hidden, a room
/// entered, a level begun, a piece built) and made of pages that speak, darken the screen around what matters, point
/// at it with a finger and wait for one action of the player. The records are plain data: the baker writes them, the
/// tutorial engine and its overlay read them, and nothing changes them while the game runs.
struct FtueData {
  /// One step.
  struct FTUE {
    LH_NESTED_ENUM(TriggerType, None, ShowUI, HideUI, ActiveRoom, GameStart, BuildFinished, EnterFestivalRoom);
    LH_NESTED_ENUM(ContinueType, ClickAny, ClickFinger, ClickObj, DragObj, DoubleClick);
    LH_NESTED_ENUM(FingerType, None, Obj, Area, PathMove);
    LH_NESTED_ENUM(LightType, None, Area, Full, Game, Room);
    LH_NESTED_ENUM(FingerOrder, None, Finger1, Finger2, Finger3, Finger4, Finger5, Finger6, Finger7, Finger8, Finger9,
                   Finger10, Max);
    LH_NESTED_ENUM(RoomLayer, None, Layer1, Layer2, Layer3, Layer4, Layer5, Layer6, Layer7, Layer8, Layer9, Layer10,
                   Layer11, Layer12, Layer13, Layer14, Layer15, Layer16, Layer17, Layer18, Layer19, Layer20);
    /// Twelve columns, one fewer than the board has.
    LH_NESTED_ENUM(GameX, None = -1, x0, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11);
    LH_NESTED_ENUM(GameY, None = -1, y0, y1, y2, y3, y4, y5, y6, y7, y8);
    /// Also the names of the overlay's anchor nodes.
    LH_NESTED_ENUM(ViewAnchor, Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight);
    LH_NESTED_ENUM(DialogType, None, Story, Ftue);

    /// The situation that starts the step. Which fields count depends on `type`.
    struct Trigger {
      TriggerType type = TriggerType::None;
      int32_t stage = 0;
      /// The level variants in which a GameStart step applies.
      std::vector<int32_t> dimensions = {1};
      int32_t chapterId = 0;
      /// The room's order within its chapter, not its global id.
      int32_t roomId = 0;
      std::string showUI;
      std::string hideUI;
      int32_t furnitureId = 0;

      LH_JSON_FIELDS(type, stage, dimensions, chapterId, roomId, showUI, hideUI, furnitureId);
    };

    /// Where the dialog box stands.
    struct ViewData {
      Vec3 pos = Vec3(0);
      Vec3 scale = Vec3(1);
      /// Degrees.
      Vec3 rotation = Vec3(0);
      ViewAnchor anchor = ViewAnchor::Center;

      /// Position, scale and rotation are all zero; a new one is not empty, since its scale is one.
      bool IsEmpty() const;

      LH_JSON_FIELDS(pos, scale, rotation, anchor);
    };

    /// One text of the dialog.
    struct LanguageContent {
      std::string key;
      /// Above 0, the text is typed out over this many seconds.
      float txtDuration = 0;

      LH_JSON_FIELDS(key, txtDuration);
    };

    /// What a page waits for, and what it lights and points at meanwhile.
    struct Action {
      /// Something to light or point at: an interface node, a depth layer of the room, or a cell of the board.
      struct LightObj {
        /// A node's path from the top of the scene.
        std::string uiObjPath;
        RoomLayer roomLayer = RoomLayer::None;
        GameX gameX = GameX::None;
        GameY gameY = GameY::None;
        FingerOrder fingerOrder = FingerOrder::None;
        Vec3 fingerOffset = Vec3(0);

        /// Both the column and the row are given.
        bool HasGameXY() const { return gameX != GameX::None && gameY != GameY::None; }

        LH_JSON_FIELDS(uiObjPath, roomLayer, gameX, gameY, fingerOrder, fingerOffset);
      };

      ContinueType continueType = ContinueType::ClickAny;
      /// The dialog goes away after its texts, before the action is awaited.
      bool hideDialog = false;
      FingerType fingerTo = FingerType::None;
      LightType lightMode = LightType::None;
      /// The clear rectangle of an Area light, in the overlay's units.
      Vec2 lightArea = Vec2(0);
      Vec3 lightPos = Vec3(0);
      std::vector<LightObj> lightObjPaths;

      LH_JSON_FIELDS(continueType, hideDialog, fingerTo, lightMode, lightArea, lightPos, lightObjPaths);
    };

    /// One page of the step.
    struct Item {
      ViewData view;
      std::vector<LanguageContent> contents;
      Action action;

      LH_JSON_FIELDS(view, contents, action);
    };

    /// Finished steps are stored by id, so two steps of one id finish together. An id never changes once shipped.
    int32_t id = 0;
    /// For authors only.
    std::string nickName;
    Trigger condition;
    std::vector<Item> items;

    /// What makes the step unplayable, or nothing: the engine and the overlay rely on every step having pages, every
    /// page a text, every finger a target, and every cell lying within the columns and rows above.
    std::optional<std::string> Fault() const;

    LH_JSON_FIELDS(id, nickName, condition, items);
  };

  /// In the order authored, which decides between steps that match one situation.
  std::vector<std::shared_ptr<FTUE>> ftues;

  LH_JSON_FIELDS(ftues);
};

}  // namespace lh
