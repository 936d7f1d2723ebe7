/*
 * Writes bundle files in memory, opens them, and checks asset lookup, atlas pages, the manifest
 * and the handling of damaged content. A lookup goes either to one bundle or through a search of
 * the open bundles that ends at the built-in resources. Entries that cannot be decoded read as
 * missing and leave an error, which a test collects with TakeErrors; collecting also empties the
 * list. The package folder is shared state, so tests that need it set it first.
 */
#include "platform/assets/bundle.h"

#include "platform/assets/archive.h"
#include "platform/assets/assets.h"
#include "platform/assets/built_in.h"
#include "platform/assets/bundle_writer.h"
#include "platform/assets/manifest.h"
#include "platform/assets/package.h"
#include "platform/core/files.h"
#include "platform/render/sprite.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Entries = std::map<std::string, std::string>;

// The map hands entries over sorted by path, so a test about the order of adding has to drive the
// writer itself.
std::string BundleFile(const std::string& name, const Entries& entries) {
  BundleWriter writer(name);
  for (const auto& [path, bytes] : entries) {
    writer.Add(path, bytes);
  }
  return writer.Finish();
}

std::string Page(Pixel colour) {
  return Bitmap(16, 8, colour).ToPng();
}

using BundleTest = EngineTest;

TEST_F(BundleTest, FindsAssetsByPathOrNameInAnyCaseAndByType) {
  // The explicit length keeps the leading zero byte, which would otherwise end the text at once.
  const std::string binary("\0\xff", 2);
  const auto bundle = Bundle::FromBytes(BundleFile(
      "ui/shop", {{"Data/Prices.json", "[1]"}, {"Logo.png", Page({})}, {"Logo.bytes", binary}, {"Empty.txt", ""}}));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Name(), "ui/shop");
  // Paths are listed in lower case and sorted, while the asset's own name below keeps the case it
  // was written with.
  EXPECT_THAT(bundle->AssetPaths(), ElementsAre("data/prices.json", "empty.txt", "logo.bytes", "logo.png"));

  const auto prices = bundle->Load<TextAsset>("PRICES");
  ASSERT_TRUE(prices);
  EXPECT_EQ(prices->Name(), "Prices");
  // Comparing pointers shows that the asset is shared: name, full path and path without extension
  // all lead to the same object.
  EXPECT_EQ(bundle->Load<TextAsset>("data/prices.json"), prices);
  EXPECT_EQ(bundle->Load<TextAsset>("Data/Prices"), prices);
  EXPECT_FALSE(bundle->Load<Texture>("prices"));
  // Two entries are called "logo"; the requested type decides between the picture and the bytes.
  EXPECT_EQ(bundle->Load<Texture>("logo")->Width(), 16);
  EXPECT_EQ(bundle->Load<TextAsset>("logo")->Text(), binary);
  EXPECT_EQ(bundle->Load<TextAsset>("empty")->Text(), "");
}

TEST_F(BundleTest, TheSameEntriesGiveTheSameFileInAnyOrderAndTimeZone) {
  const std::string expected = BundleFile("b", {{"a.txt", "1"}, {"b.txt", "2"}});
  // The expected file was written before the time zone changed, so any local time stored in the
  // output would make the two differ.
  setenv("TZ", "EAST-9", 1);
  tzset();
  BundleWriter writer("b");
  writer.Add("b.txt", "2");
  writer.Add("a.txt", "1");
  EXPECT_EQ(writer.Finish(), expected);
  // A path that was already added and a path that climbs out with ".." both throw.
  EXPECT_THROW(writer.Add("a.txt", "again"), std::invalid_argument);
  EXPECT_THROW(writer.Add("../a.txt", ""), std::invalid_argument);
}

