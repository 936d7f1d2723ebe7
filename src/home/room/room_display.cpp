/*
 * Puts the furniture, background and ambient effects of the current room into the scene. The
 * furniture goes through RefreshFurniture, which keeps one object per piece in the slots of
 * ChapterManager::furnitureObjs and either shows it at once or plays a build. Which style appears
 * follows from the player's progress through ShownStyleOf; pieces without one fall back on the
 * room's defaults. The slots are shared with ChapterManager, so an object destroyed here must also
 * leave its slot.
 */
#include <memory>
#include <string>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/records/room_data.h"
#include "framework/util/animation_extensions.h"
#include "home/chapter_manager.h"
#include "home/room/chapter_event.h"
#include "home/room/room_scene.h"
#include "home/user_chapter_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/core/text.h"
#include "platform/render/particles.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

using CacheLevel = GameObjectPool::CacheLevel;

/// Every piece's clip player holds this clip under both names, so that a piece always has something to play.
constexpr const char* kIdleClip = "FurnitureIdle";
constexpr const char* kBuildClip = "FurnitureBuild";
/// Built with this animation when the piece names none.
constexpr const char* kDefaultBuildAnim = "Build_NoAgile";
constexpr const char* kBuildEffect = "Effect_Build";
constexpr const char* kBuildParticles = "particles";
constexpr const char* kBuildGlows = "glows";
constexpr const char* kChangeSound = "sound_changefurniture";
constexpr const char* kParticleSound = "sound_furaudiowithpartical";
constexpr const char* kBackgroundName = "ObjBg";
/// The room's ambient effects are the children of "DepthCustom" whose names hold this.
constexpr const char* kAmbientMark = "Effect_";
/// The effects of the room are drawn at the scale of the board's.
constexpr Vec3 kEffectScale{100, 100, 0};

// The name tells which style a slot shows: piece 3 with the resource "sofa" becomes "Obj3_sofa".
// RefreshFurniture compares it to decide whether the object can stay.
std::string ObjectName(const FurnitureData& furniture, const ViewData& view) {
  return "Obj" + std::to_string(furniture.id) + "_" + view.resName;
}

bool IsSlot(int furnitureId) {
  return furnitureId >= 1 && furnitureId <= ChapterManager::kDepthLayers;
}

// Ids start at 1, so piece 3 lives at index 2. Check IsSlot first: id 0 would wrap round to a huge
// index, and at() throws on it. The result is a reference, so assigning to it changes the shared
// table.
Ref<Node>& SlotOf(int furnitureId) {
  return ChapterManager::furnitureObjs.at(static_cast<size_t>(furnitureId - 1));
}

void SetPose(Node& node, const ViewData& view) {
  node.SetLocalScale(view.scale);
  node.SetLocalPosition(view.pos);
  node.SetLocalAngles(view.rotation);
}

// May yield nothing, so callers test the result before they use it.
Ref<Node> MakeFromPool(const std::string& resName, Ref<Node> parent) {
  const Ref<State> state = App::Instance->CurentState();
  return state->Pool.CreatePrefab(resName, parent, CacheLevel::NoCache);
}

/// The catalogue's own record of a piece, which the taps on it hand on; a copy for a piece that it lacks.
std::shared_ptr<FurnitureData> SharedRecordOf(const FurnitureData& furniture) {
  const LocalUser& user = LocalUser::Current();
  if (const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.CurrentChapter, user.CurrentRoomOrder)) {
    for (const std::shared_ptr<FurnitureData>& piece : room->furnitures) {
      if (piece.get() == &furniture) {
        return piece;
      }
    }
  }
  return std::make_shared<FurnitureData>(furniture);
}

void MarkTappable(Node& object, const FurnitureData& furniture) {
  const std::shared_ptr<FurnitureData> record = SharedRecordOf(furniture);
  // Inactive parts are included, because a part that is switched on later must know its piece too.
  // ChapterEventManager refuses a hit whose record is empty.
  for (const Ref<ChapterEvent>& event : object.GetAllBelow<ChapterEvent>(Inactive::Include)) {
    event->furniture = record;
  }
}

