/*
 * Stacks overlapping shapes and checks which one ends up visible, how masks cut them and how few
 * draw calls the result needs. Colours tell the shapes apart: a picture shows who won at a pixel,
 * while Renderer::RecordScreen gives the list of calls without looking at pixels. AddMasked covers
 * the whole screen, so what can be seen of it is the area that its masks let through.
 */
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"
#include "render_fixture.h"

namespace lh {
namespace {

using SortingTest = RenderTest;

TEST_F(SortingTest, OrderComesFirstThenDepthThenTheTree) {
  const auto red = AddShape(kRed, kEverywhere);
  const auto green = AddShape(kGreen, kEverywhere);
  EXPECT_THAT(Middle(), IsColor(kGreen));
  red->GetNode()->MakeLastSibling();
  EXPECT_THAT(Middle(), IsColor(kRed));
  // The x and y are those the shape already has; only z changes, and the smaller z is nearer to
  // the camera.
  green->GetNode()->SetLocalPosition({100, 50, -1});
  EXPECT_THAT(Middle(), IsColor(kGreen));
  red->SetSortingOrder(1);
  EXPECT_THAT(Middle(), IsColor(kRed));
  red->SetEnabled(false);
  EXPECT_THAT(Middle(), IsColor(kGreen));
  green->GetNode()->SetActive(false);
  EXPECT_THAT(Middle(), IsColor(kBlack));
}

TEST_F(SortingTest, NestedGroupsSortAsOne) {
  const Ref<Node> outer = AddGroup(5);
  const Ref<Node> inner = AddGroup(1, outer);
  // The order of 1000 counts only within the inner group, which stands as a 1 against the green's
  // 2. Outside, the whole outer group is a 5, between the white's 4 and the blue's 6.
  AddShape(kRed, {0, 0, 150, 100}, 1000, inner);
  AddShape(kGreen, {0, 0, 100, 100}, 2, outer);
  AddShape(kBlue, {0, 0, 50, 100}, 6);
  AddShape(kWhite, kEverywhere, 4);

  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.BoundsOf(kBlue), (Rect{0, 0, 50, 100}));
  EXPECT_EQ(picture.BoundsOf(kGreen), (Rect{50, 0, 50, 100}));
  EXPECT_EQ(picture.BoundsOf(kRed), (Rect{100, 0, 50, 100}));

  inner->Get<SortingGroup>()->SetEnabled(false);
  // Without the inner group the 1000 competes directly in the outer one and beats the green,
  // though the blue still covers the first 50 columns.
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{50, 0, 100, 100}));
}

TEST_F(SortingTest, CamerasDrawTheirLayersInTheirOrder) {
  const Ref<Camera> second = AddPixelCamera({200, 100});
  m_camera->SetLayerMask(1u << 0);
  second->SetLayerMask(1u << 31);
  // The order of 100 does not lift the red over the green, as orders are compared within one
  // camera and the second camera draws later.
  AddShape(kRed, kEverywhere, 100);
  AddShape(kGreen, {0, 0, 50, 100})->GetNode()->SetLayer(31);
  EXPECT_EQ(Picture::OfScreen().Count(kGreen), 50 * 100);
  EXPECT_THAT(Middle(), IsColor(kRed));

  second->SetBackground(kBlue);
  EXPECT_THAT(Middle(), IsColor(kBlue));
  // Now the second camera goes first, and the red covers its background and its green.
  second->SetOrder(-1);
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 200 * 100);
}

