/*
 * Builds the chapter and room catalogue from two JSON assets and answers lookups by room id or by
 * chapter and order. LoadRoomSettingData has to run first: until then the lookups find no chapters
 * or rooms. Price level, finished count and bundle names are derived from those lookups together
 * with the player's record and progress. A separate part keeps nodes of the room scene:
 * GetDepthLayer binds them, and the effect layer and the tutorial light rely on that binding. The
 * state is static, so there is one catalogue and one set of anchors.
 */
#include "home/chapter_manager.h"

#include <string>

#include "framework/app/app.h"
#include "home/map_state.h"
#include "home/user_chapter_manager.h"
#include "platform/assets/asset.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/scene.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

/// The edition's B group of rooms swaps the first chapter with chapter 11.
constexpr int kSwappedChapterA = 1;
constexpr int kSwappedChapterB = 11;
/// Rooms past the settings' list are sold at the dearest level.
constexpr int kTopRoomLevel = 7;
/// A lifted depth layer draws over every other.
constexpr int kLiftedSortingOrder = 30;
constexpr int kAvailableRoom = -1;

// The bundle that holds the asset must be loaded before this runs. A missing asset ends in an
// exception, so callers need no null check. Each call parses into a new record.
template <class T>
std::shared_ptr<T> ReadCatalogueAsset(std::string_view name) {
  const std::shared_ptr<TextAsset> asset = GameBundleManager::GetTextAsset(name);
  if (!asset) {
    throw std::runtime_error("No loaded bundle holds the catalogue asset " + std::string(name));
  }
  auto record = std::make_shared<T>();
  ReadJsonText(asset->Text(), *record);
  return record;
}

// Ids 1 and 11 trade places and the rest stay. The else matters: with two plain ifs, a chapter
// just turned into 11 would be turned straight back into 1.
void SwapForRoomBGroup(ChapterData& chapter) {
  if (chapter.id == kSwappedChapterA) {
    chapter.id = kSwappedChapterB;
  } else if (chapter.id == kSwappedChapterB) {
    chapter.id = kSwappedChapterA;
  }
}

Ref<MapState> TheMapState() {
  return App::Instance ? App::Instance->GetState<MapState>() : Ref<MapState>();
}

}  // namespace

OrderedMap<int, std::shared_ptr<ChapterData>>& ChapterManager::Chapters() {
  static OrderedMap<int, std::shared_ptr<ChapterData>> chapters;
  return chapters;
}

OrderedMap<int, std::shared_ptr<RoomData>>& ChapterManager::Rooms() {
  static OrderedMap<int, std::shared_ptr<RoomData>> rooms;
  return rooms;
}

void ChapterManager::LoadRoomSettingData() {
  const std::shared_ptr<ChapterSetting> chapters = ReadCatalogueAsset<ChapterSetting>("ChapterSetting");
  const std::shared_ptr<RoomSetting> rooms = ReadCatalogueAsset<RoomSetting>("RoomSetting");
  LoadRoomSettingData(*chapters, *rooms);
}

// Chapters go in before rooms because GetChapterId searches them to decide whether a room is kept.
// The swap writes into the records themselves, which the catalogue shares with the caller by
// pointer, so a B-group player needs freshly read records for each load, as the overload above
// supplies.
void ChapterManager::LoadRoomSettingData(const ChapterSetting& chapters, const RoomSetting& rooms) {
  Chapters() = {};
  for (const std::shared_ptr<ChapterData>& chapter : chapters.chapters) {
    if (GlobalVars::IsRoomBUser()) {
      SwapForRoomBGroup(*chapter);
    }
    Chapters()[chapter->id] = chapter;
  }
  Rooms() = {};
  for (const std::shared_ptr<RoomData>& room : rooms.rooms) {
    // A room that no chapter lists is left out, so GetRoom gives null for it.
    if (GetChapterId(room->id) != 0) {
      Rooms()[room->id] = room;
    }
  }
}

std::shared_ptr<ChapterData> ChapterManager::GetChapter(int chapterId) {
  const std::shared_ptr<ChapterData>* chapter = Chapters().Find(chapterId);
  return chapter ? *chapter : nullptr;
}

std::shared_ptr<RoomData> ChapterManager::GetRoom(int roomId) {
  const std::shared_ptr<RoomData>* room = Rooms().Find(roomId);
  return room ? *room : nullptr;
}

std::shared_ptr<RoomData> ChapterManager::GetRoom(int chapterId, int roomOrder) {
  const int roomId = GetRoomId(chapterId, roomOrder);
  return roomId == 0 ? nullptr : GetRoom(roomId);
}

