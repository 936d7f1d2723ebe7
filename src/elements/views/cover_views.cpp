/*
 * Builds and refreshes the views that lie over or under a cell's content: links, ropes, carpets,
 * foam, hard tiles and floor roads. Constructors look up named child nodes of the view's template,
 * and a refresh then shows, hides or re-pictures those parts from what the board holds at that
 * moment. Where pieces join, the picture depends on neighbouring cells, so it is as current as the
 * view's last refresh. Clip playback returns the clip's length and uses timers to restore the
 * resting picture or report back.
 */
#include "elements/views/cover_views.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;

// Both a clip name and the switch in the carpet's PlayAnimation: this exact name selects the early
// report after kCarpetIconHidden.
constexpr const char* kCarpetShow = "CarpetShow";
/// How long a spreading carpet keeps its plain picture hidden.
constexpr float kCarpetIconHidden = 0.35f;

// Borrowed pointer, null while there is no game logic or no board. Callers fetch it anew for each
// use and treat null as an empty board.
const GameArea* Board() {
  return GameLogic::Instance && GameLogic::Instance->gameArea ? GameLogic::Instance->gameArea.get() : nullptr;
}

/// A neighbour off the board holds nothing.
bool Holds(int x, int y, GameElements element) {
  const GameArea* board = Board();
  // The bounds test must come first: short-circuiting keeps coordinates such as x = -1 from
  // reaching the grid lookup.
  return board && board->CheckPosAvailable(x, y) && board->HasGridElement(x, y, element);
}

// Answers false off the board, so a rope in the last column or row draws no edge outward.
bool HasLayers(int x, int y) {
  const GameArea* board = Board();
  return board && board->CheckPosAvailable(x, y) && board->HasGridDatas(x, y);
}

// A null item gives a null Ref. SetOrder and SetShown skip such parts, so a view without a
// template can still be refreshed.
template <class T>
Ref<T> ChildOf(const Ref<Node>& item, std::string_view name) {
  return item ? AppExtensions::FindComponent<T>(item, name) : Ref<T>();
}

// A view whose template is missing has no parts, and asks for none.
Ref<Node> PartNode(const Ref<Node>& item, std::string_view name) {
  return item ? AppExtensions::FindTransform(item, name) : Ref<Node>();
}

void SetOrder(const Ref<SpriteRenderer>& renderer, int order) {
  if (renderer && renderer->SortingOrder() != order) {
    renderer->SetSortingOrder(order);
  }
}

// Hides by zero scale, leaving the node active. Showing writes a scale of exactly 1, which
// replaces any other scale the part had.
void SetShown(const Ref<SpriteRenderer>& part, bool shown) {
  if (part) {
    part->GetNode()->SetLocalScale(shown ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
  }
}

// Without a player the length is 0, so timers based on it are still queued and their callbacks
// still get their turn.
float LengthOf(const Ref<ClipPlayer>& player, const std::string& name) {
  return player ? player->Length(name) : 0;
}

}  // namespace

// ---- Link

LayerItemLink::LayerItemLink(Position position) : LayerItem(E::Link, position) {
  m_linkRight = ChildOf<SpriteRenderer>(item, "SpriteRight");
  m_linkDown = ChildOf<SpriteRenderer>(item, "SpriteDown");
}

int LayerItemLink::SetSortOrder(int sort) {
  const int order = LayerItem::SetSortOrder(sort);
  // The bridge to the right lies one step under the link itself; the one going down does too,
  // except under Skin1. With order 50 the right bridge gets 49, and the lower one 50 under Skin1
  // or 49 otherwise.
  SetOrder(m_linkRight, order - 1);
  SetOrder(m_linkDown, App::Skin() == AppSkin::Skin1() ? order : order - 1);
  return order;
}

void LayerItemLink::RefreshGraphics(GameElements element, TBlockColor color, int hp) {
  LayerItem::RefreshGraphics(element, color, hp);
  RefreshLinkLine();
}

// A link draws its joins to the right and downward, while joins to the left and above belong to
// those neighbours' views. A join is thus drawn once, and a change in this cell also affects the
// lines held by the left and upper views.
void LayerItemLink::RefreshLinkLine() {
  SetLinkRight(Holds(m_position.x + 1, m_position.y, E::Link));
  SetLinkDown(Holds(m_position.x, m_position.y + 1, E::Link));
}

