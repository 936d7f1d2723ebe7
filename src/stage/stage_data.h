#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "stage/records/anchored_obstacles.h"
#include "stage/records/cell.h"
#include "stage/records/cell_records.h"
#include "stage/records/collect_item.h"
#include "stage/records/drop_config.h"
#include "stage/records/square_obstacles.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {

/// One level, as its file describes it: the rules, the cells with their layers, and a record for each obstacle that a
/// layer alone cannot describe. The fields are the file's members, in its order. The board copies what it plays on.
///
/// The static functions and the parameterless constructor need the running game. All else needs only `platform`, so
/// that the baker can read and check levels too: see stage/file/level_file.h.
class StageData {
 public:
  using GridIds = std::vector<int>;
  using DropConfigs = std::vector<std::shared_ptr<SpecialEditorDropConfig>>;

  static constexpr std::string_view Tag = "StageData";
  static constexpr int kTargetSlots = 4;
  static constexpr int kStarScores = 3;

  /// The variant of the level files that every stage has.
  static constexpr int kDefaultDimension = 1;
  /// The variant that the latest `LoadStage` chose, even if that lacked the stage.
  static inline int DimensionCode = kDefaultDimension;

  /// A new record from the stage bundle, in the player's variant; none, with an error line, if the file is missing or
  /// unsound. The number is held to the released stages. `editDimension` has no effect.
  static std::shared_ptr<StageData> LoadStage(int stage, int editDimension);
  /// Reads from the remote flags which players get which variant.
  static void InitDimensions();

  /// The stage bundle's content version, as last stored.
  static int32_t DataVersion();
  static void SetDataVersion(int32_t version);
  /// Stores the version that the loaded stage bundle states.
  static void LoadStageVersion();

  /// An empty stage with the number of the game's current one.
  StageData();
  explicit StageData(int level) : StageNum(level) {}

  // The level editor's files (stage_editor.cpp). Saving counts up `Version`; the file keeps the count before it.

  /// The editor's project folder, which the files' folders are relative to.
  static std::filesystem::path& EditorFolder();
  void Save(int dimension);
  /// As the first prototype number from `frontNum` on that is free, which `saveNum` tells.
  void SavePrototype(int frontNum, int& saveNum);
  /// A prototype of the editor's folder, chosen at random and read from the loaded bundles, as the current stage; none,
  /// with `num` -1, if the folder has none, or none if the bundles lack the one chosen.
  static std::shared_ptr<StageData> GetRandomPrototype(int& num);
  /// The cells with at least one flag.
  int GetValidGridCount() const;

  void Init() { CheckDataUpGrade(); }
  /// Brings a record from a format with other numbers of layers, flags or kinds to the current one.
  void CheckDataUpGrade();

  /// The kinds whose pictures the stage needs.
  std::set<GameElements> GetStageElements() const;

  /// Whether the position is on the board, and no hole.
  bool HasCell(Position cell) const { return cell.IsAvailable() && !Datas.target(cell.x, cell.y).IsHole(); }
  /// All of those, column by column.
  std::vector<Position> Cells() const;

  StageType Type = StageType::Normal;
  int Version = 0;  ///< The editor counts its saves.
  int Seed = 0;     ///< 0 for a seed from the clock.
  int StageNum = 0;
  int TotalStep = 0;      ///< As designed, before it is tuned for the player.
  int StageDuration = 0;  ///< Seconds, in a timed stage.
  int RewardCoin = 0;     ///< For each `Reward` collected in a timed stage.
  int ColorCount = 0;     ///< The colours from 1 up to this are in play.
  bool HoldingStage = false;
  bool SuperBlockLevel = false;  ///< `Super` is drawn as one more colour.
  bool UsePathDrop = false;      ///< Pieces follow the cells' paths instead of falling.
  int RecommendedBoosterIndex = 0;
  bool CloseSubWeight = false;    ///< The colours are never weighted to help.
  bool StartWithoutDrop = false;  ///< Nothing falls before the first move.
  std::array<CollectItem, kTargetSlots> CollectTargets;
  std::vector<int> StarScore = std::vector<int>(kStarScores);

