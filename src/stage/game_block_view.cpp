// The tile's view: building it from the template of the kind, lending it back to the state's pool, and placing it.

#include "stage/game_block.h"

#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/effects/effect_base.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using FreeMode = GameObjectPool::FreeMode;

constexpr Vec3 kWhereNewViewsWait{1000, 1000, 0};
constexpr Vec3 kWhereHiddenViewsGo{10000, 10000, 0};
constexpr float kSamePlace = 1e-10f;
constexpr Vec2 kIconSize{1.1f, 1.1f};
constexpr std::string_view kPlainTemplate = "Block";

// Asked for anew at each use, because the pool belongs to the current state and the pointer must
// not outlive it.
StateObjectPool* CurrentPool() {
  if (!App::Instance) {
    return nullptr;
  }
  const Ref<State> state = App::Instance->CurentState();
  return state ? &state->Pool : nullptr;
}

Ref<Node> TileContainer() {
  return GameLogic::Instance ? GameLogic::Instance->m_capsPool : Ref<Node>();
}

void SetMaskOf(Ref<Node> part, MaskInteraction mask) {
  if (!part) {
    return;
  }
  // Hidden sprites are included, so a part that is switched on later already has the right mask.
  for (const Ref<SpriteRenderer>& sprite : part->GetAllBelow<SpriteRenderer>(Inactive::Include)) {
    if (sprite->GetMaskInteraction() != mask) {
      sprite->SetMaskInteraction(mask);
    }
  }
}

}  // namespace

bool GameBlock::CanBuildViews() const {
  return CurrentPool() != nullptr && TileContainer();
}

Ref<Node> GameBlock::TakeView(const std::string& templateName) {
  // The pool is used unchecked, so CanBuildViews must have returned true before this call.
  const Ref<Node> view =
      CurrentPool()->CreatePrefab(templateName, TileContainer(), GameObjectPool::CacheLevel::NoRelease);
  if (!view) {
    return view;
  }
  // A view waits far from the board until the tile is placed, so it does not show up for a moment
  // in the wrong cell.
  view->SetLocalPosition(kWhereNewViewsWait);
  view->SetLocalScale(BLOCK_SCALE);
  view->SetActive(true);
  return view;
}

void GameBlock::ReturnView(Ref<Node>& view, GameObjectPool::FreeMode mode) {
  if (!view) {
    view = nullptr;
    return;
  }
  // The parts lead into the view, which another tile may take next: forget them with it.
  ForgetParts();
  // Compared before the handle is cleared below; otherwise m_blockTransform would go on pointing
  // at a view that has been given back.
  if (m_blockTransform == view) {
    m_blockTransform = nullptr;
  }
  // With no current state there is no pool to take the view, so it is destroyed instead.
  if (StateObjectPool* pool = CurrentPool()) {
    pool->FreeToPool(view, mode);
  } else {
    view->Destroy();
  }
  view = nullptr;
}

void GameBlock::ReturnViews(GameObjectPool::FreeMode mode) {
  ReturnView(m_specialTrans, mode);
  ReturnView(m_normalTrans, mode);
}

void GameBlock::ForgetParts() {
  // Goes first, while the node that the effect is attached to is still held.
  StopSnowEffect();
  sort = nullptr;
  m_animation = nullptr;
  m_agileBlock = nullptr;
  mainIcon = nullptr;
  snowPic = nullptr;
  festivalPic = nullptr;
  outLine = nullptr;
  subIcon = nullptr;
  picNode = nullptr;
  effectNode = nullptr;
}

void GameBlock::StopSnowEffect() {
  if (snowEffect) {
    snowEffect->Stop();
    snowEffect = nullptr;
  }
}

void GameBlock::BindParts(bool plainTemplate) {
  const Ref<Node> root = m_blockTransform;
  sort = root->Get<SortingGroup>();
  m_animation = AppExtensions::FindComponent<ClipPlayer>(root, "Ani");
  mainIcon = AppExtensions::FindComponent<SpriteRenderer>(root, "Icon");
  // Only the plain template has these two parts looked up. For other templates the handles stay
  // empty, since returning the plain view has cleared them.
  if (plainTemplate) {
    snowPic = AppExtensions::FindComponent<SpriteRenderer>(root, "SnowPic");
    festivalPic = AppExtensions::FindComponent<SpriteRenderer>(root, "FestivalPic");
  }
  outLine = AppExtensions::FindComponent<SpriteRenderer>(root, "OutLine");
  picNode = AppExtensions::FindTransform(root, "Ani/G-PIC");
  effectNode = AppExtensions::FindTransform(root, "Ani/G-VFX");
  root->SetLocalScale(BLOCK_SCALE);
  m_agileBlock = root->Get<UIAgileObject>();
  AppExtensions::SetActive(picNode, true);
}