/// Gives the piece's clip player the shared idle clip, and stops it playing by itself.
void PrepareClips(ClipPlayer& player) {
  // Done even when the shared clip is missing, so the code here decides when a piece moves.
  player.SetAutoplay(false);
  const std::shared_ptr<Clip> idle = GameBundleManager::GetAnimationClip(kIdleClip);
  if (!idle) {
    return;
  }
  player.AddClip(idle, kIdleClip);
  player.AddClip(idle, kBuildClip);
  player.SetDefaultClip(kIdleClip);
}

// A style without an idle animation simply stands still.
void PlayIdle(const Ref<ClipPlayer>& player, const std::string& idleAnim) {
  if (player && !idleAnim.empty()) {
    player->Play(idleAnim);
  }
}

void DestroyIfAny(const Ref<Node>& object) {
  if (object) {
    object->DestroyNow();
  }
}

std::string BuildAnimOf(const FurnitureData& furniture) {
  return IsBlank(furniture.buildAnim) ? kDefaultBuildAnim : furniture.buildAnim;
}

// Each link may be missing: the effect, its child or the particles. The effect then keeps the
// shape it came with. The shape is flat, so the z of the scale is dropped.
void SetRectangleShape(const Ref<Node>& effect, const char* child, Vec3 shapeScale) {
  const Ref<Node> node = effect ? effect->Find(child) : Ref<Node>();
  const Ref<Particles> particles = node ? node->Get<Particles>() : Ref<Particles>();
  if (particles) {
    particles->SetShape(ParticleShape::Rectangle, Vec2(shapeScale));
  }
}

}  // namespace

// Brings one slot to the wanted style. An object of the same name is kept and only posed again;
// another is replaced. The view then decides how it appears: at once with its idle clip, with the
// build animation, or with its own grow clip.
void UserChapterManager::RefreshFurniture(const FurnitureData& furniture, const ViewData& view, bool withAgile,
                                          bool withParticle, float delay, Action callBack) {
  if (!IsSlot(furniture.id)) {
    GameDebug::LogError(Tag, "A piece of furniture outside the room's slots: " + std::to_string(furniture.id));
    return;
  }
  const std::string name = ObjectName(furniture, view);
  Ref<Node>& slot = SlotOf(furniture.id);
  // Holds the old object during a build, so that the place is not bare while the new one waits.
  // With a delay of 0.8 s the old piece stays in view for that time.
  Ref<Node> retired;
  if (slot && slot->Name() != name) {
    if (withAgile) {
      retired = slot;
    } else {
      slot->DestroyNow();
    }
    // Emptied in both cases, so that a failed placement below does not leave the old object
    // registered.
    slot = {};
  }
  if (!slot) {
    const Ref<Node> parent = ChapterManager::GetDepthLayer(furniture.depth, view.useCustomDepth);
    const Ref<Node> made = parent ? MakeFromPool(view.resName, parent) : Ref<Node>();
    if (!made) {
      GameDebug::LogError(Tag, "Cannot place " + name + " at depth " + std::to_string(furniture.depth));
      // The old piece goes here as well, since no build will start that could remove it.
      DestroyIfAny(retired);
      return;
    }
    made->SetName(name);
    slot = made;
    // Needed only for a new object; a kept one still carries its record.
    MarkTappable(*made, furniture);
  }
  // A handle of its own for the callbacks: the slot may hold another object by the time they run.
  const Ref<Node> object = slot;
  SetPose(*object, view);
  if (!withAgile) {
    // Entering a room hides every piece it kept from the last visit; one that is placed again without a build shows
    // at once (a build shows its piece when its animation starts).
    object->SetActive(true);
  }
  if (const Ref<ClipPlayer> player = object->Get<ClipPlayer>()) {
    PrepareClips(*player);
    if (!withAgile) {
      PlayIdle(player, view.IdleAnimName);
    } else if (view.growAnimName.empty()) {
      // An empty grow clip name selects the general build animation, the only one of the two that
      // honours the delay.
      PlayBuildAnimation(furniture, view, object, retired, withParticle, delay, std::move(callBack));
    } else {
      PlayGrowClip(furniture, view, object, retired, withParticle, std::move(callBack));
    }
  } else if (withAgile) {
    // The baker wants a clip player on every style; without one, the piece still appears, and whoever waits for the
    // build goes on.
    DestroyIfAny(retired);
    if (callBack) {
      callBack();
    }
  }
  GameAudioManager::PlaySound(kChangeSound);
}