void LayerItemLink::SetLinkRight(bool shown) {
  AppExtensions::SetActive(m_linkRight, shown);
}

void LayerItemLink::SetLinkDown(bool shown) {
  AppExtensions::SetActive(m_linkDown, shown);
}

// ---- Rope

LayerItemRope::LayerItemRope(Position position) : LayerItem(E::Rope, position) {
  spriteRight = ChildOf<SpriteRenderer>(item, "SpriteRight");
  spriteDown = ChildOf<SpriteRenderer>(item, "SpriteDown");
}

void LayerItemRope::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const GameArea* board = Board();
  const std::shared_ptr<Rope> rope = board ? board->Ropes.target.GetOr(m_position.ToInt(), nullptr) : nullptr;
  // With no rope record for the cell, both edges stay as they were last drawn.
  if (!rope) {
    return;
  }
  // An edge needs content in the cell beyond it and at least 1 hit point of its own. With rightHP
  // 2 and downHP 0, the right edge shows the picture for 2 and the lower edge is hidden.
  ShowEdge(spriteRight, HasLayers(m_position.x + 1, m_position.y) && rope->rightHP >= 1, rope->rightHP);
  ShowEdge(spriteDown, HasLayers(m_position.x, m_position.y + 1) && rope->downHP >= 1, rope->downHP);
}

void LayerItemRope::ShowEdge(const Ref<SpriteRenderer>& edge, bool shown, int hp) {
  AppExtensions::SetActive(edge, shown);
  // A hidden edge gets no picture, so none is looked up for 0 hit points.
  if (shown && edge) {
    AppExtensions::SetSprite(edge, GameUitil::GetElementImgStr(E::Rope, TBlockColor::None, hp));
  }
}

// ---- Carpet

namespace {

/// The names of the parts that the neighbours decide, in the order of `LayerItemCarpet::PartIndex`.
constexpr const char* kCarpetParts[] = {"Right",
                                        "Bottom",
                                        "BottomRight",
                                        "CornerTopLeft",
                                        "CornerTopRight",
                                        "CornerBottomLeft",
                                        "CornerBottomRight",
                                        "SideRightTop",
                                        "SideRightBottom",
                                        "SideBottomLeft",
                                        "SideBottomRight",
                                        "SideOutTopLeft",
                                        "SideOutTopRight",
                                        "SideOutBottomLeft",
                                        "SideOutBottomRight"};

}  // namespace

LayerItemCarpet::LayerItemCarpet(Position position) : LayerItem(E::Carpet, position) {
  icon = PartNode(item, "Icon");
  center = ChildOf<SpriteRenderer>(item, "Center");
  // The index ties together the template's child names, m_parts, PartIndex and the results of
  // PartsShown. Adding or moving a part means changing all of them in step.
  for (size_t i = 0; i < m_parts.size(); ++i) {
    m_parts[i] = ChildOf<SpriteRenderer>(item, PartName(static_cast<int>(i)));
  }
  m_aniShow = PartNode(item, "AniShow");
  animation = ChildOf<ClipPlayer>(item, "AniShow");
}

// The index is not checked; it must lie within kCarpetParts, 0 to 14.
const char* LayerItemCarpet::PartName(int part) {
  return kCarpetParts[part];
}

/// A bridge joins a neighbour; a corner shows where the carpet ends on both of its sides; a side hems a bridge where
/// the carpet beside it ends; an outer side fills the inner corner of an L of carpet.
std::array<bool, LayerItemCarpet::kParts> LayerItemCarpet::PartsShown(const Around& n) {
  // Entries follow the order of kCarpetParts. For carpet to the right and below but nowhere else
  // around, six parts show: Right, Bottom, CornerTopLeft, SideRightTop, SideBottomLeft and
  // SideOutBottomRight. BottomRight stays hidden because the diagonal cell is empty, and
  // SideOutBottomRight fills that inner corner instead.
  return {n.right,
          n.bottom,
          n.right && n.bottom && n.bottomRight,
          !n.left && !n.top,
          !n.right && !n.top,
          !n.left && !n.bottom,
          !n.right && !n.bottom,
          n.right && !n.top && !n.topRight,
          n.right && !n.bottom && !n.bottomRight,
          n.bottom && !n.left && !n.bottomLeft,
          n.bottom && !n.right && !n.bottomRight,
          n.left && n.top && !n.topLeft,
          n.right && n.top && !n.topRight,
          n.left && n.bottom && !n.bottomLeft,
          n.right && n.bottom && !n.bottomRight};
}

