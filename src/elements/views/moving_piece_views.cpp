/*
 * Draws three kinds of piece from what the board knows of their cells, and writes back to the
 * board just the side a robot faces. The constructors look up template parts by name; a part that
 * is not found stays an empty reference, so later steps test before they use it. RefreshGraphics
 * brings the picture in line with the board's hit points, power or road links. PlayAnimation
 * starts a clip, leaves the callback to a timer bound to the view, and returns a length in seconds
 * for the caller to wait on.
 */
#include "elements/views/moving_piece_views.h"

#include <cstdlib>

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {

using view_parts::Part;
using view_parts::PartOf;

namespace {

// Clips are found by these exact strings, so a spelling changed here but not in the clip makes the
// lookup miss and the length 0.
constexpr const char* kDuckIdle = "DuckIdel";
constexpr const char* kDuckShow = "DuckShow";
constexpr const char* kSupplyHide = "SupplyHide";

// Null both without a board and for a cell without a floor record. The pointer leads into the
// board's own table, so use it at once and do not keep it.
const Floor* FloorAt(Position cell) {
  const GameArea* board = view_parts::Board();
  return board ? board->Floors.target.Find(cell.ToInt()) : nullptr;
}

/// The side of `from` on which `to` lies, as the board reads a road: the longer axis wins, a tie goes up or down.
TDirection SideTowards(Position from, Position to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  // From (2,2) to (5,3) the steps are 3 and 1, so the side is right. To (3,3) they tie at 1 and 1,
  // and the positive dy gives down, as rows count downwards. Two equal cells come out as up.
  if (std::abs(dx) > std::abs(dy)) {
    return dx <= 0 ? TDirection::EDir_Left : TDirection::EDir_Right;
  }
  return dy <= 0 ? TDirection::EDir_Up : TDirection::EDir_Down;
}

void SetOrder(Ref<SpriteRenderer> sprite, int order) {
  if (sprite) {
    sprite->SetSortingOrder(order);
  }
}

}  // namespace

// ---- Duck

LayerItemDuck::LayerItemDuck(Position position) : LayerItem(GameElements::Duck, position) {
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
  m_icon = PartOf<SpriteRenderer>(item, "duck");
  particle = Part(item, "VFX");
  if (view_parts::IsSkin1()) {
    bubbleTrans = view_parts::Numbered<Node, 3>(item, "duckbubble", 1);
    bubbleParticles = view_parts::Numbered<Node, 3>(item, "Effect", 1);
  }
}

// The arguments are ignored, as the foam's hit points are read from the board. The duck ends up in
// its resting state whatever clip ran before, which is why PlayAnimation calls this after the show
// clip.
void LayerItemDuck::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (view_parts::IsSkin1()) {
    ShowBubbles();
  }
  if (m_icon) {
    // Lifts the mask that PlayAnimation puts on the icon; without this the idling duck would stay
    // cut to the mask's shape.
    m_icon->SetMaskInteraction(MaskInteraction::None);
  }
  AppExtensions::SetActive(particle, false);
  if (animation) {
    animation->Play(kDuckIdle);
  }
  // Counts refreshes, not clips, including the one that follows each show clip. It has to rise
  // before ShouldDesyncIdle reads it, so that the first refresh counts as 1.
  ++playCount;
  if (ShouldDesyncIdle() && animation) {
    // Must come after Play, which starts the clip from its beginning and would undo the random
    // offset.
    animation->SetClipTime(kDuckIdle, Random::Range(0.0f, view_parts::ClipLength(animation, kDuckIdle)));
  }
}

void LayerItemDuck::ShowBubbles() {
  const int foam = view_parts::LayerHpAt(m_position, GameElements::Foam);
  for (int k = 0; k < 3; ++k) {
    // Foam of 2 shows index 1 alone; foam of 0, or above 3, shows no ring at all.
    AppExtensions::SetActive(bubbleTrans[k], foam == k + 1);
    AppExtensions::SetActive(bubbleParticles[k], foam == k + 1);
  }
}

bool LayerItemDuck::ShouldDesyncIdle() const {
  if (playCount == 1) {
    return true;
  }
  // A carpet level redraws every cell once more while it lays its carpet.
  const GameArea* board = view_parts::Board();
  const bool carpetLevel = board && board->GetCollectTargetIndex(GameElements::Carpet, TBlockColor::None) >= 0;
  // With carpet among the targets, refreshes 1 and 3 start at a random point; otherwise 1 and 2
  // do. Later ones start the idle from its beginning.
  return playCount == (carpetLevel ? 3 : 2);
}

// The mask and the particles stay on after the clip until a refresh takes them off. For a clip the
// player lacks the length is 0, and onFinish then runs inside this call, before it returns.
float LayerItemDuck::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  const float length = view_parts::ClipLength(animation, name);
  if (m_icon) {
    m_icon->SetMaskInteraction(MaskInteraction::VisibleInside);
  }
  AppExtensions::SetActive(particle, true);
  view_parts::PlayClip(animation, name);
  const bool backToIdle = name == kDuckShow;
  view_parts::After(this, length, [this, backToIdle, onFinish] {
    // The return to idle comes before onFinish, so the callback finds the duck already at rest.
    if (backToIdle && item) {
      RefreshGraphics(GameElements::Duck, TBlockColor::None, 1);
    }
    if (onFinish) {
      onFinish();
    }
  });
  return length;
}

// ---- Robot

