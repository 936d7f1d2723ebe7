/*
 * Bakes a small shop on top of the fixture's content and checks the output folder as a whole:
 * which bundles exist, which source goes where, and what a second bake does again. Several tests
 * bake, edit the sources or damage the output, and bake once more, so the order of their steps is
 * part of what they check. The lists in BakeReport show the work done, and file hashes show that
 * the result is the same.
 */
#include "bake/bake_fixture.h"
#include "platform/assets/manifest.h"
#include "platform/assets/template.h"

namespace lh::bake {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class Baker : public BakeFixture {
 protected:
  Baker() {
    // The spawner asks for "spark" although the layout is called "Spark", so names match
    // regardless of case. The layout's use of kit content is what makes ui/ui_shop depend on
    // ui/ui_common.
    Write("shop/shop.layout", "<window name='UIShop'><card title='hello'/><Spawner what='spark'/></window>");
    Write("shop/prices.json", "[1, 2]");
  }

  // Keys are paths relative to the folder, so that two output folders in different places can be
  // compared.
  static std::map<std::string, std::string> HashesIn(const fs::path& folder) {
    std::map<std::string, std::string> hashes;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) {
        hashes[entry.path().lexically_relative(folder)] = Bundle::HashOf(*ReadFile(entry.path()));
      }
    }
    return hashes;
  }
};

TEST_F(Baker, CatalogueAndManifestDescribeTheBundlesOnDisk) {
  // A line with a bundle name and no pattern: the bundle must exist although no source goes into
  // it.
  Write("bundles.txt", "effect/shader");
  BakeCleanly();

  const auto manifest = Manifest::From(*Bundle::FromFile(Baked() / "Android"));
  const JsonArray catalogue = LoadJson("builtin", "Data/BundleStructure").at("Bunldes").as_array();
  ASSERT_EQ(catalogue.size(), manifest->Entries().size());
  for (const Json& entry : catalogue) {
    const std::string name = FromJson<std::string>(entry.at("name"));
    const std::string bytes = ReadFile(Baked() / name).value();
    EXPECT_EQ(entry.at("fileSize"), bytes.size());
    EXPECT_EQ(entry.at("local"), true);
    EXPECT_EQ(manifest->Find(name)->hash, Bundle::HashOf(bytes));
  }
  EXPECT_THAT(manifest->Find("ui/ui_shop")->dependencies, ElementsAre("ui/ui_common"));
  EXPECT_THAT(manifest->Find("ui/ui_common")->dependencies, IsEmpty());
  EXPECT_TRUE(Bundle::FromFile(Baked() / "effect/shader"));
}

TEST_F(Baker, TheMostSpecificPatternNamesTheBundle) {
  // An extension beats "*" even from a folder further up, so shop/prices.json goes to
  // datas/gamedatas. A full file name beats an extension and may name two bundles, and of two
  // equal patterns the nearer wins, so terms.txt lands in ui/ui_shop.
  Write("bundles.txt", "*.json datas/gamedatas\n*.txt datas/notes");
  Write("shop/bundles.txt", "* ui/ui_shop\noffers.json datas/offers builtin\n*.txt ui/ui_shop");
  Write("shop/sale/offers.json", "3");
  Write("shop/sale/terms.txt", "4");
  Write("builtin/Data/Servers.txt", "5");
  Write("builtin/bundles.txt", "*.txt builtin");
  BakeCleanly();

  EXPECT_EQ(LoadJson("datas/gamedatas", "prices"), ParseJson("[1, 2]"));
  EXPECT_EQ(LoadJson("datas/offers", "offers"), 3);
  EXPECT_EQ(LoadJson("builtin", "offers"), 3);
  EXPECT_EQ(LoadJson("ui/ui_shop", "terms"), 4);
  EXPECT_EQ(LoadJson("builtin", "Data/Servers"), 5);
}

TEST_F(Baker, RedoesOnlyWhatAChangeTouches) {
  BakeCleanly();
  BakeReport report = BakeCleanly();
  EXPECT_THAT(report.compiled, IsEmpty());
  EXPECT_THAT(report.written, IsEmpty());

  // Only this layout compiles again, but the changed ui/ui_shop also changes its entry in the
  // manifest "Android" and in the catalogue inside builtin, so three files are written.
  Write("shop/shop.layout", "<window name='UIShop'><Box name='Shelf'/></window>");
  report = BakeCleanly();
  EXPECT_THAT(report.compiled, ElementsAre("shop/shop.layout"));
  EXPECT_THAT(report.written, ElementsAre("Android", "builtin", "ui/ui_shop"));
  EXPECT_EQ(Load<Template>("ui/ui_shop", "UIShop")->Root().children.at(0).name, "Shelf");

  // A new piece can alter what any layout means, so both layouts compile again though neither uses
  // it.
  Write("shop/new.pieces", "<piece name='shelf'><Box/></piece>");
  EXPECT_THAT(BakeCleanly().compiled, ElementsAre("kit/kit.layout", "shop/shop.layout"));
  EXPECT_THAT(BakeCleanly("a newer baker").compiled, testing::Contains("shop/prices.json"));
}

TEST_F(Baker, GivesTheSameBytesFromScratchAsAfterEditsAndDamage) {
  Write("home/bundles.txt", "* ui/ui_home");
  Write("home/home.layout", "<window name='UIHome'/>");
  BakeCleanly();
  // The bundle ui/ui_home must vanish with its sources, or the comparison with the fresh bake
  // below would find one file too many.
  fs::remove_all(Sources() / "home");
  Write("shop/prices.json", "[3]");
  BakeCleanly();
  const auto afterEdits = HashesIn(Baked());

  Bake({Sources(), Baked().concat("-fresh")});
  EXPECT_EQ(HashesIn(Baked().concat("-fresh")), afterEdits);

  fs::remove(Baked() / "ui/ui_common");
  fs::resize_file(Baked() / "ui/ui_shop", 10);
  EXPECT_THAT(BakeCleanly().written, ElementsAre("ui/ui_common", "ui/ui_shop"));
  // Every cache record loses its last byte. The bake must notice this and still give the same
  // output without an error.
  for (const auto& record : fs::directory_iterator(Baked().concat(".cache"))) {
    fs::resize_file(record.path(), record.file_size() - 1);
  }
  BakeCleanly();
  EXPECT_EQ(HashesIn(Baked()), afterEdits);
}

TEST_F(Baker, LeavesFilesThatItDidNotWrite) {
  // Unlike a bundle whose sources are gone, a file that no bake wrote must stay in the output
  // folder.
  WriteFileAtomically(Baked() / "upgrade_config.json", "{}");
  BakeCleanly();
  EXPECT_TRUE(fs::exists(Baked() / "upgrade_config.json"));
}

}  // namespace
}  // namespace lh::bake