bool LayerItemCarpet::HasCarpetItem(int x, int y) {
  if (!Holds(x, y, E::Carpet)) {
    return false;
  }
  // Holds has already proved that the game logic exists. A neighbour whose clip is still playing
  // counts as absent, so this carpet closes its edge against it until a refresh made after the
  // clip ends.
  const Ref<LayerItem> view = GameLogic::Instance->GetLayerView({x, y}, E::Carpet);
  return view && !view->IsAnimaPlaying();
}

void LayerItemCarpet::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  // A refresh during a clip hides the animated node and brings the plain picture back at once;
  // timers already queued still run.
  AppExtensions::SetActive(m_aniShow, false);
  AppExtensions::SetActive(icon, true);
  const int x = m_position.x;
  const int y = m_position.y;
  // Filled by position, so the order must match the members of Around: left, right, top, bottom,
  // then the four diagonals from top left to bottom right. Larger y is lower on the board.
  const Around around{HasCarpetItem(x - 1, y),     HasCarpetItem(x + 1, y),     HasCarpetItem(x, y - 1),
                      HasCarpetItem(x, y + 1),     HasCarpetItem(x - 1, y - 1), HasCarpetItem(x + 1, y - 1),
                      HasCarpetItem(x - 1, y + 1), HasCarpetItem(x + 1, y + 1)};
  const auto shown = PartsShown(around);
  for (size_t i = 0; i < m_parts.size(); ++i) {
    SetShown(m_parts[i], shown[i]);
  }
}

int LayerItemCarpet::SetSortOrder(int sort) {
  const int order = LayerItem::SetSortOrder(sort);
  // The centre's order stands for the whole set: if it already matches, the other parts are not
  // visited. With no centre, none of them are ordered.
  if (!center || center->SortingOrder() == order) {
    return order;
  }
  center->SetSortingOrder(order);
  for (size_t i = 0; i < m_parts.size(); ++i) {
    // With order 20 the centre is at 20, the Right and Bottom bridges at 19, the remaining parts
    // at 18, and the animated group at 21, above them all.
    SetOrder(m_parts[i], i == Right || i == Bottom ? order - 1 : order - 2);
  }
  if (const Ref<SortingGroup> group = m_aniShow ? m_aniShow->Get<SortingGroup>() : Ref<SortingGroup>()) {
    group->SetSortingOrder(order + 1);
  }
  return order;
}

bool LayerItemCarpet::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

/// The spread hides the plain picture for a moment and reports back then, not when its clip ends.
float LayerItemCarpet::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  // The returned length is the clip's, even for a spread, whose onFinish comes earlier. For a
  // spread lasting 1 second, the icon returns and onFinish runs at 0.35, and the animated node
  // goes off at 1. Any other clip leaves the icon alone and reports at 1.
  const float length = LengthOf(animation, name);
  const Ref<LayerItemCarpet> self = this;
  const bool spreading = name == kCarpetShow;
  if (spreading) {
    AppExtensions::SetActive(icon, false);
    Timer::AddDelayFunc(kCarpetIconHidden, [self, onFinish] {
      if (self) {
        AppExtensions::SetActive(self->icon, true);
      }
      onFinish();
    });
  }
  AppExtensions::SetActive(m_aniShow, true);
  if (animation) {
    animation->Play(name);
  }
  // The view is tested before its node is touched, but onFinish runs either way. The spreading
  // check keeps a spread from reporting twice.
  Timer::AddDelayFunc(length, [self, spreading, onFinish] {
    if (self) {
      AppExtensions::SetActive(self->m_aniShow, false);
    }
    if (!spreading) {
      onFinish();
    }
  });
  return length;
}

// ---- Foam