// Pairs such as a piece in flight and its glow alternate between two textures. Pairs that lie apart share two calls;
// a shape that overlaps what came before it still covers it.
TEST_F(SortingTest, ShapesApartShareACallWhileOverlapsKeepTheirOrder) {
  const auto glow = SolidSprite(kGreen);
  const auto piece = SolidSprite(kRed);
  constexpr int kPairs = 4;
  // A pair is 30 wide and starts 40 after the one before, so all glows can go into one call and
  // all pieces into the next. Within a pair the piece overlaps its glow by 10 and must come after
  // it.
  for (int pair = 0; pair < kPairs; ++pair) {
    const float left = pair * 40.0f;
    AddShape(kWhite, {left, 0, 20, 100}, 2 * pair)->SetSprite(glow);
    AddShape(kWhite, {left + 10, 0, 20, 100}, 2 * pair + 1)->SetSprite(piece);
  }
  EXPECT_EQ(Renderer::RecordScreen().DrawCalls(), 2);

  // It spans 135 to 145 and the last piece 130 to 150. Joining the call of the other glows would
  // put it below that piece, so it needs a third call.
  AddShape(kWhite, {135, 0, 10, 100}, 100)->SetSprite(glow);
  EXPECT_EQ(Renderer::RecordScreen().DrawCalls(), 3) << "the last glow lies on the last piece";
  const Picture picture = Picture::OfScreen();
  for (int pair = 0; pair < kPairs; ++pair) {
    const int left = pair * 40;
    EXPECT_THAT(picture.At(left + 5, 50), IsColor(kGreen)) << "pair " << pair;
    EXPECT_THAT(picture.At(left + 15, 50), IsColor(pair == kPairs - 1 ? kGreen : kRed)) << "pair " << pair;
    EXPECT_THAT(picture.At(left + 25, 50), IsColor(kRed)) << "pair " << pair;
  }
}

class MaskTest : public RenderTest {
 protected:
  Ref<SpriteMask> AddMask(const Rect& area, Ref<Node> parent = {}) const {
    return AddNode(area, parent)->Add<SpriteMask>(m_white);
  }

  Ref<SpriteRenderer> AddMasked(Color color, int order = 0, Ref<Node> parent = {}) const {
    const Ref<SpriteRenderer> shape = AddShape(color, kEverywhere, order, parent);
    shape->SetMaskInteraction(MaskInteraction::VisibleInside);
    return shape;
  }
};

TEST_F(MaskTest, ShowsInsideOrOutsideTheSumOfTheMasks) {
  AddMasked(kRed);
  AddMasked(kGreen)->SetMaskInteraction(MaskInteraction::VisibleOutside);
  // With no mask at all, inside shows nothing and outside shows everything.
  EXPECT_EQ(Picture::OfScreen().Count(kGreen), 200 * 100);

  AddMask({10, 10, 20, 20});
  AddMask({20, 10, 20, 20});
  AddMask({100, 10, 20, 20})->SetEnabled(false);
  AddShape(kBlue, {190, 90, 10, 10}, 1);
  const Picture picture = Picture::OfScreen();
  // The two masks overlap from 20 to 30, which counts once: 10 to 40 makes 30 columns. The
  // disabled mask adds nothing, and the blue shape ignores masks.
  EXPECT_EQ(picture.BoundsOf(kRed), (Rect{10, 10, 30, 20}));
  EXPECT_EQ(picture.Count(kRed), 30 * 20);
  EXPECT_EQ(picture.Count(kBlue), 10 * 10);
  EXPECT_EQ(picture.Count(kBlack), 0);
}

TEST_F(MaskTest, ReachesOnlyTheOrdersInItsRange) {
  AddMask({0, 0, 10, 10})->SetOrderRange(0, 100);
  const Ref<SpriteRenderer> shape = AddMasked(kRed);
  // The lower end of the range is left out and the upper end belongs to it.
  for (const auto& [order, pixels] : {std::pair{0, 0}, {1, 100}, {100, 100}, {101, 0}}) {
    shape->SetSortingOrder(order);
    EXPECT_EQ(Picture::OfScreen().Count(kRed), pixels) << "order " << order;
  }
  // The shape still has its order of 101 from the last round; the group's 50 is what brings it
  // into the range.
  shape->GetNode()->SetParent(AddGroup(50));
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 100) << "a group counts with its own order";
}