  ListInt ColorWeight;  ///< Colours to draw from, repeats and all; if empty, all are equal.
  std::vector<int> ElementLayerIndex = std::vector<int>(kElementCount);  ///< Below 1: the kind's default.
  ListIntArray GridSettings;  ///< By grid id and `GridFlag`; empty for a cell without flags.
  ListIntArray Births;        ///< By grid id and kind; empty for a cell where nothing is born.
  DropConfigs dropConfigs = DropConfigs(kElementCount);  ///< Null for a kind without rules.
  ArrayDataItem Datas{kBoardColumns, kBoardRows};

  DictPortal PortalMap;
  GridIds FruitExitMap;
  DictFlyBombTarget FlyBombTargets;
  DictSpBoxTarget SpBoxTargets;
  DictFruitBoxTarget FruitBoxTargets;
  ListNoteBook NoteBooks;
  ListMachine Machines;
  ListChocolateBig ChocolateBigs;
  ListJuiceBox JuiceBoxs;
  ListCupsBox CupsBoxs;
  ListFruitBox FruitBoxs;
  ListFridge Fridges;
  ListScrollPainting ScrollPaintings;
  ListObelisk Obelisks;
  ListFrame Frames;
  ListPalette Palettes;
  ListFourFlower FourFlowers;
  DictFlower Flowers;
  ListCurtain Curtains;
  ListSnowMaker SnowMakers;
  ListGrowGrass GrowGrasses;
  ListBandTape BandTapes;
  ListColorMachine ColorMachines;
  ListLampSocket LampSockets;
  ListHardMachine HardMachines;
  ListIceBox IceBoxes;
  GridIds Snows;
  DictRope Ropes;
  DictSafeBox Safeboxes;
  DictBlueBasket BlueBaskets;
  GridIds BlueBasketsLine;
  GridIds CrucibleLine;
  DictFloor Floors;
  DictIceCage IceCages;
  DictWall Walls;
  DictSpBox SpBoxes;
  GridIds GlassBoxes;
  ListExplodeBox ExplodeBoxs;
  DicCrucible Crucibles;
  bool CloseColorBottleChangeColor = false;  ///< Colour bottles keep their colours.

  // The format that the file was written in.
  int MaxLayerCount = kLayerCount;
  int MaxGameElementCount = kElementCount;
  int MaxGridFlagCount = kGridFlagCount;

  LH_JSON_FIELDS(Type, Version, Seed, StageNum, TotalStep, StageDuration, RewardCoin, ColorCount, HoldingStage,
                 SuperBlockLevel, UsePathDrop, RecommendedBoosterIndex, CloseSubWeight, StartWithoutDrop,
                 CollectTargets, StarScore, ColorWeight, ElementLayerIndex, GridSettings, Births, dropConfigs, Datas,
                 PortalMap, FruitExitMap, FlyBombTargets, SpBoxTargets, FruitBoxTargets, NoteBooks, Machines,
                 ChocolateBigs, JuiceBoxs, CupsBoxs, FruitBoxs, Fridges, ScrollPaintings, Obelisks, Frames, Palettes,
                 FourFlowers, Flowers, Curtains, SnowMakers, GrowGrasses, BandTapes, ColorMachines, LampSockets,
                 HardMachines, IceBoxes, Snows, Ropes, Safeboxes, BlueBaskets, BlueBasketsLine, CrucibleLine, Floors,
                 IceCages, Walls, SpBoxes, GlassBoxes, ExplodeBoxs, Crucibles, CloseColorBottleChangeColor,
                 MaxLayerCount, MaxGameElementCount, MaxGridFlagCount);
};

}  // namespace lh
