#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Image;
class Node;
class Text;
class UIWindow;

/// The goals that a level still lacks, as the out-of-moves and give-up windows list them: a goal that is met or
/// empty is left out, the others show their icon and "got/wanted".
class MissingTargets {
 public:
  static constexpr int kSlots = 4;

  void Bind(const UIWindow& window);
  void Refresh();

 private:
  std::array<Ref<Image>, kSlots> m_collectImg;
  std::array<Ref<Text>, kSlots> m_targetCountNum;
};

/// The two win-streak events in the corner of a fail window, and the notices of what a loss would cost them. The
/// give-up cursor shows one notice per press before the level is really lost.
class StreakBoards {
 public:
  static constexpr int kSailMarks = 3;
  /// The rocket dial's stops: one for each level of the streak, numbered 1 to 5, as the rocket's own window shows it.
  static constexpr int kRocketStops = 5;
  /// Where the corner boards stand in the window: the sailing board's root, below its card, and the rocket's card.
  static constexpr Vec2 kCornerAt{-314, 90};
  static constexpr Vec2 kRocketCornerAt{-145, 770};

  /// The mark positions and the boat of a sailing streak, for 1 to 3 (more counts as 3).
  struct SailLayout {
    std::array<Vec2, kSailMarks> marks;
    std::array<bool, kSailMarks> placed;
    std::string boat;
  };
  static SailLayout SailLayoutFor(int progress);
  /// The stop that a streak points at: the next level to win, held at the last once the streak is full.
  static int RocketStop(int progress);
  /// The sprite of number `index` of the rocket board; the streak's stop is highlighted.
  static std::string RocketNumberSprite(int index, int progress);
  /// The rotation of the rocket board's arrow for a streak level.
  static float RocketArrowAngle(int progress);

  /// `window` holds the notices "SettingSailBoard" and "RocketAssistedBoard"; a notice hides `otherContent`.
  void Bind(UIWindow& window, std::vector<Ref<Node>> otherContent);
  /// Makes the boards of running events that have none yet.
  void Create();
  void Show();
  void HideCorners();
  void HideNotices();
  void UpdateCountdowns();
  void PlayHide();
  /// Moves the give-up cursor on and shows its notice. True when there is none left: the level is to be given up.
  bool ShowNextLossNotice();

 private:
  void CreateSailBoard();
  void CreateRocketBoard();
  void ShowSailBoard();
  void ShowRocketBoard();
  void ShowSailNotice();
  void ShowRocketNotice();
  void HideOtherContent();
  Ref<Node> MakeCornerBoard(const std::string& name, Vec2 at);

  UIWindow* m_window = nullptr;
  std::vector<Ref<Node>> m_otherContent;
  Ref<Node> m_settingSailBoard;
  std::array<Ref<Node>, kSailMarks> m_settingSail_lv;
  Ref<Text> m_settingSail_time;
  Ref<Image> m_settingSail_boat;
  Ref<Node> m_rocketAssistedBoard;
  std::array<Ref<Image>, kRocketStops> m_rocketAssistedNumbers;
  Ref<Node> m_rocketAssistedCross;
  Ref<Node> m_rocketAssistedArrow;
  Ref<Node> m_rocketAssistedFly;
  Ref<Text> m_rocketAssistedTime;
  Ref<Node> m_settingSailBoardMid;
  Ref<Node> m_rocketAssistedBoardMid;
};

}  // namespace lh