TEST_F(BundleTest, SpritesAreListedAndOutliveTheirBundle) {
  const Pixel red{255, 0, 0, 255};
  // On a 16 by 8 page this rectangle reaches exactly to the far corner: 4 + 12 = 16 and 2 + 6 = 8.
  // The horizontal pivot is left at its default, which shows up below as 0.5.
  const std::vector<AtlasSprite> sprites = {
      {.name = "Coin", .page = 1, .x = 4, .y = 2, .width = 12, .height = 6, .pivotY = 0, .borderTop = 3}};
  BundleWriter writer("kit");
  writer.AddAtlas("Kit", sprites, {Page({}), Page(red)});
  // Both atlases carry a Coin, but the bundle lists a single coin.sprite, and the texture checks
  // below show that it belongs to Kit. The pages themselves are not listed.
  writer.AddAtlas("Kit_low", sprites, {Page({}), Page({})});
  auto bundle = Bundle::FromBytes(writer.Finish());
  EXPECT_THAT(bundle->AssetPaths(), ElementsAre("coin.sprite", "kit.atlas", "kit_low.atlas"));

  const auto atlas = bundle->Load<Atlas>("kit");
  const auto coin = bundle->Load<Sprite>("coin");
  // After unloading, the bundle gives out nothing more, but the sprite and atlas already loaded
  // keep their texture alive on their own.
  bundle->Unload();
  EXPECT_FALSE(bundle->Load<Sprite>("coin"));
  bundle.reset();

  EXPECT_EQ(coin->GetShape().rect, (PixelRect{4, 2, 12, 6}));
  EXPECT_EQ(coin->GetShape().border, Border{.top = 3});
  EXPECT_EQ(coin->Pivot(), Vec2(0.5f, 0));
  // Only page 1 of Kit is red, so this pixel proves both the page index and the choice of atlas.
  EXPECT_EQ(coin->GetTexture()->Pixels().At(4, 2), red);
  EXPECT_EQ(atlas->GetSprite("COIN")->GetTexture(), coin->GetTexture());
  EXPECT_FALSE(atlas->GetSprite("Gem"));
}

TEST_F(BundleTest, BundlesThatCarryTheSameAtlasShareItsPages) {
  const std::vector<AtlasSprite> sprites = {{.name = "Coin", .width = 4, .height = 4}};
  const auto bundle_with = [&](const std::string& name, Pixel colour) {
    BundleWriter writer(name);
    writer.AddAtlas("Kit", sprites, {Page(colour)});
    return Bundle::FromBytes(writer.Finish());
  };
  // The bundle is a temporary that is gone after this statement. The sprite alone keeps the page
  // alive for the next bundle to share.
  const auto first = bundle_with("builtin", {})->Load<Sprite>("coin");
  const auto second = bundle_with("ui/common", {})->Load<Sprite>("coin");
  const auto changed = bundle_with("ui/other", {255, 0, 0, 255})->Load<Sprite>("coin");

  EXPECT_EQ(second->GetTexture(), first->GetTexture());
  EXPECT_EQ(first->GetTexture()->Name(), "Kit_0");
  // Same atlas name but different pixels, so sharing has to depend on the content and not on the
  // name alone.
  EXPECT_NE(changed->GetTexture(), first->GetTexture());
}

TEST_F(BundleTest, WhatIsNoBundleDoesNotOpen) {
  const std::string good = BundleFile("b", {{"a.txt", "text"}});
  // Besides bytes that are no archive and a file one byte short, this covers sound archives whose
  // ".name" entry is absent or points outside the folder.
  for (const std::string& bytes : {std::string(), std::string("<html>Sign in</html>"), good.substr(0, good.size() - 1),
                                   Archive::Write({{"a.txt", "no name"}}), Archive::Write({{".name", "../up"}})}) {
    EXPECT_FALSE(Bundle::FromBytes(bytes));
  }
}

TEST_F(BundleTest, NoDamagedByteGivesWrongContent) {
  const std::string text(200, 'a');
  const std::string good = BundleFile("b", {{"a.txt", text}});
  for (size_t position = 0; position < good.size(); ++position) {
    std::string damaged = good;
    // The mask is not zero, so the byte really changes at each position. The file may fail to
    // open, the asset may be missing, or the text may be intact; different text is the one outcome
    // ruled out.
    damaged[position] ^= 0x41;
    const auto bundle = Bundle::FromBytes(damaged);
    if (const auto asset = bundle ? bundle->Load<TextAsset>("a") : nullptr) {
      EXPECT_EQ(asset->Text(), text) << "byte " << position;
    }
  }
  // Errors logged along the way are expected here, and how many there are does not matter.
  TakeErrors();
}

