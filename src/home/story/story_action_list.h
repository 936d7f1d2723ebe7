#pragma once

#include <string_view>

#include "home/story/story_types.h"

// The closed list of what a story may do. A story is data: states of these steps, each with its values, baked from a
// ".story" source and read by the story player. The baker refuses anything else at its line, and the player refuses a
// story that holds anything else, so no story can run what is not here. Shared by both, so it needs nothing but
// `platform`.

namespace lh {

/// How the camera moves in a story: a shake, or a look from one edge of a wide picture to the other.
LH_ENUM(StoryCameraEffect, Shake, LookAround);

/// What a value of a step is.
enum class StoryValue {
  Text,      ///< plain words, such as the name of a node
  TextKey,   ///< a key of the language tables
  Template,  ///< a picture or a photo
  Sound,     ///< a sound or a music track
  Integer,
  Number,
  Flag,     ///< true or false
  Role,     ///< a member of `Role`
  RolePos,  ///< a member of `RolePos`
  DialogBGPos,
  RouteType,  ///< a member of `FsmChooseRouteStart::RouteType`
  CameraEffect,
  Routes,    ///< a list of choices: a text key each, and maybe a piece
  Variable,  ///< the name of a value that the story's steps share
};

struct StoryValueInfo {
  std::string_view name;
  StoryValue kind = StoryValue::Text;
  /// Written as in a source. Null for a value that must be given.
  const char* fallback = nullptr;
};

struct StoryActionInfo {
  static constexpr size_t kMostValues = 8;

  std::string_view name;
  /// Those in use come first; the rest have no name.
  StoryValueInfo values[kMostValues] = {};
};

namespace story_actions {

using enum StoryValue;

inline constexpr StoryActionInfo kAll[] = {
    {"FsmStoryStart"},
    {"FsmStoryFinish"},
    {"FsmDialog", {{"dialogTxt", TextKey}, {"speekPos", RolePos}, {"role", Role}, {"headName", Text}}},
    {"FsmDialogList",
     {{"roleL1", Role, "None"},
      {"headL1Name", Text, ""},
      {"roleL2", Role, "None"},
      {"headL2Name", Text, ""},
      {"roleR1", Role, "None"},
      {"headR1Name", Text, ""},
      {"roleR2", Role, "None"},
      {"headR2Name", Text, ""}}},
    {"FsmDialogClose"},
    {"FsmShowBG", {{"pos", DialogBGPos, "Center"}, {"background", Template}}},
    {"FsmHideBG"},
    {"FsmShowPhoto", {{"photo", Template}}},
    {"FsmHidePhoto"},
    {"FsmWaitingStart", {{"duration", Number}, {"content", TextKey, ""}}},
    {"FsmWaitingTime", {{"duration", Number}}},
    {"FsmWaitingEnd"},
    {"FsmFocusFurnitureStart", {{"furnitureId", Integer}}},
    {"FsmFocusFurnitureEnd"},
    {"FsmChooseRouteStart", {{"type", RouteType}, {"routes", Routes}}},
    {"FsmChooseRouteEnd"},
    {"FsmChangeName"},
    {"FsmGotoGame"},
    {"FsmPlayMusic", {{"music", Sound}}},
    {"FsmPlaySound", {{"music", Sound}, {"delay", Number, "0"}}},
    {"FsmStopMusic"},
    {"RandomVector2",
     {{"minX", Integer, "0"},
      {"maxX", Integer, "100"},
      {"minY", Integer, "0"},
      {"maxY", Integer, "100"},
      {"storeResult", Variable, ""}}},
    {"TransformLocalPosition", {{"gameObject", Text}, {"localPosition", Variable}}},
    {"FsmCameraEffect",
     {{"type", CameraEffect, "Shake"}, {"withUI", Flag, "true"}, {"immediatelyFinish", Flag, "true"}}},
};

}  // namespace story_actions

/// Null for a name that is not on the list.
inline const StoryActionInfo* FindStoryAction(std::string_view name) {
  for (const StoryActionInfo& action : story_actions::kAll) {
    if (action.name == name) {
      return &action;
    }
  }
  return nullptr;
}

/// Null for a value that the step does not take.
inline const StoryValueInfo* FindStoryValue(const StoryActionInfo& action, std::string_view name) {
  for (const StoryValueInfo& value : action.values) {
    if (!value.name.empty() && value.name == name) {
      return &value;
    }
  }
  return nullptr;
}

}  // namespace lh
