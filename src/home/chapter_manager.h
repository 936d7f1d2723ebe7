#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "platform/core/callback.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"

namespace lh {

class Node;
class SortingGroup;

/// The home's catalogue: which chapters there are, which rooms each holds in which order, and what a room is sold
/// at. A room goes by its global id or by its chapter and its 1-based order there; this class turns one into the
/// other. It also loads a room's bundles, and finds the anchors of the room scene that furniture is placed under.
class ChapterManager {
 public:
  static constexpr int kDepthLayers = 30;

  enum class ChapterState { Locked, CanUnlock, Designinig, Finish, Disable };

  /// Rebuilds the catalogue from the assets "ChapterSetting" and "RoomSetting".
  static void LoadRoomSettingData();
  /// The same from records at hand.
  static void LoadRoomSettingData(const ChapterSetting& chapters, const RoomSetting& rooms);

  /// Null, or 0, for what the catalogue lacks.
  static std::shared_ptr<ChapterData> GetChapter(int chapterId);
  static std::shared_ptr<RoomData> GetRoom(int roomId);
  static std::shared_ptr<RoomData> GetRoom(int chapterId, int roomOrder);
  static int GetRoomId(int chapterId, int roomOrder);
  static int GetChapterId(int roomId);
  static int GetRoomOrder(int roomId);
  /// Every room of the catalogue, by chapter.
  static std::vector<int> RoomIds();
  /// The room's place across the released chapters. Rooms of the last released chapter and later all count as its
  /// first room.
  static int GetRoomIndex(int chapterId, int roomOrder);
  /// The room's price level; -1 in either argument asks for the player's available room.
  static int GetRoomLevel(int chapterId, int roomOrder);

  /// The last chapter that is released, and the last released room in it.
  static int MaxChapterID();
  static int MaxRoomOrder();

  static ChapterState GetChapterState(int chapterId);
  static int GetFinishedRoomCount();
  /// Whether the room still shows objects of its own in places where nothing is built yet.
  static bool HasInitialFurnitures(int chapterId, int roomOrder);

  static std::string RoomBundle(int roomId);
  static void LoadRoom(int chapterId, int roomOrder);
  static void UnLoadRoom(int chapterId, int roomOrder);

  // The room scene's anchors. The first call after the room scene was made binds them.
  static Ref<Node> GetDepthLayer(int depth, bool isCustomDepth);
  static Ref<Node> GetEffectDepthLayer();
  /// Lifts a depth layer, from 1 to 30, over the others for the tutorial, after putting back one lifted before.
  static Ref<Node> ShowFTUELight(int layer);
  static void HideFTUELight();

  /// Shows the objects that stand in for the room's unbuilt furniture.
  static void LoadDefault(int chapterId, int roomOrder);
  static void LoadDefaultFurnitures(const RoomData& room, int furnitureIndex);

  static inline std::array<Ref<Node>, kDepthLayers> furnitureObjs;
  static inline std::array<Ref<Node>, kDepthLayers> furniture_Prefabs;

 private:
  static void BindRoomAnchors();

  static inline Ref<Node> m_room;
  static inline std::array<Ref<SortingGroup>, kDepthLayers> m_depthLayer;
  static inline Ref<Node> m_customDepthLayer;
  static inline Ref<Node> m_effectDepthLayer;
  /// Made on first use.
  static OrderedMap<int, std::shared_ptr<ChapterData>>& Chapters();
  static OrderedMap<int, std::shared_ptr<RoomData>>& Rooms();
  static inline int m_lastChangeLayer = -1;
  static inline int m_lastChangeOrder = -1;
};

}  // namespace lh