TEST_F(BundleTest, AMalformedEntryIsLoggedOnceAndReadsAsMissing) {
  const std::string hash(32, 'a');
  // The extension selects the decoder, so each text is malformed for its own kind. In the first
  // atlas, 10 + 2147483647 does not fit in 32 bits, so a bounds check that adds in int would
  // overflow. The row of 100,000 brackets tests nesting depth, and the 5 MiB of spaces tests a
  // small entry that unpacks to a large one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.exe", ""},
      {"a.png", "not a picture"},
      {"a.sprite", "a.sprite"},
      {"a.atlas", R"([{"name":"s","x":10,"width":2147483647,"height":1}])"},
      {"a.atlas", R"([{"name":"s","page":2000000000,"width":1,"height":1}])"},
      {"a.atlas", R"([{"name":"s","page":-1,"width":1,"height":1}])"},
      {"a.template", R"({"name":"n","layer":32})"},
      {"a.template", R"({"name":"n","children":[7]})"},
      {"a.template", std::string(100'000, '[')},
      {"a.template", R"({"name":"a few kilobytes that unpack to many megabytes"})" + std::string(5 << 20, ' ')},
      {"a.manifest", R"([{"name":"../x","hash":")" + hash + R"("}])"},
      {"a.manifest", R"([{"name":"x","hash":"../../etc"}])"},
  };
  for (const auto& [path, bytes] : cases) {
    SCOPED_TRACE(path + ": " + bytes.substr(0, 80));
    // A valid page 0 is always included, so the atlas cases fail for their own fault and not for
    // lack of a picture.
    const auto bundle = Bundle::FromBytes(BundleFile("b", {{path, bytes}, {Atlas::PagePath("a", 0), Page({})}}));
    EXPECT_FALSE(bundle->Load<Asset>("a"));
    // The second attempt must fail without logging again, so the failure has to be remembered; the
    // check below allows exactly one error for both loads.
    EXPECT_FALSE(bundle->Load<Asset>("a"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(path)));
  }
}

TEST_F(BundleTest, FindSearchesOpenBundlesOldestFirstAndThenTheBuiltInResources) {
  const TempFolder package;
  Package::SetFolder(package.Path());
  WriteFileAtomically(package.Path() / "builtin", BundleFile("builtin", {{"Data/Table.json", "built in"}}));
  const auto older = Bundle::FromBytes(BundleFile("older", {{"table.txt", "older"}}));
  auto newer = Bundle::FromBytes(BundleFile("newer", {{"table.txt", "newer"}}));
  const auto found = [] { return Assets::Find<TextAsset>("Table")->Text(); };

  // Both bundles exist by now but are not open, so the search passes them by.
  EXPECT_EQ(found(), "built in");
  older->Open();
  newer->Open();
  EXPECT_EQ(found(), "older");
  // Asking the built-in resources directly ignores open bundles, even while one of them answers
  // the general search.
  EXPECT_EQ(BuiltIn::Load<TextAsset>("Data/Table")->Text(), "built in");
  older->Unload();
  EXPECT_EQ(found(), "newer");
  // Destroying an open bundle takes it out of the search, just as unloading does.
  newer.reset();
  EXPECT_EQ(found(), "built in");

  EXPECT_FALSE(Assets::Find<Sprite>(""));
  EXPECT_FALSE(Assets::TryFind<Sprite>("Quiet"));
  // "Table" exists, but only as text, so it counts as a missing Sprite. This is the one lookup of
  // the three that leaves an error.
  EXPECT_FALSE(Assets::Find<Sprite>("Table"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Missing Sprite \"Table\""));
}

TEST_F(BundleTest, ThePackagesManifestGivesHashesAndDependencies) {
  const TempFolder package;
  Package::SetFolder(package.Path());
  // With no manifest file in the package, the result is empty and nothing is thrown.
  EXPECT_FALSE(Manifest::FromPackage());

  const std::string hash = Bundle::HashOf("shop");
  // The manifest is itself stored as a bundle file, under the name "Android" in the package
  // folder.
  WriteFileAtomically(package.Path() / "Android", Manifest({{"ui/shop", hash, {"ui/kit"}}}).ToBundleFile());
  const auto manifest = Manifest::FromPackage();
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->Find("ui/shop")->hash, hash);
  EXPECT_THAT(manifest->Find("ui/shop")->dependencies, ElementsAre("ui/kit"));
  EXPECT_EQ(manifest->Find("ui/other"), nullptr);
}

}  // namespace
}  // namespace lh
