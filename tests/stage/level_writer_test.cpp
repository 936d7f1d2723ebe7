/*
 * Checks that stages and prototypes are saved under the editor folder, and how a random prototype
 * is found and loaded. The fixture points StageData's shared editor folder at a temporary one, so
 * that the tests write real files and read them back with ReadLevelFile. Choosing a prototype
 * looks at the files on disk, while its text is taken from the loaded assets, so these tests have
 * to supply both.
 */
#include "stage/file/level_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/app/app.h"
#include "platform/assets/asset.h"
#include "platform/assets/assets.h"
#include "shell/data/global_vars.h"
#include "stage/file/level_file.h"
#include "stage/stage_data.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are, which the checks for a byte order mark and for line
  // breaks rely on.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

/// A stage of two cells, one of which has a path and a flag, with a target and an obstacle record.
StageData SmallStage(int number) {
  StageData stage(number);
  stage.ColorCount = 5;
  stage.TotalStep = 22;
  stage.Datas.target(0, 0) = DataItem::CreateOne();
  stage.Datas.target(0, 1) = DataItem::CreateOne();
  stage.Datas.target(0, 1).Path = std::make_shared<PathData>();
  stage.Datas.target(0, 1).Grids[2] = {GameElements::Ice, TBlockColor::None, 1};
  stage.GridSettings.target.resize(kBoardCells);
  // Entry 13 is the cell (0,1). The other entries keep empty lists, which stand for cells without
  // flags.
  stage.GridSettings.target[13].target = std::vector<int>(kGridFlagCount);
  stage.GridSettings.target[13].target[1] = 1;
  stage.Births.target.resize(kBoardCells);
  stage.Births.target[0].target = std::vector<int>(kElementCount);
  stage.Births.target[0].target[static_cast<int>(GameElements::Block)] = 1;
  stage.CollectTargets[0].target = GameElements::Ice;
  stage.CollectTargets[0].targetNum = 1;
  stage.Ropes.Set(13).rightHP = 1;
  return stage;
}

class LevelWriterTest : public testing::Test {
 protected:
  // The folder is shared by all stages, so the destructor puts back the current directory before
  // the next test.
  LevelWriterTest() { StageData::EditorFolder() = m_project.Path(); }
  ~LevelWriterTest() override { StageData::EditorFolder() = "."; }

  std::filesystem::path Prototypes() const { return PrototypeFolder(m_project.Path()); }

  TempFolder m_project;
};

TEST_F(LevelWriterTest, ASavedStageReadsBackAsItWasAndCountsTheSave) {
  StageData stage = SmallStage(12);
  stage.Version = 4;
  stage.Save(2);

  const std::filesystem::path file =
      m_project.Path() / ("Assets" + App::Skin().Direction) / "PrivateStage/Stage/Dimension2/Stage12_2.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(stage.Version, 5);
  const std::string text = ReadFile(file);
  // The three bytes are the UTF-8 byte order mark.
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(text.find('\n'), std::string::npos);

  const std::shared_ptr<StageData> read = ReadLevelFile(text);
  // The text is made before the version is raised, so the file holds 4 while the stage in memory
  // moves on to 5. Evening out the two versions lets the rest be compared as a whole.
  EXPECT_EQ(read->Version, 4);
  read->Version = stage.Version;
  EXPECT_EQ(WriteLevelText(*read), WriteLevelText(stage));

  // Saving again replaces the file.
  stage.TotalStep = 30;
  stage.Save(2);
  EXPECT_EQ(ReadLevelFile(ReadFile(file))->TotalStep, 30);
}

TEST_F(LevelWriterTest, APrototypeTakesTheFirstFreeNumber) {
  // With 5 and 6 taken, a request for 5 ends at 7, and saved reports the number used.
  Touch(PrototypeFile(Prototypes(), 5));
  Touch(PrototypeFile(Prototypes(), 6));
  StageData stage = SmallStage(3);
  int saved = 0;
  stage.SavePrototype(5, saved);
  EXPECT_EQ(saved, 7);
  EXPECT_EQ(stage.Version, 1);
  // As with Save, the file has the version from before the save, here 0, while the stage is
  // already at 1.
  EXPECT_EQ(ReadFile(PrototypeFile(Prototypes(), 7)), [&] {
    StageData before = stage;
    before.Version = 0;
    return WriteLevelText(before);
  }());

  // An empty folder is made, and the number asked for is free there.
  std::filesystem::remove_all(Prototypes());
  stage.SavePrototype(2, saved);
  EXPECT_EQ(saved, 2);
}

TEST_F(LevelWriterTest, ARandomPrototypeComesFromTheBundlesAsTheCurrentStage) {
  int num = 0;
  EXPECT_EQ(StageData::GetRandomPrototype(num), nullptr);
  EXPECT_EQ(num, -1);

  // A .meta file beside a prototype does not count as one, so num stays at -1 for nothing found.
  Touch(Prototypes() / "Prototype3.txt.meta");
  EXPECT_EQ(StageData::GetRandomPrototype(num), nullptr);
  EXPECT_EQ(num, -1);

  // The file only says that there is one; the text comes from the loaded bundles, if they have it.
  Touch(PrototypeFile(Prototypes(), 3));
  EXPECT_EQ(StageData::GetRandomPrototype(num), nullptr);
  EXPECT_EQ(num, 3);

  // The asset goes by the file name without its extension. Its stage is 40, but the result must
  // carry the 17 of CurStageNum.
  Assets::Add(std::make_shared<TextAsset>("Prototype3", WriteLevelText(SmallStage(40))));
  GlobalVars::CurStageNum = 17;
  const std::shared_ptr<StageData> prototype = StageData::GetRandomPrototype(num);
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(num, 3);
  EXPECT_EQ(prototype->StageNum, 17);
  EXPECT_EQ(prototype->TotalStep, 22);
}

TEST(StageFlagsTest, ACellCountsOnceWhateverFlagsItHas) {
  StageData stage = SmallStage(1);
  EXPECT_EQ(stage.GetValidGridCount(), 1);
  // A second flag on cell 13 adds nothing. Cell 20 has all its flags set and raises the count by
  // one, from 1 to 2.
  stage.GridSettings.target[13].target[3] = 1;
  stage.GridSettings.target[20].target = std::vector<int>(kGridFlagCount, 1);
  EXPECT_EQ(stage.GetValidGridCount(), 2);
  // A list that exists but holds zeros counts as little as an empty one.
  for (IntArray& flags : stage.GridSettings.target) {
    flags.target.assign(kGridFlagCount, 0);
  }
  EXPECT_EQ(stage.GetValidGridCount(), 0);
}

}  // namespace
}  // namespace lh