// Hides the new piece until its delay is over. When the animation starts, the new piece appears
// and the retired one goes in the same step, so the two are not seen together.
void UserChapterManager::PlayBuildAnimation(const FurnitureData& furniture, const ViewData& view, Ref<Node> object,
                                            Ref<Node> retired, bool withParticle, float delay, Action callBack) {
  // The callbacks run after this method has returned, so they hold a shared record and a copy of
  // the idle name instead of the caller's references.
  const std::shared_ptr<FurnitureData> piece = SharedRecordOf(furniture);
  const std::string idleAnim = view.IdleAnimName;
  object->SetActive(false);
  AgileManager::Mode2(BuildAnimOf(furniture), object)
      .Delay(delay)
      .OnStart(Callback(this,
                        [this, piece, retired, withParticle](Ref<Node> shown) {
                          shown->SetActive(true);
                          DestroyIfAny(retired);
                          if (withParticle) {
                            PlayRefreshParticleEffect(*piece);
                          }
                        }))
      .OnAllComplete(Callback(this,
                              [object, idleAnim, callBack] {
                                if (callBack) {
                                  Action run = callBack;
                                  run();
                                }
                                if (object) {
                                  PlayIdle(object->Get<ClipPlayer>(), idleAnim);
                                }
                              }))
      .Play();
}

void UserChapterManager::PlayGrowClip(const FurnitureData& furniture, const ViewData& view, Ref<Node> object,
                                      Ref<Node> retired, bool withParticle, Action callBack) {
  // Unlike the build animation, this one starts without a delay, so the old piece can go at once.
  DestroyIfAny(retired);
  if (withParticle) {
    PlayRefreshParticleEffect(furniture);
  }
  // The piece grows in sight at once, also when a finished room is built again from its hidden pieces.
  object->SetActive(true);
  const Ref<ClipPlayer> player = object->Get<ClipPlayer>();
  const std::string idleAnim = view.IdleAnimName;
  AnimationExtensions::CustomPlay(player, view.growAnimName)
      ->OnComplete(Callback(this,
                            [player, idleAnim, callBack] {
                              // The same order as after a build animation: first the waiting flow,
                              // then the idle clip.
                              if (callBack) {
                                Action run = callBack;
                                run();
                              }
                              PlayIdle(player, idleAnim);
                            }))
      .Start();
}

// Without a current room nothing counts as built.
bool UserChapterManager::ActiviteFurniture(int furnitureId) const {
  return currentUserRoom && currentUserRoom->IsBuilt(furnitureId);
}

// Rebuilds the list of locked pieces in order of id, whatever the order of the records. It relies
// on ids that run from 1 to the number of pieces. Without a room the list is left empty.
void UserChapterManager::RefreshCurRoomFurnitureInfo() {
  furnitureInfosDefault.clear();
  const std::shared_ptr<RoomData> room = CurrentRoomData();
  if (!room) {
    return;
  }
  for (int id = 1; id <= static_cast<int>(room->furnitures.size()); ++id) {
    if (const std::shared_ptr<FurnitureData> piece = FindFurniture(*room, id)) {
      furnitureInfosDefault.push_back(LockedInfoOf(*piece));
    }
  }
}

// Copies the unlocking conditions of each style into fresh objects, so that changes to the result
// do not reach the catalogue.
std::shared_ptr<FurnitureInfo> UserChapterManager::LockedInfoOf(const FurnitureData& furniture) {
  auto info = std::make_shared<FurnitureInfo>();
  info->furnitureId = furniture.id;
  for (const FurnitureData::Item& style : furniture.iconDatas) {
    auto item = std::make_shared<FurnitureInfo::Item>();
    item->objId = style.id;
    item->ads = style.condition.ads;
    item->money = style.condition.money;
    item->task = style.condition.task;
    item->activity = style.condition.activity;
    info->unlockObjIds.push_back(item);
  }
  return info;
}

void UserChapterManager::ShowUserFurnitures() {
  // The scene must exist before pieces are placed, as they are hung under its layers.
  RoomScene::Ensure();
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<UserRoom> progress = GetUserRoom(user.CurrentChapter, user.CurrentRoomOrder);
  // A room where the player has built nothing takes the short way and is loaded with its defaults
  // as a whole.
  if (progress && progress->HasFurniture()) {
    LoadUserFurnitures();
  } else {
    ChapterManager::LoadDefault(user.CurrentChapter, user.CurrentRoomOrder);
  }
}

// Decides piece by piece, so a half-built room mixes the player's styles with defaults. The built
// pieces are read from currentUserRoom; if it is empty, each piece gets its default.
void UserChapterManager::LoadUserFurnitures() {
  const std::shared_ptr<RoomData> room = CurrentRoomData();
  if (!room) {
    return;
  }
  for (int index = 0; index < static_cast<int>(room->furnitures.size()); ++index) {
    const FurnitureData& piece = *room->furnitures[index];
    const std::shared_ptr<FurnitureInfo> built = currentUserRoom ? currentUserRoom->Get(piece.id) : nullptr;
    const FurnitureData::Item* style = built ? ShownStyleOf(piece, built->currentObjId) : nullptr;
    if (style) {
      RefreshFurniture(piece, style->view);
    } else {
      // Takes the position in the room's list, not the id of the piece.
      ChapterManager::LoadDefaultFurnitures(*room, index);
    }
  }
}

// With styles 11 and 12, a current id of 0 gives the first, 11; 12 gives the second; 13 gives
// null, which callers treat like a piece that is not built. The pointer leads into the record and
// is valid only as long as the record lives and its styles are not changed.
const FurnitureData::Item* UserChapterManager::ShownStyleOf(const FurnitureData& furniture, int currentObjId) {
  if (furniture.iconDatas.empty()) {
    return nullptr;
  }
  if (currentObjId == 0) {
    return &furniture.iconDatas.front();
  }
  for (const FurnitureData::Item& style : furniture.iconDatas) {
    if (style.id == currentObjId) {
      return &style;
    }
  }
  return nullptr;
}

// Covers what does not depend on the player's progress: background, ambient effects and music. An
// unknown room leaves the present ones as they are.
void UserChapterManager::RefreshStaticRes() {
  RoomScene::Ensure();
  const std::shared_ptr<RoomData> room = CurrentRoomData();
  if (!room) {
    return;
  }
  PlaceBackground(room->room_bg);
  PlaceAmbientEffects(room->room_effect);
  LocalUser::SetCurrentMapMusic(room->music);
}

void UserChapterManager::PlaceBackground(const ViewData& background) {
  const Ref<Node> holder = RoomScene::Find("DepthBg");
  if (!holder) {
    GameDebug::LogError(Tag, "The room has no DepthBg");
    return;
  }
  // Cleared before the new name is looked at, so a room without a background does not keep the
  // picture of the previous one.
  for (const Ref<Node>& child : holder->Children()) {
    child->DestroyNow();
  }
  if (!IsBlank(background.resName)) {
    if (const Ref<Node> picture = MakeFromPool(background.resName, holder)) {
      SetPose(*picture, background);
      picture->SetName(kBackgroundName);
    }
  }
  // A background with its own depth must not be sorted as one group, so the group is switched off
  // for it. The group belongs to the holder and keeps its setting between rooms, hence it is set
  // both ways.
  if (const Ref<SortingGroup> group = holder->Get<SortingGroup>()) {
    group->SetEnabled(!background.useCustomDepth);
  }
}

void UserChapterManager::PlaceAmbientEffects(const std::vector<ViewData>& effects) {
  const Ref<Node> holder = RoomScene::Find("DepthCustom");
  if (!holder) {
    GameDebug::LogError(Tag, "The room has no DepthCustom");
    return;
  }
  for (const Ref<Node>& child : holder->Children()) {
    // Other children of this holder are left alone; only those with the mark are replaced.
    if (child->Name().find(kAmbientMark) != std::string::npos) {
      child->DestroyNow();
    }
  }
  for (const ViewData& effect : effects) {
    if (IsBlank(effect.resName)) {
      continue;
    }
    // No name is given here, so the next clearing finds the effect only if the name it was made
    // with holds the mark.
    if (const Ref<Node> made = MakeFromPool(effect.resName, holder)) {
      SetPose(*made, effect);
    }
  }
}

// Fits the shared build effect to the piece: the record gives the size of the particle area and
// its offset. Without the effect layer the build goes on with neither particles nor their sound.
void UserChapterManager::PlayRefreshParticleEffect(const FurnitureData& furniture) {
  const Ref<Node> layer = ChapterManager::GetEffectDepthLayer();
  if (!layer) {
    return;
  }
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(kBuildEffect);
  effect->SetTarget(layer, true)->SetScale(kEffectScale);
  SetRectangleShape(effect->EffectObj(), kBuildParticles, furniture.particleShapeScale);
  // Under this skin the glows are shaped like the particles; under others they keep their own
  // shape.
  if (App::Skin() == AppSkin::Skin1()) {
    SetRectangleShape(effect->EffectObj(), kBuildGlows, furniture.particleShapeScale);
  }
  effect->SetLocalPosition(furniture.particleOffset)->SetAudio(kParticleSound);
  effect->Play();
}

// A piece with a base object goes back to its base view and stays in the room. Any other leaves
// it, and its slot is emptied so that a later refresh makes a new object instead of posing a
// destroyed one.
void UserChapterManager::DestroyFurniture(const FurnitureData& furniture, const ViewData& /*item*/) {
  if (furniture.baseObj) {
    RefreshFurniture(furniture, furniture.baseView);
    return;
  }
  if (IsSlot(furniture.id)) {
    DestroyIfAny(SlotOf(furniture.id));
    SlotOf(furniture.id) = {};
  }
}

// Prepares the rebuild on low-end devices. The defaults are loaded first, then the pieces with a
// style to build are hidden, by the same test that PlayOldFurnitureCompleteEffect uses to pick
// them. Pieces that will not be built again must stay visible, as nothing would bring them back.
void UserChapterManager::HideAllFurniture(int chapterId, int roomOrder) {
  ChapterManager::LoadDefault(chapterId, roomOrder);
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(chapterId, roomOrder);
  if (!room) {
    return;
  }
  for (const std::shared_ptr<FurnitureData>& piece : room->furnitures) {
    // Base pieces stay in sight. The id is tested before SlotOf, which throws for one out of
    // range.
    if (piece->baseObj || !IsSlot(piece->id) || !SlotOf(piece->id)) {
      continue;
    }
    const std::shared_ptr<FurnitureInfo> built = currentUserRoom ? currentUserRoom->Get(piece->id) : nullptr;
    if (built && ShownStyleOf(*piece, built->currentObjId)) {
      SlotOf(piece->id)->SetActive(false);
    }
  }
}

// Looked up on each call, so it follows the player to another room; null when the catalogue lacks
// it.
std::shared_ptr<RoomData> UserChapterManager::CurrentRoomData() {
  const LocalUser& user = LocalUser::Current();
  return ChapterManager::GetRoom(user.CurrentChapter, user.CurrentRoomOrder);
}

// Gives the first piece with this id, or null; the position in the list plays no part.
std::shared_ptr<FurnitureData> UserChapterManager::FindFurniture(const RoomData& room, int furnitureId) {
  for (const std::shared_ptr<FurnitureData>& piece : room.furnitures) {
    if (piece->id == furnitureId) {
      return piece;
    }
  }
  return nullptr;
}

}  // namespace lh