void GameBlock::RefreshPrefab() {
  // The view already fits the kind, so showing it is enough. MakeFree sets lastPrefabElement to
  // None, which makes a reused tile build its view again.
  if (element == lastPrefabElement) {
    SetVisible(true);
    return;
  }
  if (!CanBuildViews()) {
    // A board without views: the kind is all there is to a tile.
    return;
  }
  const std::string name = GameUitil::GetElementPrefabName(element);
  const bool plainTemplate = name == kPlainTemplate;
  if (plainTemplate) {
    // Kinds that share the plain template keep one view in m_normalTrans: going from one to
    // another takes nothing from the pool and only binds the parts again.
    ReturnView(m_specialTrans, FreeMode::Hide);
    if (!m_normalTrans) {
      m_normalTrans = TakeView(name);
    }
    m_blockTransform = m_normalTrans;
  } else {
    // Both views go back, even when one special kind follows another, so a tile never holds a
    // special view beside a plain one.
    ReturnViews(FreeMode::HideReset);
    m_specialTrans = TakeView(name);
    m_blockTransform = m_specialTrans;
  }
  if (!m_blockTransform) {
    return;
  }
  BindParts(plainTemplate);
  // Recorded only once a view exists, so a failed attempt is repeated at the next call.
  lastPrefabElement = element;
  SetVisible(true);
  PlayIdleAnimation();
}

void GameBlock::MakeFree() {
  // Set first, so that a SetVisible call during the steps below cannot bring the view back.
  m_makeFree = true;
  // Has to come before ReturnViews, which clears the handles to the player and the tweens.
  StopAnimations();
  if (mainIcon) {
    // Tint and size stay with the pooled view, so they are put back to the defaults before another
    // tile takes it.
    mainIcon->SetColor(Color{1, 1, 1, 1});
    mainIcon->SetSize(kIconSize);
  }
  AppExtensions::SetActive(outLine, false);
  ReturnViews(FreeMode::HideReset);
  DestroyMirror();
  MoveAway(m_blockTransform);
  LogicBlock::MakeFree();
  lastPrefabElement = GameElements::None;
  hasFestival = false;
  hasSnow = false;
  subElement = GameElements::None;
  subElementHp = 0;
  subElementColor = TBlockColor::None;
  hasCollectItem = false;
  hitInStep = false;
  dropInStep = false;
  usedColorList = {};
  m_changedElement = GameElements::None;
  // StopAnimations above may have set this; left on, it would keep the tile from animating in its
  // next life.
  m_stopAnim = false;
}

void GameBlock::MakeActive() {
  // Cleared before SetVisible, which would otherwise treat the tile as freed and move its view
  // away.
  m_makeFree = false;
  SetVisible(true);
  m_state = BlockState::Normal;
  SetElement(GameElements::None, true);
}

void GameBlock::MoveAway(Ref<Node>& view) {
  if (!view) {
    return;
  }
  view->SetActive(false);
  view->SetLocalPosition(kWhereHiddenViewsGo);
  view = nullptr;
}

void GameBlock::SetVisible(bool val) {
  if (m_makeFree) {
    MoveAway(m_blockTransform);
    return;
  }
  AppExtensions::SetActive(m_blockTransform, val);
}

void GameBlock::SetTransPosition(float x, float y, float z) {
  if (!m_blockTransform) {
    return;
  }
  const Vec3 position{x, y, z};
  const Vec3 offset = position - m_blockTransform->LocalPosition();
  // The threshold is for the squared distance: 1e-10 means moves shorter than 0.00001 units are
  // skipped.
  if (glm::dot(offset, offset) < kSamePlace) {
    return;
  }
  m_blockTransform->SetLocalPosition(position);
}

void GameBlock::SetTransScale(float x, float y, float z) {
  if (m_blockTransform) {
    m_blockTransform->SetLocalScale(Vec3{x, y, z});
  }
}

void GameBlock::SetTransRotation(float x, float y, float z) {
  if (m_blockTransform) {
    m_blockTransform->SetLocalAngles(Vec3{x, y, z});
  }
}

void GameBlock::RefreshPosition(int x, int y) {
  const float viewX = GameLogic::GetXPos(x) + static_cast<float>(x_move) + m_impactMove.x;
  const float viewY = GameLogic::GetYPos(y) + static_cast<float>(y_move) + m_impactMove.y;
  // Rows are laid out downwards while the view's y axis points up, hence the minus. Depth follows
  // the row as well: row 3 gets z = -3.
  SetTransPosition(viewX, -viewY, static_cast<float>(-y));
}

void GameBlock::SetMaskAble(bool enable) {
  const MaskInteraction mask = enable ? MaskInteraction::VisibleInside : MaskInteraction::None;
  SetMaskOf(picNode, mask);
  SetMaskOf(effectNode, mask);
  // A masked tile is drawn one step lower in the order; unmasking puts it back at 0.
  RefreshOrder(enable ? -1 : 0);
}

void GameBlock::CreateMirror() {
  if (m_mirrorTrans || !m_blockTransform) {
    return;
  }
  // The copy is a plain clone and not taken from the pool, so DestroyMirror destroys it instead of
  // returning it. Its mask is set separately, leaving the tile's own view as it was.
  m_mirrorTrans = m_blockTransform->Clone(TileContainer());
  SetMaskOf(m_mirrorTrans, MaskInteraction::VisibleInside);
}

void GameBlock::DestroyMirror() {
  if (!m_mirrorTrans) {
    return;
  }
  m_mirrorTrans->SetActive(false);
  m_mirrorTrans->Destroy();
  m_mirrorTrans = nullptr;
}

void GameBlock::Print(const std::string& tag) const {
  if (m_blockTransform) {
    GameDebug::Log("Block", "Tag = " + tag + " InstanceId = " + std::to_string(m_blockTransform->Id()));
  }
}

}  // namespace lh