LayerItemRobot::LayerItemRobot(Position position) : LayerItem(GameElements::Robot, position) {
  iconLeft = PartOf<SpriteRenderer>(item, "robot_top10");
  iconRight = PartOf<SpriteRenderer>(item, "robot_top4");
  iconUp = PartOf<SpriteRenderer>(item, "robot_top7");
  iconDown = PartOf<SpriteRenderer>(item, "robot_top1");
  powerRoot = Part(item, "Power");
  powers = view_parts::Numbered<Node, 4>(item, "Power", 1);
  effects = view_parts::Numbered<Node, 4>(item, "Effect_RobotOn", 1);
  animation = PartOf<ClipPlayer>(item, "Ani");
  // Comes last because Face moves the power node and orders the four sprites; before the lookups
  // these would be empty and the facing would not show.
  FaceAlongRoad();
}

void LayerItemRobot::FaceAlongRoad() {
  const Floor* floor = FloorAt(m_position);
  // The last tile of a road has no next one; the robot then keeps the template's look and the
  // board is told no direction.
  if (!floor || floor->next == Position::UnAvailablePos) {
    return;
  }
  Face(SideTowards(m_position, floor->next));
}

void LayerItemRobot::Face(TDirection facing) {
  struct Facing {
    TDirection side;
    Vec3 charge;
  };
  static constexpr std::array kFacings = {
      Facing{TDirection::EDir_Left, {-0.34f, 0.316f, 0}},
      Facing{TDirection::EDir_Right, {0.34f, 0.32f, 0}},
      Facing{TDirection::EDir_Up, {0, 0.635f, 0}},
      Facing{TDirection::EDir_Down, {0, 0, 0}},
  };
  // The board learns the side even when the template lacks the sprites.
  if (GameArea* board = view_parts::Board()) {
    board->SetRobotDir(m_position.ToInt(), facing);
  }
  // Puts the charge display at the offset for the chosen side, relative to its parent node.
  for (const Facing& entry : kFacings) {
    if (entry.side == facing && powerRoot) {
      powerRoot->SetLocalPosition(entry.charge);
    }
  }
  // The face that looks along the road draws over the others.
  SetOrder(iconLeft, facing == TDirection::EDir_Left ? 2 : 1);
  SetOrder(iconRight, facing == TDirection::EDir_Right ? 2 : 1);
  SetOrder(iconUp, facing == TDirection::EDir_Up ? 2 : 1);
  SetOrder(iconDown, facing == TDirection::EDir_Down ? 2 : 1);
}

void LayerItemRobot::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const GameArea* board = view_parts::Board();
  // While the board counts this cell among the roads being walked, the charge display stays as it
  // was.
  if (board && board->InRobotMovingRoads(m_position)) {
    return;
  }
  const int power = board ? board->GetRobotPower(m_position) : 0;
  // Power 3 shows index 2 alone; power 0, or no board, turns all four off.
  for (int k = 0; k < 4; ++k) {
    AppExtensions::SetActive(powers[k], power == k + 1);
    AppExtensions::SetActive(effects[k], power == k + 1);
  }
}

float LayerItemRobot::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  // The hide clip comes from the bundle and is added on the first play, whichever clip was asked
  // for. If the bundle has none, the next call tries again.
  if (animation && !animation->FindClip(kSupplyHide)) {
    if (auto clip = GameBundleManager::GetAnimationClip(kSupplyHide)) {
      animation->AddClip(std::move(clip), kSupplyHide);
    }
  }
  const float length = view_parts::PlayClip(animation, name);
  view_parts::After(this, length, std::move(onFinish));
  return length;
}

bool LayerItemRobot::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

// ---- Supply

LayerItemSupply::LayerItemSupply(Position position) : LayerItem(GameElements::Supply, position) {
  icon = Part(item, "Icon");
  pointLeft = Part(item, "PointLeft");
  pointRight = Part(item, "PointRight");
  pointUp = Part(item, "PointUp");
  pointDown = Part(item, "PointDown");
  animation = PartOf<ClipPlayer>(item, "Ani");
}

void LayerItemSupply::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const Floor* floor = FloorAt(m_position);
  // A station without a floor record has no road behind it either.
  if (!floor || floor->last == Position::UnAvailablePos) {
    for (const Ref<Node>& arrow : {pointLeft, pointRight, pointUp, pointDown}) {
      AppExtensions::SetActive(arrow, false);
    }
    // Nothing in this class clears the flag, so from here on PlayAnimation plays the hide clip
    // whatever name it is given.
    m_IsCorrection = true;
    return;
  }
  ShowArrowTowards(floor->last);
}

void LayerItemSupply::ShowArrowTowards(Position last) {
  const TDirection side = SideTowards(m_position, last);
  AppExtensions::SetActive(pointLeft, side == TDirection::EDir_Left);
  AppExtensions::SetActive(pointRight, side == TDirection::EDir_Right);
  AppExtensions::SetActive(pointUp, side == TDirection::EDir_Up);
  AppExtensions::SetActive(pointDown, side == TDirection::EDir_Down);
}

void LayerItemSupply::ActivateGlow() {
  isGlowActive = true;
  for (const Ref<Node>& part : {icon, pointLeft, pointRight, pointUp, pointDown}) {
    // The glow is the first child of each part, so a part without children is passed over. All
    // four arrows get theirs, not just the one that shows.
    if (part && part->ChildCount() > 0) {
      part->Child(0)->SetActive(true);
    }
  }
}

float LayerItemSupply::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  if (!isGlowActive) {
    ActivateGlow();
  }
  const float length = view_parts::ClipLength(animation, name);
  view_parts::PlayClip(animation, m_IsCorrection ? kSupplyHide : name);
  view_parts::After(this, length, std::move(onFinish));
  return length;
}

bool LayerItemSupply::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

}  // namespace lh
