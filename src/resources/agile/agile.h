#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/agile/tweener_data.h"

namespace lh {

/// One step of an animation: up to five tweeners that run together, and the animations that it starts on other objects
/// when it begins and ends. The tweeners are not stored with it; the database binds them by the step's name.
struct AnimationData {
  /// Binds the tweeners from the loaded database.
  void FillData();

  /// A player skips a step that is not valid.
  bool Valid() const;

  /// In seconds, over the tweeners in use: the longest duration, the longest delay, and the latest end. With
  /// `skiploop` an endless tweener counts only its delay.
  float GetMaxPlayTime() const;
  float GetMaxDelyTime() const;
  float GetMaxTime(bool skiploop) const;

  std::string name;
  /// Scene objects by name, the animation for each, and how many of these pairs count.
  std::vector<std::string> endTriggerObj;
  std::vector<std::string> endTrigger;
  int endTriggerCount = 0;
  std::vector<std::string> startTriggerObj;
  std::vector<std::string> startTrigger;
  int startTriggerCount = 0;
  bool usePos = false;
  bool useScale = false;
  bool useAlpha = false;
  bool useRotation = false;
  bool useColor = false;
  LH_JSON_FIELDS(name, endTriggerObj, endTrigger, endTriggerCount, startTriggerObj, startTrigger, startTriggerCount,
                 usePos, useScale, useAlpha, useRotation, useColor);

  std::shared_ptr<TweenerData_Pos> posData;
  std::shared_ptr<TweenerData_Scale> scaleData;
  std::shared_ptr<TweenerData_Alpha> alphaData;
  std::shared_ptr<TweenerData_Rotation> rotateData;
  std::shared_ptr<TweenerData_Color> colorData;
};

/// A step as the database stores it, which may also play a clip on the object.
struct AgileData : AnimationData {
  /// Whether the kind is in use, has a tweener, and that is not hanging.
  bool CanPlayPos() const;
  bool CanPlayScale() const;
  bool CanPlayRotate() const;
  bool CanPlayAlpha() const;
  bool CanPlayColor() const;

  std::string clipName;
  LH_JSON_FIELDS_AFTER(AnimationData, clipName);
};

/// A named animation: steps that a player runs one after another.
struct Agile {
  enum class Mode { Customer = 1, Window, WindowSub };

  /// The first step of that name, or null.
  std::shared_ptr<AgileData> GetData(std::string_view stepName) const;

  std::string Name;
  /// These three matter to authoring only.
  std::string Id;
  int animId = 0;
  Mode type{};
  std::vector<std::shared_ptr<AgileData>> datas;
  LH_JSON_FIELDS(Name, Id, animId, type, datas);
};

}  // namespace lh
