// The picture frame: a side breaks for each hit that reaches it, and the frame is done when all four are broken.

#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "elements/layer_item.h"
#include "framework/app/app.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

using D = TDirection;

/// A completed frame waits this long before its piece flies, so that its last side shows.
constexpr float kCollectDelay = 1.0f;
constexpr int kFrameLayerHp = 1;

/// The frame's eat sound, in the edition that has one.
std::string EatSound() {
  return App::Skin() == AppSkin::Skin1() ? GameUitil::GetEatAudioStr(GameElements::Frame, 0) : std::string();
}

/// A frame that nothing collects shrinks away where it stood.
void PlayEatEffect(const GameArea& area, Position anchor) {
  if (const GameLogic* logic = obstacles::ControllerOf(area)) {
    obstacles::PlayHide(GameElements::Frame, "Frame_Hide", logic->GetBigTransPos(anchor.x, anchor.y, 2, 2), EatSound());
  }
}

/// A finished frame's picture flies from its view to its goal or its curtain.
CollectLook FrameLook(const GameArea& area, Position anchor) {
  CollectLook look{
      .icon = GameUitil::GetElementImgStr(GameElements::Frame, TBlockColor::None, kFrameLayerHp),
      .agileName = "PaintingCompelete",
      .curtainAgileName = "PaintingCompelete",
      .sound = EatSound(),
  };
  const GameLogic* logic = obstacles::ControllerOf(area);
  const Ref<LayerItem> view = logic ? logic->GetLayerView(anchor, GameElements::Frame) : Ref<LayerItem>();
  if (const Ref<Node> object = view ? view->GetNode() : Ref<Node>()) {
    look.start = look.curtainStart = Vec3(object->WorldPosition());
  }
  return look;
}

}  // namespace

void Frame::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::Frame, kFrameLayerHp, obstacles::Overwrite::UnlessHeld);
}

bool Frame::SetData(const GameArea& area, int x, int y, bool up, bool down, bool left, bool right) {
  if (AllDirHited() || !obstacles::FitsSquare(area, Position(x, y), area.Frames)) {
    return false;
  }
  point = Position(x, y);
  hitUp = up;
  hitDown = down;
  hitLeft = left;
  hitRight = right;
  return true;
}

TDirection Frame::GetDir(TDirection hitFromDir) {
  switch (hitFromDir) {
    case D::EDir_Right:
      return D::EDir_Left;
    case D::EDir_Down:
      return D::EDir_Up;
    case D::EDir_Left:
      return D::EDir_Right;
    default:
      // A hit from below, or one that tells no direction, lands on the bottom.
      return D::EDir_Down;
  }
}

bool Frame::SideFlag(TDirection side) const {
  return const_cast<Frame*>(this)->SideFlag(side);
}

bool& Frame::SideFlag(TDirection side) {
  switch (side) {
    case D::EDir_Up:
      return hitUp;
    case D::EDir_Left:
      return hitLeft;
    case D::EDir_Right:
      return hitRight;
    default:
      return hitDown;
  }
}

bool Frame::HadHitDir(TDirection hitFromDir) const {
  return SideFlag(GetDir(hitFromDir));
}

TDirection Frame::GetRandomDir(GameArea& area) const {
  std::vector<TDirection> whole;
  for (const TDirection side : {D::EDir_Up, D::EDir_Down, D::EDir_Left, D::EDir_Right}) {
    if (!SideFlag(side)) {
      whole.push_back(side);
    }
  }
  if (whole.empty()) {
    return D::EDir_Up;
  }
  return whole[static_cast<size_t>(area.m_gameRandom.Next(0, static_cast<int32_t>(whole.size())))];
}

void Frame::EatBlockStart(GameArea& area, TDirection hitFromDir, HitType hitType) {
  const TDirection side = GameUitil::IsPowerfulHitType(hitType) ? GetRandomDir(area) : GetDir(hitFromDir);
  bool& broken = SideFlag(side);
  if (broken) {
    return;
  }
  broken = true;
  obstacles::RedrawCell(area, point);
}

void Frame::EatBlockEnd(GameArea& area) const {
  if (!AllDirHited()) {
    return;
  }
  if (!obstacles::CollectPiece(area, point, GameElements::Frame, FrameLook(area, point), kCollectDelay)) {
    PlayEatEffect(area, point);
  }
  DestroyBlock(area);
}

void Frame::AllEatBlock(GameArea& area) {
  hitUp = hitDown = hitLeft = hitRight = true;
  EatBlockEnd(area);
}

void Frame::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::Frame);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh
