/*
 * Tests the way from SVG source to packed sprites by compiling small sheets held in memory and
 * reading single pixels back from the finished atlas pages. Compile builds the sheet and PixelOf
 * looks into its result, so the expected values are colours at coordinates worked out by hand from
 * the drawing. Two further tests go past the compiler: one gives the packer bare sizes, the other
 * sends an atlas through a bundle into a contact sheet.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/art/art_compiler.h"
#include "bake/art/contact_sheet.h"
#include "bake/art/packer.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_writer.h"
#include "platform/render/bitmap.h"

namespace lh::bake {
namespace {

using testing::HasSubstr;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kDarkRed{128, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

/// Compiles a sheet whose body begins on line 2.
Output::PackedAtlas Compile(const std::string& body, const std::string& sheetAttributes = "") {
  // The hues of kit/look.defs are found without an import, as the ball test shows by naming none.
  // The tile is different: a sheet that uses it passes import="shapes.defs", a path relative to
  // the sheet's own folder.
  const SourceFiles files = {
      {"kit/look.defs", R"(<svg><hue id="red" fill="#f00" dark="#800000"/><hue id="blue" fill="#00f" dark="#000080"/>
                           <linearGradient id="wash"><stop stop-opacity="0"/></linearGradient></svg>)"},
      {"shop/shapes.defs", R"(<svg><rect id="tile" width="8" height="8" fill="{c.fill}"/></svg>)"},
      {"shop/goods.svg", "<svg " + sheetAttributes + ">\n" + body + "</svg>"}};
  Output output;
  CompileArt(Source(files, "shop/goods.svg"), output);
  return output.atlases.at(0);
}

// Coordinates count from the sprite's top left corner on its page, so negative ones reach into the
// margin. An unknown name throws, which fails the test that asked.
Pixel PixelOf(const Output::PackedAtlas& atlas, const std::string& name, int x, int y) {
  const auto sprite = std::ranges::find(atlas.sprites, name, &AtlasSprite::name);
  if (sprite == atlas.sprites.end()) {
    throw std::out_of_range("no sprite " + name);
  }
  return Bitmap::FromPng(atlas.pages.at(sprite->page)).value().At(sprite->x + x, sprite->y + y);
}

TEST(Art, OneDrawingGivesEveryColourAndHitPoint) {
  const auto atlas = Compile(R"(
    <symbol id="box_{c}{hp}" each="c: Red b=blue; hp: 1 2 3" viewBox="0 0 24 8">
      <use href="#tile"/>
      <use href="#tile" x="8" when="hp >= 2"/>
      <use href="#tile" x="16" when="hp != 1 2"/>
    </symbol>)",
                             R"(import="shapes.defs")");
  EXPECT_EQ(atlas.name, "goods");
  // Two colours times three hit points. "b=blue" puts b into the id while the hue is blue, hence
  // box_b2.
  EXPECT_EQ(atlas.sprites.size(), 6u);
  EXPECT_EQ(PixelOf(atlas, "box_Red1", 4, 4), kRed);
  // Each tile is 8 wide, so x 12 lies in the second and x 20 in the third. With hp 1 only the
  // first is drawn; hp 2 adds the second, and the third waits for hp 3 because "!= 1 2" excludes
  // both listed values.
  EXPECT_EQ(PixelOf(atlas, "box_Red1", 12, 4), Pixel{});
  EXPECT_EQ(PixelOf(atlas, "box_b2", 12, 4), kBlue);
  EXPECT_EQ(PixelOf(atlas, "box_b2", 20, 4), Pixel{});
  EXPECT_EQ(PixelOf(atlas, "box_b3", 20, 4), kBlue);
  EXPECT_EQ(PixelOf(atlas, "box_Red1", -kAtlasMargin, -kAtlasMargin), kRed) << "the edge is repeated into the margin";
}

TEST(Art, ASolidIsOutlinedInItsHueAndASymbolKeepsItsPlaceInAnother) {
  const auto atlas = Compile(R"(
    <symbol id="ball_{c}" each="c: red" viewBox="-20 -20 40 40"><circle r="15" solid="{c}"/></symbol>
    <symbol id="shelf" viewBox="0 0 80 40"><use href="#ball_red" x="60" y="20"/></symbol>)");
  // The use places the ball's origin, which is its centre, at (60, 20). Pixel 44 spans 15 to 16
  // units left of that, just outside the radius of 15, so it shows the dark outline. (20, 20) is
  // the centre in the ball's own picture and must stay empty here.
  EXPECT_EQ(PixelOf(atlas, "shelf", 60, 20), kRed);
  EXPECT_EQ(PixelOf(atlas, "shelf", 44, 20), kDarkRed);
  EXPECT_EQ(PixelOf(atlas, "shelf", 20, 20), Pixel{});
}

TEST(Art, DensityScalesThePixelsAndTheBorderButNotTheSizeOnScreen) {
  const auto atlas =
      Compile(R"(<symbol id="a" border="1 2 3 4" pivot="0 1"><rect x="10" width="10" height="10"/></symbol>)",
              R"(density="2" viewBox="0 0 20 10" fill="#00f")");
  const AtlasSprite& sprite = atlas.sprites.at(0);
  // Density 2 turns the 20 by 10 view into 40 by 20 pixels and doubles each border, while the
  // pivot is a fraction and stays. 40 pixels at 200 per unit are 0.2 units wide. The rectangle
  // starts at x 10, so pixel 19 is empty and pixel 20 is blue.
  EXPECT_EQ(IVec2(sprite.width, sprite.height), IVec2(40, 20));
  EXPECT_EQ(sprite.pixelsPerUnit, 200);
  EXPECT_EQ(Vec4(sprite.borderLeft, sprite.borderTop, sprite.borderRight, sprite.borderBottom), Vec4(2, 4, 6, 8));
  EXPECT_EQ(Vec2(sprite.pivotX, sprite.pivotY), Vec2(0, 1));
  EXPECT_EQ(PixelOf(atlas, "a", 19, 19), Pixel{});
  EXPECT_EQ(PixelOf(atlas, "a", 20, 19), kBlue);
}

TEST(Art, FaultsNameTheirLine) {
  const std::string good = R"(<symbol id="a"><circle r="4"/></symbol>)";
  const std::pair<std::string, std::string> cases[] = {
      {R"(<symbol id="b"><circle cx="90" r="4"/></symbol>)", "the picture is empty"},
      {good, "duplicate id \"a\", first defined at shop/goods.svg:2"},
      {R"(<symbol id="b" each="hp: 1 2"><circle r="4"/></symbol>)", "duplicate id"},
      {R"(<symbol id="b"><use href="#nothing"/></symbol>)", "unknown reference \"#nothing\""},
      {R"x(<symbol id="b"><circle r="4" fill="url(#sky)"/></symbol>)x", "unknown reference \"#sky\""},
      {R"(<symbol id="b"><use href="other.svg#a"/></symbol>)", "not a reference"},
      {R"(<symbol id="b"><circle r="4" solid="mauve"/></symbol>)", "unknown hue \"mauve\""},
      {R"(<symbol id="b"><circle r="{hp}"/></symbol>)", "unknown variable \"hp\""},
      {R"(<symbol id="b"><circle r="4" when="hp"/></symbol>)", "not a condition"},
      {R"(<symbol id="b" border="4"><circle r="4"/></symbol>)", "leave a middle"},
      {R"(<symbol id="b" density="300"><circle r="4"/></symbol>)", "change its density"},
      {R"(<symbol id="b"><text>B</text></symbol>)", "<text>"},
      {R"(<circle r="4"/>)", "part of no symbol"},
      {R"(<symbol id="b"><g></symbol>)", "mismatch"},
  };
  for (const auto& [line, reason] : cases) {
    try {
      Compile(good + "\n" + line, R"(viewBox="0 0 8 8")");
      // Does not stop the loop, so one run reports each case that was wrongly accepted.
      ADD_FAILURE() << "accepted " << line;
    } catch (const SourceError& error) {
      EXPECT_EQ(error.Where().ToString(), "shop/goods.svg:3") << line;
      EXPECT_THAT(error.Reason(), HasSubstr(reason));
    }
  }
}

TEST(Art, EightHundredSpritesPackTightlyWithoutTouching) {
  std::vector<AtlasSprite> sprites(800);
  double area = 0;
  for (int i = 0; AtlasSprite & sprite : sprites) {
    // Gives widths of 30 to 229 and heights of 30 to 199 without a random source: sprite 1 is 67
    // by 83, sprite 10 is 200 by 50. The two cycles repeat together only after 3400 sprites, so no
    // two of the 800 have the same size.
    sprite.width = 30 + i * 37 % 200;
    sprite.height = 30 + i * 53 % 170;
    area += sprite.width * sprite.height;
    ++i;
  }
  const std::vector<IVec2> pages = PackSprites(sprites);

  const auto withMargin = [](const AtlasSprite& sprite) {
    const Vec2 corner(sprite.x, sprite.y);
    return Rect::FromCorners(corner - Vec2(kAtlasMargin),
                             corner + Vec2(sprite.width, sprite.height) + Vec2(kAtlasMargin));
  };
  for (const AtlasSprite& sprite : sprites) {
    const Rect room = withMargin(sprite);
    ASSERT_EQ(room.Intersection(Rect::FromCorners(Vec2(0), pages.at(sprite.page))), room);
    // The one match is the sprite itself. As margins are included on both sides, neighbours lie at
    // least two margins apart.
    ASSERT_EQ(std::ranges::count_if(sprites,
                                    [&](const AtlasSprite& other) {
                                      return other.page == sprite.page &&
                                             !room.Intersection(withMargin(other)).IsEmpty();
                                    }),
              1);
  }
  double pageArea = 0;
  for (const IVec2 page : pages) {
    EXPECT_LE(std::max(page.x, page.y), kAtlasPageSide);
    pageArea += page.x * page.y;
  }
  // area leaves the margins out, so they count as lost space, as do the gaps between sprites.
  EXPECT_GT(area / pageArea, 0.75);
}

TEST(Art, TheContactSheetShowsEverySpriteOfABundle) {
  const auto atlas = Compile(R"(<symbol id="{c}" each="c: Red Blue" viewBox="0 0 8 8"><use href="#tile"/></symbol>)",
                             R"(import="shapes.defs")");
  BundleWriter writer("ui/ui_shop");
  writer.AddAtlas("Goods", atlas.sprites, atlas.pages);
  const Bitmap sheet = Bitmap::FromPng(DrawContactSheet(*Bundle::FromBytes(writer.Finish()))).value();
  // An 8 by 8 tile has 64 pixels. The exact count holds only if each sprite is drawn once at its
  // own size, without its repeated margin, and nothing else on the sheet has that colour.
  EXPECT_EQ(std::ranges::count(sheet.Pixels(), kRed), 64);
  EXPECT_EQ(std::ranges::count(sheet.Pixels(), kBlue), 64);
}

}  // namespace
}  // namespace lh::bake