LayerItemFoam::LayerItemFoam(Position position) : LayerItem(E::Foam, position) {
  // A board drawn without content has no template to look into.
  if (!item) {
    return;
  }
  staticIcon = ChildOf<SpriteRenderer>(item, "Icon");
  // Animation frames are template children named by their number, starting at "0".
  for (int i = 0; i < kFrames; ++i) {
    icons[static_cast<size_t>(i)] = ChildOf<SpriteRenderer>(item, std::to_string(i));
  }
  animation = item->Get<ClipPlayer>();
  ChangeStaticMode(true);
}

void LayerItemFoam::ChangeStaticMode(bool isStatic) {
  for (const Ref<SpriteRenderer>& frame : icons) {
    AppExtensions::SetActive(frame, !isStatic);
  }
  if (staticIcon) {
    staticIcon->SetEnabled(isStatic);
  }
}

void LayerItemFoam::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int hp) {
  // Pictures are swapped when the hit points change and not on every refresh. For 2 hit points the
  // resting picture is "bubble2" and the frames are "bubble2_0", "bubble2_1" and so on.
  if (hp != currentHp) {
    currentHp = hp;
    const std::string base = "bubble" + std::to_string(hp);
    if (staticIcon) {
      AppExtensions::SetSprite(staticIcon, base);
    }
    for (int i = 0; i < kFrames; ++i) {
      if (const Ref<SpriteRenderer>& frame = icons[static_cast<size_t>(i)]) {
        AppExtensions::SetSprite(frame, base + "_" + std::to_string(i));
      }
    }
  }
  // Repeated refreshes over a duck do not restart the movement, because PlayAnimation turns away a
  // clip that is already running.
  if (Holds(m_position.x, m_position.y, E::Duck)) {
    PlayAnimation("Bubble1Move");
  }
}

float LayerItemFoam::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  // Returns 0 with nothing started, and onFinish is not called for this request.
  if (!animation || animation->IsPlaying(name)) {
    return 0;
  }
  const float length = animation->Length(name);
  ChangeStaticMode(false);
  animation->Play(name);
  const Ref<LayerItemFoam> self = this;
  // The resting picture is restored before onFinish runs, so the callback finds the foam in its
  // static state.
  Timer::AddDelayFunc(length, [self, onFinish] {
    if (self) {
      self->ChangeStaticMode(true);
    }
    onFinish();
  });
  return length;
}

// ---- Hard tile

LayerItemHardTile::LayerItemHardTile(Position position) : LayerItem(E::HardTiles, position) {
  staticIcon = PartNode(item, "Icon");
  icons = PartNode(item, "Ani");
  animation = ChildOf<ClipPlayer>(item, "Ani");
  ChangeStaticMode(true);
}

void LayerItemHardTile::ChangeStaticMode(bool isStatic) {
  AppExtensions::SetActive(icons, !isStatic);
  AppExtensions::SetActive(staticIcon, isStatic);
}

/// Each row draws one below the row above it, in the depth of the layer above the tiles' own.
int LayerItemHardTile::SetSortOrder(int /*sort*/) {
  // The order passed in is ignored and worked out again from the layer table and the row. If the
  // layer above has depth 40, a tile in row 2 gets 38. The topmost layer has none above it and
  // uses its own depth, which keeps the index inside the table.
  const GameArea* board = Board();
  const int layer = board ? board->GetElementLayerIndex(E::HardTiles) : 0;
  const int order =
      GameLogic::GetLayerDepth(layer < static_cast<int>(GameLogic::LayerDepths.size()) - 1 ? layer + 1 : layer) -
      m_position.y;
  if (m_sortGroup && m_sortGroup->SortingOrder() != order) {
    m_sortGroup->SetSortingOrder(order);
  }
  return order;
}

// Follows the foam's pattern: a missing player or a clip already running gives 0 without a
// callback; otherwise the resting icon gives way to the animated node until the clip's length has
// passed.
float LayerItemHardTile::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  if (!animation || animation->IsPlaying(name)) {
    return 0;
  }
  const float length = animation->Length(name);
  ChangeStaticMode(false);
  animation->Play(name);
  const Ref<LayerItemHardTile> self = this;
  Timer::AddDelayFunc(length, [self, onFinish] {
    if (self) {
      self->ChangeStaticMode(true);
    }
    onFinish();
  });
  return length;
}

