/*
 * Flies a pooled copy, which shows an image or carries a caller's object, through a named
 * animation. The setters only record, and most points are moved into the flying camera's world as
 * they come in. PlayAgile then takes the copy, gives it an order and its content, starts the
 * merged runs on it, sets the start pose and starts the player last. Merged builders are started
 * by the run that holds them, not by their own Play. At the end Release hands back the copy, the
 * object and the builder, in that order.
 */
#include "resources/agile_manager/mode1_agile.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "framework/app/state_object_pool.h"
#include "framework/util/app_extensions.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/graphic.h"
#include "resources/agile/agile.h"
#include "resources/agile/agile_complex.h"
#include "resources/agile/agile_db.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/builder_pool.h"

namespace lh {
namespace {

constexpr const char* kObjectAndImage = "调用错误!Object和Image为互斥方法!";

// The tweener is null for a kind of tween that the step does not have.
bool ShowsEffect(const TweenerData* tweener) {
  return tweener && tweener->effect && !IsBlank(tweener->effect->effect);
}

/// Whether a step of the animation brings an effect of its own, which follows the copy or stays where it starts.
bool AnimationShowsEffect(std::string_view agileName) {
  const std::shared_ptr<Agile> agile = AgileDB::Instance()->GetAgile(agileName);
  if (!agile) {
    return false;
  }
  for (const std::shared_ptr<AgileData>& step : agile->datas) {
    for (const TweenerData* tweener :
         std::initializer_list<const TweenerData*>{step->posData.get(), step->scaleData.get(), step->alphaData.get(),
                                                   step->rotateData.get(), step->colorData.get()}) {
      if (ShowsEffect(tweener)) {
        return true;
      }
    }
  }
  return false;
}

// Get takes the sprite off a reused copy, so a renderer without one must not count as something to
// draw.
bool DrawsOnItsOwn(const Drawable& drawable) {
  const auto* sprite = dynamic_cast<const SpriteRenderer*>(&drawable);
  return !sprite || sprite->GetSprite();
}

/// Whether anything below the copy, as it sets off, would be drawn: a picture, a text, a sprite that has its image.
bool CarriesSomethingToDraw(const Node& copy) {
  if (!copy.GetAllBelow<Graphic>().empty()) {
    return true;
  }
  const std::vector<Ref<Drawable>> drawables = copy.GetAllBelow<Drawable>();
  return std::any_of(drawables.begin(), drawables.end(),
                     [](const Ref<Drawable>& drawable) { return DrawsOnItsOwn(*drawable); });
}

}  // namespace

// Begin reaches this class's Reset through the virtual call. What is cleared here and not there is
// what GoOn has to keep: the kind, the carried object, the parents and the merged runs.
void Mode1Agile::Prepare(std::string agileName) {
  Begin(std::move(agileName));
  m_mode1Type = AgileMode1Type::None;
  m_obj = nullptr;
  m_objectGiven = false;
  m_parent = nullptr;
  m_saveParent = nullptr;
  m_mergeItems.clear();
}

// Runs for a new caller and for GoOn alike, so a continued flight starts without the last one's
// image, size and start pose. A size of zero means that none was given.
void Mode1Agile::Reset() {
  BaseMode::Reset();
  m_order = AgileOrder::Low;
  m_image.clear();
  m_scale = Vec2(0);
  m_startWorldPos = AgileManager::defaultPos;
  m_startLocalPos = AgileManager::defaultPos;
  m_startRotate = AgileManager::defaultPos;
  m_startScale = AgileManager::defaultPos;
}

Mode1Agile& Mode1Agile::GoOn(std::string agileName) {
  BaseMode::GoOn(std::move(agileName));
  // Reset has set the start time to 0, so the continued run needs a new one for its delay to count
  // from.
  m_startTime = Time::Now();
  return *this;
}

// The first of Object and Image fixes the kind until Prepare, and GoOn does not lift that.
Mode1Agile& Mode1Agile::Object() {
  if (m_mode1Type == AgileMode1Type::Image) {
    throw std::logic_error(kObjectAndImage);
  }
  m_mode1Type = AgileMode1Type::Object;
  return *this;
}

Mode1Agile& Mode1Agile::Object(Ref<Node> object) {
  Object();
  m_obj = object;
  // Remembered apart from m_obj, which goes empty if the object is destroyed before the flight.
  // CheckSomethingFlies can then tell a lost object from one never given.
  m_objectGiven = static_cast<bool>(object);
  return *this;
}

Mode1Agile& Mode1Agile::Image(std::string sprite) {
  if (m_mode1Type == AgileMode1Type::Object) {
    throw std::logic_error(kObjectAndImage);
  }
  m_mode1Type = AgileMode1Type::Image;
  m_image = std::move(sprite);
  return *this;
}

// Tests the kind before storing the size, so a misplaced call changes nothing.
Mode1Agile& Mode1Agile::Image(std::string sprite, Vec2 size) {
  if (m_mode1Type == AgileMode1Type::Object) {
    throw std::logic_error("调用错误!当Atlas为Object时 不能调用Image");
  }
  m_scale = size;
  return Image(std::move(sprite));
}

Mode1Agile& Mode1Agile::ChangeAgile(std::string agileName) {
  m_agileName = std::move(agileName);
  return *this;
}

Mode1Agile& Mode1Agile::Order(AgileOrder order) {
  m_order = order;
  return *this;
}

Mode1Agile& Mode1Agile::Depth(Ref<Node> parent, int depth) {
  m_parent = parent;
  Depth(depth);
  return *this;
}

// Hides the object while it waits, and CarryObject shows it again. This works only if
// Object(object) was called earlier in the chain.
Mode1Agile& Mode1Agile::Delay(float seconds) {
  BaseMode::Delay(seconds);
  if (seconds > 0 && m_obj) {
    m_obj->SetActive(false);
  }
  return *this;
}

// Converted at the call, so it is the cameras of this moment that count, not those at the start of
// the flight.
Mode1Agile& Mode1Agile::SetStartPos(DVec3 point) {
  m_startWorldPos = ToLayer(point);
  return *this;
}

Mode1Agile& Mode1Agile::SetStartLocalPos(Vec3 offset) {
  m_startLocalPos = offset;
  return *this;
}

Mode1Agile& Mode1Agile::SetStartScale(Vec3 scale) {
  m_startScale = scale;
  return *this;
}

Mode1Agile& Mode1Agile::SetStartRotate(Vec3 angles) {
  m_startRotate = angles;
  return *this;
}

Mode1Agile& Mode1Agile::MoveFromTo(DVec3 from, DVec3 to) {
  if (m_fromToCallFlag) {
    throw std::logic_error("MoveFromTo只能调用一次！");
  }
  BaseMode::MoveFromTo(ToLayer(from), ToLayer(to));
  return *this;
}

Mode1Agile& Mode1Agile::ThenMoveTo(DVec3 to) {
  if (!m_fromToCallFlag) {
    throw std::logic_error("调用MoveFromTo后才能调用ThenMoveTo");
  }
  BaseMode::ThenMoveTo(ToLayer(to));
  return *this;
}

// Writes to m_to directly, since the base method takes two coordinates and would drop the depth
// that ToLayer returns.
Mode1Agile& Mode1Agile::MoveTo(DVec2 to) {
  m_to.push_back(ToLayer(DVec3(to, 0)));
  return *this;
}

Mode1Agile& Mode1Agile::RotateToPosition(DVec3 point, Vec3 offset) {
  BaseMode::RotateToPosition(ToLayer(point), offset);
  return *this;
}

// Opens a new level, and MergeBrother adds to the newest one. Merge(a), MergeBrother(b), Merge(c)
// gives the levels {a, b} and {c}: a and b sit on this copy, and c on the copy of a.
Mode1Agile& Mode1Agile::Merge(Mode1Agile& run) {
  m_mergeItems.emplace_back();
  return MergeBrother(run);
}

Mode1Agile& Mode1Agile::Merge(std::string agileName) {
  return Merge(NewMerged(std::move(agileName)).Object());
}

Mode1Agile& Mode1Agile::Merge(std::string agileName, std::string sprite, Vec2 size) {
  return Merge(NewMerged(std::move(agileName)).Image(std::move(sprite), size));
}

// Keeps a bare pointer, which stays valid because the pool never frees a builder. Without an
// earlier Merge there is no level to join, and the run is dropped.
Mode1Agile& Mode1Agile::MergeBrother(Mode1Agile& run) {
  if (!m_mergeItems.empty()) {
    m_mergeItems.back().push_back(&run);
  }
  return *this;
}

Mode1Agile& Mode1Agile::MergeBrother(std::string agileName) {
  return MergeBrother(NewMerged(std::move(agileName)).Object());
}

Mode1Agile& Mode1Agile::MergeBrother(std::string agileName, std::string sprite, Vec2 size) {
  return MergeBrother(NewMerged(std::move(agileName)).Image(std::move(sprite), size));
}

// Makes a new builder even if others are idle. Release later queues it with those that Take hands
// out.
Mode1Agile& Mode1Agile::NewMerged(std::string agileName) {
  Mode1Agile& run = BuilderPool<Mode1Agile>::Make();
  run.Prepare(std::move(agileName));
  return run;
}

Ref<Node> Mode1Agile::GetTrans() const {
  return m_agileObj->GetNode();
}

// Picks the first camera that sees the point on the screen, edges included: at 1920 by 1080, a
// point seen at x = 1920 counts and one at 1921 goes on to the next camera. If none fits, the
// first camera is used, and at(0) throws if there are none. The manager's screen size is refreshed
// on the way.
Ref<Camera> Mode1Agile::GetWorkingCamera(DVec3 point) {
  AgileManager::screenWidth = static_cast<float>(Screen::Width());
  AgileManager::screenHeight = static_cast<float>(Screen::Height());
  const std::vector<Ref<Camera>> cameras = Camera::All();
  for (const Ref<Camera>& camera : cameras) {
    const Vec3 seen = camera->WorldToScreen(point);
    if (seen.x >= 0 && seen.y >= 0 && seen.x <= AgileManager::screenWidth && seen.y <= AgileManager::screenHeight) {
      return camera;
    }
  }
  return cameras.at(0);
}

// Goes through the screen, so the result appears at the same pixel under the flying camera as the
// point does under its own.
DVec3 Mode1Agile::ToLayer(DVec3 point) {
  return AgileManager::agileCamera->ScreenToWorld(GetWorkingCamera(point)->WorldToScreen(point));
}

Ref<UIAgileObject> Mode1Agile::GetAgile() {
  return Get(m_mode1Type);
}

void Mode1Agile::PlayAgile() {
  BaseMode::PlayAgile();
  if (!HasFlyingCopy()) {
    return;
  }
  // Comes before the steps that may replace it: an image size, a carried object with a Box, and
  // last the start scale.
  GetTrans()->SetLocalScale(AgileManager::defaultScale);
  TakeSortingOrder();
  if (m_mode1Type == AgileMode1Type::Image) {
    ShowImage();
  }
  if (m_obj) {
    CarryObject();
  }
  // Before the start pose, so that the merged copies already hang on this one and move with it,
  // and before the check, so that what they show counts as well.
  StartMerged();
  TakeStartPose();
  // Resetting is the default here. `Open` has already been passed on by HandOverManner, and
  // `Close` keeps it off.
  if (m_resetOriginal == OriginalType::None) {
    m_agileObj->ResetOriginal();
  }
  CheckSomethingFlies();
  StartPlayer();
}

void Mode1Agile::CheckSomethingFlies() {
  // An object that went before its flight started is the caller's affair, not a gap in the content.
  if (m_objectGiven || CarriesSomethingToDraw(*GetTrans()) || AnimationShowsEffect(m_agileName)) {
    return;
  }
  Log::ContentFault("The flight \"" + m_agileName +
                    "\" draws nothing: it carries no object or picture that shows, and its animation plays no effect");
}

void Mode1Agile::TakeSortingOrder() {
  // Reset leaves a depth of 1, so an explicit 1 is replaced too. The player was given the old
  // depth in HandOverManner and has to be told again.
  if (m_agileOrder <= 1) {
    m_agileOrder = AgileManager::GetDefaultAgileOrder(m_order);
    m_agileObj->PlayingDepth(m_agileOrder);
  }
  GetTrans()->Get<SortingGroup>()->SetSortingOrder(m_agileOrder);
}

void Mode1Agile::ShowImage() {
  // Inactive ones are included because ReleaseCopy switches this node off after an image flight.
  const Ref<SpriteRenderer> renderer = GetTrans()->GetBelow<SpriteRenderer>(Inactive::Include);
  if (!renderer) {
    return;
  }
  renderer->GetNode()->SetActive(true);
  AppExtensions::SetSprite(renderer, m_image);
  AppExtensions::SetAlpha(renderer, 1);
  if (m_scale != Vec2(0)) {
    GetTrans()->SetLocalScale(Vec3(m_scale, 0));
  }
}

void Mode1Agile::CarryObject() {
  const Ref<Node> copy = GetTrans();
  // This reaches only what is below the object, and nothing at all once the object has the layer.
  AppExtensions::SetLayer(m_obj, copy->Layer());
  m_obj->SetLayer(copy->Layer());

  Attach(m_obj, copy);
  // An object with a Box is shown at scale 1 and not at the default scale that PlayAgile has set.
  if (m_obj->Get<Box>()) {
    copy->SetLocalScale(Vec3(1));
  }
  m_obj->SetActive(true);
}

void Mode1Agile::StartMerged() {
  Ref<Node> parent = GetTrans();
  // Taking the list out keeps a continued flight from starting the same runs again.
  for (const std::vector<Mode1Agile*>& level : std::exchange(m_mergeItems, {})) {
    for (Mode1Agile* run : level) {
      // Takes the place of an OnStart callback set on the merged run before. It runs before that
      // run's targets are handed over, so its tweens start from under the new parent.
      run->OnStart([parent](Ref<Node> copy) { Attach(copy, parent); });
      // Called instead of Play, so a delay on a merged run is not waited for.
      run->PlayAgile();
    }
    // The next level hangs on the first run of this one. A level is never empty, since Merge fills
    // it as soon as it opens it.
    parent = level.front()->GetTrans();
  }
}

void Mode1Agile::TakeStartPose() {
  const Ref<Node> copy = GetTrans();
  // The old parent is saved only when the copy really moves, so a continued flight, already under
  // m_parent, does not overwrite it.
  if (m_parent && copy->Parent() != m_parent) {
    m_saveParent = copy->Parent();
    copy->SetParent(m_parent, Keep::World);
  }
  if (IsSet(m_startWorldPos)) {
    copy->SetWorldPosition(m_startWorldPos);
  }
  // Added to where the copy is now, so it has to follow the world position: a copy at local (3, 1,
  // 0) with an offset of (0, 2, 0) starts at (3, 3, 0).
  if (IsSet(m_startLocalPos)) {
    copy->SetLocalPosition(copy->LocalPosition() + m_startLocalPos);
  }
  if (IsSet(m_startRotate)) {
    copy->SetLocalAngles(m_startRotate);
  }
  if (IsSet(m_startScale)) {
    copy->SetLocalScale(m_startScale);
  }
}

// Giving the builder back comes last, because from then on Take may hand it to another caller.
void Mode1Agile::Release() {
  EndWork();
  // The completion callback may have left the state, and the copy with it.
  if (m_agileObj) {
    ReleaseCopy();
  }
  if (m_obj) {
    ReleaseObject();
  }
  BuilderPool<Mode1Agile>::GiveBack(*this);
}

void Mode1Agile::ReleaseCopy() {
  const Ref<Node> copy = GetTrans();
  // First, because a player that is disabled puts back the scale that it started with.
  m_agileObj->SetEnabled(false);
  if (m_mode1Type == AgileMode1Type::Image) {
    AppExtensions::SetActive(copy->GetBelow<SpriteRenderer>(Inactive::Include), false);
  }
  if (m_saveParent) {
    copy->SetParent(m_saveParent);
  }
  // At scale zero the idle copy cannot be seen. PlayAgile sets the default scale again for its
  // next flight.
  copy->SetLocalScale(Vec3(0));
  Pool().FreeToPool(copy, GameObjectPool::FreeMode::Active);
}

// A flight uses up its object: one from the pool goes back there, and any other is hidden and
// destroyed, even if the caller made it.
void Mode1Agile::ReleaseObject() {
  if (Pool().IsCacheObject(m_obj)) {
    Pool().FreeToPool(m_obj, GameObjectPool::FreeMode::HideReset);
  } else {
    DestroyLater(m_obj);
  }
}

}  // namespace lh
