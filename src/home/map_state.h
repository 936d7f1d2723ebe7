#pragma once

#include <memory>
#include <string>

#include "resources/bundles/game_bundle_manager.h"
#include "shell/states/home_state.h"

namespace lh {

class ChapterEventManager;

/// The home as the decorated room. On top of what both homes do, it loads the room asked for (or a room that exists,
/// when the catalogue has lost that one), fetches the rooms around the player's ahead of time, takes a newer save
/// from the cloud, passes taps on the room to its furniture, and hands over to the steps of arriving in a room.
/// A move to another room reloads it, releasing the room it leaves.
class MapState final : public HomeState {
 public:
  MapState(int chapterId, int roomOrder);
  ~MapState() override;

  int ChapterId() const { return m_chapterId; }
  int RoomOrder() const { return m_roomOrder; }

  /// Runs the steps of arriving in the room again.
  void OnEnterMap();

  /// Whether the player is in a room's home, rather than a level, the title or the level list.
  static bool IsCurrent();

  /// The rooms to fetch ahead of the player: the next one first, then the earlier ones past the packaged chapters.
  static GameBundleManager::PreDownload RoomsToFetchAhead();

 protected:
  void OnPreLoad(State& fromState) override;
  void OnFirstLoadStart() override;
  void OnSecondLoadStart() override;
  void OnUnLoad() override;
  void OnUpdate() override;
  void OnLoadStateParameters(State& newState) override;
  void OnSubscribeBundleLoaded(const std::string& bundle, int targetCount, int loadedCount) override;

 private:
  void SubscribeBundles();
  /// Falls back on a room of the catalogue when the one asked for is not there.
  void ChooseKnownRoom();
  void LoadFtue();
  /// After a hot upgrade of the levels or the game data, loads them again.
  void TryReloadStageBundle();
  /// Releases the room left behind, if it was another.
  void OnStateReload();
  void OnFirstCovered();
  void OnSecondCovered();
  void LoadData();

  int m_chapterId = 0;
  int m_roomOrder = 0;
  int m_oldChapterId = 0;
  int m_oldRoomOrder = 0;
  /// The first load makes it; another home may have made one before.
  std::unique_ptr<ChapterEventManager> m_chapterEvents;
};

}  // namespace lh
