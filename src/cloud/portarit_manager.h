#pragma once

#include <string>

#include "platform/core/enum_names.h"

namespace lh {

/// The player's portrait and its frame, kept in the store, and the sprite names of portraits and frames, for the
/// player and for others (opponents of the races, members of teams). Numbers that are out of range for a portrait
/// give a random one of its kind, drawn anew at each call.
class PortaritManager {
 public:
  LH_NESTED_ENUM(EPortaritType, Normal = 0, FB = 1);

  static constexpr int PortraitCount = 10;
  static constexpr int PortraitCount_FB = 62;
  static constexpr int PortraitFrameCount = 4;

  /// One portrait: -1 as the number draws one of that kind.
  struct Portarit {
    Portarit(EPortaritType type, int id);

    int id = 0;
    EPortaritType type = EPortaritType::Normal;
  };

  static void SetUserPortrait(int id);
  /// 3 when none is stored.
  static int GetUserPortrait();
  static int GetUserDefaultPortrait() { return kUserDefaultPortrait; }
  static int GetDefaultPortrait() { return 1; }
  static std::string GetUserPortraitString();
  static std::string GetPortraitString(EPortaritType type, int id);
  static int GetRandomPortrait(EPortaritType type);

  static void SetUserPortraitFrame(int id);
  /// 2 when none is stored.
  static int GetUserPortraitFrame();
  static int GetUserDefaultPortraitFrame() { return kUserDefaultFrame; }
  static int GetDefaultPortraitFrame() { return 1; }
  /// Frame numbers are taken as they are.
  static std::string GetUserPortraitFrameString();
  static std::string GetPortraitFrameString(int id);
  static int GetRandomPortraitFrame();

 private:
  static constexpr int kUserDefaultPortrait = 3;
  static constexpr int kUserDefaultFrame = 2;
};

}  // namespace lh