int ChapterManager::GetRoomId(int chapterId, int roomOrder) {
  const std::shared_ptr<ChapterData> chapter = GetChapter(chapterId);
  // Orders count from 1 and the list from 0, so order 3 reads entry 2. In a chapter of 5 rooms,
  // orders 0 and 6 both give 0.
  if (!chapter || roomOrder < 1 || roomOrder > chapter->roomsId.Count()) {
    return 0;
  }
  return chapter->roomsId.list[roomOrder - 1].id;
}

int ChapterManager::GetChapterId(int roomId) {
  for (const auto& [id, chapter] : Chapters()) {
    if (chapter->roomsId.Contains(roomId)) {
      return id;
    }
  }
  return 0;
}

int ChapterManager::GetRoomOrder(int roomId) {
  const std::shared_ptr<ChapterData> chapter = GetChapter(GetChapterId(roomId));
  if (!chapter) {
    return 0;
  }
  for (int order = 1; order <= chapter->roomsId.Count(); ++order) {
    if (chapter->roomsId.list[order - 1].id == roomId) {
      return order;
    }
  }
  return 0;
}

std::vector<int> ChapterManager::RoomIds() {
  std::vector<int> ids;
  for (const auto& [id, room] : Rooms()) {
    ids.push_back(id);
  }
  return ids;
}

// Walks the chapters by ascending id and stops before MaxChapterID. With chapters of 5 and 6 rooms
// and a last chapter 3, the first room of chapter 2 is counted sixth and gives 5, while a room of
// chapter 3 is not met and gives the full count, 11. Ids without a chapter are skipped.
int ChapterManager::GetRoomIndex(int chapterId, int roomOrder) {
  const int roomId = GetRoomId(chapterId, roomOrder);
  int counted = 0;
  for (int id = 1; id < MaxChapterID(); ++id) {
    const std::shared_ptr<ChapterData> chapter = GetChapter(id);
    if (!chapter) {
      continue;
    }
    for (const OpenAndId& room : chapter->roomsId.list) {
      ++counted;
      if (room.id == roomId) {
        return counted - 1;
      }
    }
  }
  return counted;
}

int ChapterManager::GetRoomLevel(int chapterId, int roomOrder) {
  // One -1 is enough to replace both arguments, so a chapter passed beside it is ignored.
  if (chapterId == kAvailableRoom || roomOrder == kAvailableRoom) {
    const LocalUser& user = LocalUser::Current();
    chapterId = user.AvailableChapter;
    roomOrder = user.AvailableRoomOrder;
  }
  const int index = GetRoomIndex(chapterId, roomOrder);
  const std::vector<int>& levels = LumenhalleApp::SettingData->RoomLevelArray;
  // With 10 levels listed, index 9 reads the last one and index 10 falls back to the top level.
  return index < static_cast<int>(levels.size()) ? levels[index] : kTopRoomLevel;
}

int ChapterManager::MaxChapterID() {
  return GlobalVars::CurrentStageToRoomConfig.MaxChapterID;
}

int ChapterManager::MaxRoomOrder() {
  return GlobalVars::CurrentStageToRoomConfig.MaxRoomOrder;
}

ChapterManager::ChapterState ChapterManager::GetChapterState(int chapterId) {
  // Finished is asked first, so a finished chapter reports Finish even while it is still the
  // player's available one. Of the rest, a chapter the catalogue lacks counts as Locked, not
  // Disable.
  if (UserChapterManager::Instance->IsFinishedChapter(chapterId)) {
    return ChapterState::Finish;
  }
  if (chapterId == LocalUser::Current().AvailableChapter) {
    return ChapterState::Designinig;
  }
  const std::shared_ptr<ChapterData> chapter = GetChapter(chapterId);
  if (chapter && chapter->type != ChapterType::Career) {
    return ChapterState::Disable;
  }
  return ChapterState::Locked;
}

int ChapterManager::GetFinishedRoomCount() {
  const LocalUser& user = LocalUser::Current();
  // Rooms before the available one in its chapter, plus the whole chapters before it: at chapter
  // 3, order 4, after chapters of 5 and 6 rooms, that is 3 + 5 + 6 = 14.
  int count = user.AvailableRoomOrder - 1;
  for (int id = 1; id < user.AvailableChapter; ++id) {
    if (const std::shared_ptr<ChapterData> chapter = GetChapter(id)) {
      count += chapter->roomsId.Count();
    }
  }
  return count;
}

// Answers true when the room or its progress is missing, so that LoadRoom rather fetches the extra
// bundle than leaves it out.
bool ChapterManager::HasInitialFurnitures(int chapterId, int roomOrder) {
  const std::shared_ptr<RoomData> room = GetRoom(chapterId, roomOrder);
  if (!room) {
    Log::Error("ChapterManager: Null room data! " + std::to_string(chapterId) + " , " + std::to_string(roomOrder));
    return true;
  }
  const std::shared_ptr<UserRoom> progress = UserChapterManager::Instance->GetUserRoom(chapterId, roomOrder);
  if (!progress) {
    return true;
  }
  for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
    if (furniture->baseObj && !progress->IsBuilt(furniture->id)) {
      return true;
    }
  }
  return false;
}

std::string ChapterManager::RoomBundle(int roomId) {
  return "room/room" + std::to_string(roomId);
}

void ChapterManager::LoadRoom(int chapterId, int roomOrder) {
  const Ref<MapState> state = TheMapState();
  if (!state) {
    return;
  }
  const std::string bundle = RoomBundle(GetRoomId(chapterId, roomOrder));
  state->SubscribeBundle(bundle, true);
  if (HasInitialFurnitures(chapterId, roomOrder)) {
    state->SubscribeBundle(bundle + "_initial", true);
  }
}

void ChapterManager::UnLoadRoom(int chapterId, int roomOrder) {
  const Ref<MapState> state = TheMapState();
  if (!state) {
    return;
  }
  const std::string bundle = RoomBundle(GetRoomId(chapterId, roomOrder));
  // Both bundles are given back without asking HasInitialFurnitures, whose answer can have changed
  // since LoadRoom because pieces were built meanwhile.
  state->UnLoadSubscribeBundle(bundle, true);
  state->UnLoadSubscribeBundle(bundle + "_initial", true);
}

// Node "Depth1" goes to slot 0 and "Depth30" to slot 29. A layer missing from the scene leaves its
// slot null. Without the room node nothing is bound, and the next GetDepthLayer tries again.
void ChapterManager::BindRoomAnchors() {
  m_room = Scene::Find("Room");
  if (!m_room) {
    return;
  }
  for (int depth = 1; depth <= kDepthLayers; ++depth) {
    const Ref<Node> layer = m_room->FindPath("Depth" + std::to_string(depth));
    m_depthLayer[depth - 1] = layer ? layer->Get<SortingGroup>() : Ref<SortingGroup>();
  }
  m_customDepthLayer = m_room->Find("DepthCustom");
}

Ref<Node> ChapterManager::GetDepthLayer(int depth, bool isCustomDepth) {
  if (!m_room) {
    BindRoomAnchors();
  }
  if (isCustomDepth) {
    return m_customDepthLayer;
  }
  // Depths outside 1 to 30 make `at` throw; the custom layer above ignores the depth.
  const Ref<SortingGroup>& layer = m_depthLayer.at(depth - 1);
  return layer ? layer->GetNode() : Ref<Node>();
}

Ref<Node> ChapterManager::GetEffectDepthLayer() {
  // Does not bind the room itself, so this stays null until GetDepthLayer has found it.
  if (!m_effectDepthLayer && m_room) {
    m_effectDepthLayer = m_room->Find("DepthEffect");
  }
  return m_effectDepthLayer;
}

Ref<Node> ChapterManager::ShowFTUELight(int layer) {
  // Puts the old layer back before its order is read again. Lifting the same layer twice would
  // otherwise save 30 as its own order and leave it on top for good.
  HideFTUELight();
  const Ref<SortingGroup>& group = m_depthLayer.at(layer - 1);
  if (!group) {
    return {};
  }
  m_lastChangeLayer = layer;
  m_lastChangeOrder = group->SortingOrder();
  group->SetSortingOrder(kLiftedSortingOrder);
  return group->GetNode();
}

void ChapterManager::HideFTUELight() {
  // Below 1 means that no layer is lifted, which makes a repeated call harmless.
  if (m_lastChangeLayer < 1) {
    return;
  }
  if (const Ref<SortingGroup>& group = m_depthLayer.at(m_lastChangeLayer - 1)) {
    group->SetSortingOrder(m_lastChangeOrder);
  }
  m_lastChangeLayer = -1;
  m_lastChangeOrder = -1;
}

void ChapterManager::LoadDefault(int chapterId, int roomOrder) {
  const std::shared_ptr<RoomData> room = GetRoom(chapterId, roomOrder);
  if (!room) {
    return;
  }
  for (int index = 0; index < static_cast<int>(room->furnitures.size()); ++index) {
    LoadDefaultFurnitures(*room, index);
  }
}

void ChapterManager::LoadDefaultFurnitures(const RoomData& room, int furnitureIndex) {
  const FurnitureData& furniture = *room.furnitures.at(furnitureIndex);
  // Pieces that have no object of their own have no base view to show.
  if (furniture.baseObj) {
    UserChapterManager::Instance->RefreshFurniture(furniture, furniture.baseView);
  }
}

}  // namespace lh