// ---- Floor

LayerItemFloor::LayerItemFloor(Position position) : LayerItem(E::Floor, position) {
  // A child's name, its index in Icons and the numeric value of its FloorDir are the same number,
  // so the enum cannot be reordered without renaming the template's children.
  for (int i = 0; i < kDirections; ++i) {
    Icons[static_cast<size_t>(i)] = PartNode(item, std::to_string(i));
  }
  animation = item ? item->Get<ClipPlayer>() : Ref<ClipPlayer>();
}

namespace {

// The values serve only for comparison within DirectionOf; kNone matches none of its tests, so a
// missing end adds no direction.
enum Code { kLeft = 2, kRight = 3, kUp = 4, kDown = 5, kNone = 10 };

Code CodeOf(Position cell, Position other) {
  // The marker for no cell must be caught before the subtraction, which would otherwise turn it
  // into a real direction.
  if (other == Position::UnAvailablePos) {
    return kNone;
  }
  const int dx = other.x - cell.x;
  const int dy = other.y - cell.y;
  // The longer axis decides, so the cells need not be adjacent: from (3,3), (6,4) is right and
  // (3,4) is down. A tie goes to the vertical axis.
  if (std::abs(dx) > std::abs(dy)) {
    return dx > 0 ? kRight : kLeft;
  }
  return dy > 0 ? kDown : kUp;
}

}  // namespace

// Swapping last and next gives the same result, since only the pair of directions matters. For
// cell (3,3) with last (2,3) and next (3,4), the codes are left and down, giving CornerLeftDown.
LayerItemFloor::FloorDir LayerItemFloor::DirectionOf(Position cell, Position last, Position next) {
  const Code a = CodeOf(cell, last);
  const Code b = CodeOf(cell, next);
  auto has = [a, b](Code code) { return a == code || b == code; };
  if (has(kLeft)) {
    if (has(kRight)) {
      return FloorDir::LineHorizontal;
    }
    return has(kUp) ? FloorDir::CornerLeftUp : has(kDown) ? FloorDir::CornerLeftDown : FloorDir::LineLeft;
  }
  if (has(kRight)) {
    return has(kUp) ? FloorDir::CornerRightUp : has(kDown) ? FloorDir::CornerRightDown : FloorDir::LineRight;
  }
  if (has(kUp)) {
    return has(kDown) ? FloorDir::LineVertical : FloorDir::LineUp;
  }
  // Reached with down alone, and also when neither end exists, so an isolated road cell shows
  // LineDown.
  return FloorDir::LineDown;
}

void LayerItemFloor::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  const GameArea* board = Board();
  const Floor* floor = board ? board->Floors.target.Find(m_position.ToInt()) : nullptr;
  // Without a floor record the icon chosen earlier stays.
  if (floor) {
    SetIcon(DirectionOf(m_position, floor->last, floor->next));
  }
}

void LayerItemFloor::SetIcon(FloorDir direction) {
  for (int i = 0; i < kDirections; ++i) {
    AppExtensions::SetActive(Icons[static_cast<size_t>(i)], i == static_cast<int>(direction));
  }
}

bool LayerItemFloor::IsAnimaPlaying() const {
  return animation && animation->IsPlaying();
}

/// The road's glow exists from the first time it lights up.
float LayerItemFloor::PlayAnimation(const std::string& name, Callback<void()> onFinish) {
  // Switches on the first child of every direction's icon, not just the visible one, so the glow
  // is already there if a later refresh picks another direction. The flag makes this a one-time
  // step.
  if (!isGlowActive) {
    isGlowActive = true;
    for (const Ref<Node>& icon : Icons) {
      const std::vector<Ref<Node>> parts = icon ? icon->Children() : std::vector<Ref<Node>>();
      if (!parts.empty()) {
        parts.front()->SetActive(true);
      }
    }
  }
  const float length = LengthOf(animation, name);
  if (animation) {
    animation->Play(name);
  }
  // There is no resting picture to restore, so a timer is needed only when a callback was given.
  // It is queued with length 0 if the player is missing.
  if (onFinish) {
    Timer::AddDelayFunc(length, onFinish);
  }
  return length;
}

}  // namespace lh