TEST_F(MaskTest, TheCutoffDecidesWhatIsPartOfIt) {
  const Ref<SpriteMask> mask = AddMask(kEverywhere);
  AddMasked(kRed);
  // An alpha equal to the cut-off is inside, as 1 and 1 show, but an alpha of 0 stays outside even
  // with a cut-off of 0.
  const std::tuple<float, float, Color> cases[] = {
      {0.6f, 0.5f, kRed}, {0.4f, 0.5f, kBlack}, {1, 1, kRed}, {0.99f, 1, kBlack}, {0, 0, kBlack}};
  for (const auto& [alpha, cutoff, seen] : cases) {
    mask->SetSprite(SolidSprite(kWhite.WithAlpha(alpha)));
    mask->SetAlphaCutoff(cutoff);
    EXPECT_THAT(Middle(), IsColor(seen)) << "alpha " << alpha << ", cut-off " << cutoff;
  }
}

TEST_F(MaskTest, EachGroupKeepsItsMaskToItselfHoweverManyThereAre) {
  constexpr int kGroups = 20;
  AddMask({0, 90, 200, 10});
  AddMasked(kWhite, -1);
  for (int i = 0; i < kGroups; ++i) {
    const Ref<Node> group = AddGroup(i);
    AddMask({i * 10.0f, 0, 10, 10}, group);
    // Each group gets its own shade of red, so its area can be found in the one picture and a mask
    // that leaked would widen it.
    AddMasked({i / 20.0f, 0, 1, 1}, 0, group);
  }
  // Drawn after all the groups, it shows that the outer mask still holds and that none of the
  // groups' masks were added to it.
  AddMasked(kGreen, kGroups);

  const Picture picture = Picture::OfScreen();
  for (int i = 0; i < kGroups; ++i) {
    EXPECT_EQ(picture.BoundsOf({i / 20.0f, 0, 1, 1}), (Rect{i * 10.0f, 0, 10, 10})) << "group " << i;
  }
  EXPECT_EQ(picture.BoundsOf(kGreen), (Rect{0, 90, 200, 10}));
}

TEST_F(MaskTest, AFullBoardIsAHandfulOfDrawCalls) {
  const auto floor = SolidSprite(kBlue);
  const auto ice = SolidSprite(kGreen);
  AddMask(kEverywhere)->SetOrderRange(0, 100);
  for (int cell = 0; cell < 13 * 9; ++cell) {
    const int row = cell / 13;
    // Cells of 10 stand 11 apart, so neighbours do not overlap and 13 by 9 of them fit on the
    // screen.
    const Rect area{cell % 13 * 11.0f, row * 11.0f, 10, 10};
    AddShape(kWhite, area, 0)->SetSprite(floor);
    AddShape(kWhite, area, 61)->SetSprite(ice);

    const bool is_falling = cell % 5 == 0;
    const Ref<Node> piece = AddGroup(is_falling ? 40 : 41);
    // Rows differ in depth, which must not split the calls, and neither must the additive part on
    // top of each piece.
    piece->SetLocalPosition({0, 0, -row});
    AddShape(kRed, area, 0, piece);
    AddShape(kGreen, area, 1, piece)->SetBlend(Blend::Additive);
    for (const Ref<SpriteRenderer>& part : piece->GetAllBelow<SpriteRenderer>()) {
      part->SetMaskInteraction(is_falling ? MaskInteraction::VisibleInside : MaskInteraction::None);
    }
  }
  // One shape lies off the screen and the next is fully transparent; neither may add a call or a
  // triangle.
  AddShape(kWhite, {500, 0, 10, 10}, 70)->SetSprite(floor);
  AddShape(kClear, kEverywhere, 71);

  const DrawList frame = Renderer::RecordScreen();
  EXPECT_EQ(frame.DrawCalls(), 5) << "floor, mask, falling pieces, resting pieces, ice";
  // Each of the 117 cells has a floor, two parts of a piece and ice, and the mask adds one more
  // quad: 469 quads of two triangles make 938.
  EXPECT_EQ(frame.TriangleCount(), 2 * (4 * 13 * 9 + 1)) << "what cannot be seen is left out";
}

}  // namespace
}  // namespace lh
