#include "events/stage_race/ui_stage_race_board_cell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/stage_race/stage_race_fixture.h"
#include "framework/app/state.h"
#include "platform/render/sprite.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

/// The race board's rows as the level-start window makes them: from the template "UserItem" of "StageRacePrefab",
/// each on one of five places a hundred units apart.
class StageRaceBoardCellTest : public ShellWindowTest {
 protected:
  StageRaceBoardCellTest() {
    Boot();
    LoadBundle("ui/ui_hud");
    LoadBundle("ui/ui_stagerace");
    m_board = CurrentState().Pool.CreatePrefab("StageRacePrefab", GameObjectPool::CacheLevel::NoRelease);
    for (int k = 0; k < UIStageRaceBoardCell::kPlaces; ++k) {
      m_places[k] = DVec3(0, -100.0 * k, 0);
    }
    m_race->userDatas[1].name = "Bartholomew";
    m_race->userDatas[3].name = kLongName;
  }

  static constexpr const char* kLongName = "Maximiliana Wolkenstein";

  /// A row for each racer, as the board builds them.
  void Build() {
    for (int id = 0; id < StageRaceData::kRacers; ++id) {
      const Ref<Node> row =
          CurrentState().Pool.CreateObject(m_board->Find("UserItem"), GameObjectPool::CacheLevel::NoRelease);
      row->SetParent(m_board->Find("GridLayerRoot"));
      row->SetActive(true);
      m_rows[id] = row->Get<UIStageRaceBoardCell>();
      m_rows[id]->SetUserData(m_race, ShareRacer(m_race, id), m_places);
    }
  }

  static std::string SpriteOf(const Ref<Image>& image) { return image->GetSprite() ? image->GetSprite()->Name() : ""; }

  std::shared_ptr<StageRaceData> m_race = MakeTestRace();
  Ref<Node> m_board;
  UIStageRaceBoardCell::Places m_places;
  std::array<Ref<UIStageRaceBoardCell>, StageRaceData::kRacers> m_rows;
};

TEST_F(StageRaceBoardCellTest, ARowShowsItsRacerAndItsPlaceAsAMedalOrANumber) {
  Build();
  struct Case {
    int id;
    const char* background;
    const char* name;
    const char* car;
    const char* won;
    const char* medal;
    const char* place;
  };
  // The standings run from racer 4 down to the player; racer k has won k levels.
  const Case cases[] = {
      {0, "a_race2", "You", "race_car2", "0", "", "5"},
      {1, "a_race1", "Bartholomew", "race_car1", "1", "", "4"},
      {2, "a_race1", "Ölwen-2", "race_car1", "2", "rank3", ""},
      {4, "a_race1", "Ölwen-4", "race_car1", "4", "rank1", ""},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.id);
    const UIStageRaceBoardCell& row = *m_rows[entry.id];
    EXPECT_EQ(SpriteOf(row.imageBG), entry.background);
    EXPECT_EQ(SpriteOf(row.carStageBG), entry.id == 0 ? "a_race_board2" : "a_race_board1");
    EXPECT_EQ(row.userName->GetText(), entry.name);
    EXPECT_EQ(SpriteOf(row.carImage), entry.car);
    EXPECT_EQ(row.carStage->GetText(), entry.won);
    EXPECT_EQ(row.rankImage->GetNode()->IsActiveSelf(), *entry.medal != '\0');
    EXPECT_EQ(row.rankText->GetNode()->IsActiveSelf(), *entry.place != '\0');
    if (*entry.medal != '\0') {
      EXPECT_EQ(SpriteOf(row.rankImage), entry.medal);
    } else {
      EXPECT_EQ(row.rankText->GetText(), entry.place);
    }
  }
  // A name that the row has no room for keeps as much of its start as fits before "...".
  const Text& cut = *m_rows[3]->userName;
  const std::string& shown = cut.GetText();
  const float room = cut.GetBox()->LocalRect().width;
  ASSERT_TRUE(shown.ends_with("..."));
  const std::string kept = shown.substr(0, shown.size() - 3);
  EXPECT_TRUE(std::string_view(kLongName).starts_with(kept));
  EXPECT_LE(cut.Measure(shown).x, room);
  EXPECT_GT(cut.Measure(std::string(kLongName).substr(0, kept.size() + 1) + "...").x, room);
  EXPECT_EQ(SpriteOf(m_rows[2]->portrait), "portrait_3");
  EXPECT_EQ(SpriteOf(m_rows[2]->portraitBG), "portrait_frame2");
}

TEST_F(StageRaceBoardCellTest, ARowWhosePlaceChangedMovesFromTheOldPlaceToTheNewOnceOnly) {
  Build();
  // The player fell from first to fifth, racer 4 climbed from fifth to first; racer 2 stayed third.
  EXPECT_EQ(m_rows[0]->GetNode()->WorldPosition(), m_places[0]);
  EXPECT_EQ(m_rows[4]->GetNode()->WorldPosition(), m_places[4]);
  EXPECT_EQ(m_rows[2]->GetNode()->WorldPosition(), m_places[2]);
  RunSeconds(1.5f);
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(m_rows[id]->GetNode()->WorldPosition(), m_places[m_race->GetUserRank(id) - 1]);
  }

  // Once the board has shown the standings, the next board puts every row on its place at once.
  m_race->allRankOld = m_race->allRank;
  for (const Ref<UIStageRaceBoardCell>& row : m_rows) {
    row->GetNode()->Destroy();
  }
  Build();
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    EXPECT_EQ(m_rows[id]->GetNode()->WorldPosition(), m_places[m_race->GetUserRank(id) - 1]);
  }
}

}  // namespace
}  // namespace lh
