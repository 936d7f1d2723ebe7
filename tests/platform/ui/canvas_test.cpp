/*
 * Checks what a canvas draws and which graphic a touch finds, mostly side by side, since both must
 * agree on order, clipping and visibility. Pictures of the screen are searched for plain colours,
 * and touches are looked up at half the screen's height. Unless a test changes it, the screen is
 * 200 by 100 pixels with the origin at the lower left, so expected rectangles can be worked out
 * from the attributes.
 */
#include "canvas_fixture.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/screen.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"

namespace lh {
namespace {

class CanvasTest : public CanvasFixture {
 protected:
  static Pixel Middle() { return Picture::OfScreen().At(100, 50); }
  static Ref<Graphic> Hit(float x = 100) { return Canvas::GraphicAt({x, 50}); }

  /// Adds "framed": 40 by 20, blue with a red rim of 5 that is its border.
  static void AddFramedSprite() {
    Bitmap bitmap(40, 20, {255, 0, 0, 255});
    bitmap.Paste(Bitmap(30, 10, {0, 0, 255, 255}), 5, 5);
    // The border is 6 wide, one pixel more than the red rim, so it also carries a pixel of blue
    // along its inner side.
    const Sprite::Shape shape{.rect = {0, 0, 40, 20}, .border = {6, 6, 6, 6}};
    Assets::Add(std::make_shared<Sprite>("framed", Texture::FromBitmap(bitmap), shape));
  }
};

TEST_F(CanvasTest, ScalesToTheScreenAndCoversItsCamera) {
  const Ref<Box> box = m_canvas->GetNode()->Get<Box>();
  m_canvas->SetReferenceSize({1920, 1080});
  Screen::SetSize({1200, 540});
  // The heights give a scale of 540 / 1080 = 0.5, and 1200 / 0.5 = 2400. Matching the width
  // instead gives 1200 / 1920 = 0.625, and 540 / 0.625 = 864.
  EXPECT_EQ(box->Size(), Vec2(2400, 1080));
  m_canvas->MatchWidthOrHeight(0);
  EXPECT_EQ(box->Size(), Vec2(1920, 864));
  m_canvas->Expand();
  Screen::SetSize({960, 720});
  // Expanding takes the smaller of the scales 0.5 and 0.667, so the canvas is never smaller than
  // its reference size: 720 / 0.5 = 1440.
  EXPECT_EQ(box->Size(), Vec2(1920, 1440));

  Add<Image>({{"anchor", "top-right"}, {"size", "100 60"}, {"color", "#f00"}});
  // Neither the camera's place nor its size may show in the picture: at a scale of 0.5 the image
  // stays 50 by 30 pixels in the top right corner.
  m_camera->GetNode()->SetWorldPosition({100000, 100000, -10});
  m_camera->SetSize(5);
  RunFrames();
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{910, 690, 50, 30}));
}

TEST_F(CanvasTest, SortsAmongSpritesAndANestedCanvasMayOverrideTheOrder) {
  const Ref<SpriteRenderer> sprite = Node::Create("Sprite")->Add<SpriteRenderer>(SolidSprite(kGreen));
  sprite->GetNode()->SetLocalScale(Vec3(1000));
  const Ref<Canvas> nested = Add<Canvas>({});
  const Ref<Image> first = Add<Image>({{"color", "#f00"}}, nested);
  const Ref<Image> second = Add<Image>({{"color", "#00f"}});
  // Without the override this order has no effect: the nested canvas is drawn in its place among
  // its siblings, so the later blue image covers the red one.
  nested->SetSortingOrder(9);

  sprite->SetSortingOrder(-1);
  EXPECT_THAT(Middle(), IsColor(kBlue));
  EXPECT_THAT(m_canvas->Graphics(), testing::ElementsAre(first, second));
  EXPECT_EQ(Hit(), second.As<Graphic>());
  sprite->SetSortingOrder(5);
  EXPECT_THAT(Middle(), IsColor(kGreen));

  nested->SetOverridesSorting(true);
  EXPECT_THAT(Middle(), IsColor(kRed));
  EXPECT_EQ(Hit(), first.As<Graphic>());
  // Disabling the outer canvas also takes away the nested one, though that sorts for itself.
  m_canvas->SetEnabled(false);
  EXPECT_THAT(Middle(), IsColor(kGreen));
  EXPECT_FALSE(Hit());
}

TEST_F(CanvasTest, AWorldCanvasIsDrawnAndHitThroughTheCamerasOfItsLayer) {
  const Ref<Canvas> sign = Node::Create("Sign")->Add<Canvas>();
  sign->GetNode()->SetLocalPosition({30, 50, 0});
  const Ref<Image> image = Add<Image>({{"size", "20"}, {"color", "#f00"}}, sign);
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{20, 40, 20, 20}));
  EXPECT_EQ(Hit(30), image.As<Graphic>());
  // The mask leaves out the bit of the sign's layer, so this camera neither draws the sign nor
  // lets touches reach it.
  m_camera->SetLayerMask(0b10);
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 0);
  EXPECT_FALSE(Hit(30));
}

TEST_F(CanvasTest, TouchesFollowTheOrderThatTheLastFrameLeftAndFindACanvasThatStartsMeanwhile) {
  // The image has no attributes and so fills the canvas, which makes the sorting order alone
  // decide the hit.
  const auto canvas_with_image = [this](int order) {
    const Ref<Canvas> canvas = Add<Canvas>({});
    canvas->SetOverridesSorting(true);
    canvas->SetSortingOrder(order);
    return std::pair(canvas, Add<Image>({}, canvas));
  };
  const auto [low, under] = canvas_with_image(1);
  const auto [high, over] = canvas_with_image(2);
  EXPECT_EQ(Hit(), over.As<Graphic>());

  // The player still sees the order of the last frame.
  low->SetSortingOrder(3);
  EXPECT_EQ(Hit(), over.As<Graphic>());
  RunFrames();
  EXPECT_EQ(Hit(), under.As<Graphic>());

  // No frame runs between adding this canvas and the touch, yet it must be found.
  const auto [top, opened] = canvas_with_image(5);
  EXPECT_EQ(Hit(), opened.As<Graphic>());
  top->GetNode()->SetActive(false);
  EXPECT_EQ(Hit(), under.As<Graphic>());
}

TEST_F(CanvasTest, NestedClipsCutPicturesAndTouchesButNotLaterSiblings) {
  const Ref<ClipRect> outer = Add<ClipRect>({{"size", "100 20"}});
  const Ref<ClipRect> inner = Add<ClipRect>({{"size", "100 80"}, {"at", "40 0"}}, outer);
  Add<Image>({{"size", "500"}, {"color", "#f00"}}, inner);
  Add<Image>({{"anchor", "bottom-left"}, {"size", "10"}, {"color", "#00f"}});

  const Picture picture = Picture::OfScreen();
  // Outer spans 50 to 150 across and 40 to 60 upwards, inner 90 to 190 and 10 to 90. What they
  // share is 90 to 150 by 40 to 60. Below, 85 lies only in outer and 155 only in inner.
  EXPECT_EQ(picture.BoundsOf(kRed), (Rect{90, 40, 60, 20}));
  EXPECT_EQ(picture.Count(kBlue), 100);
  EXPECT_TRUE(Hit(95));
  EXPECT_FALSE(Hit(85));
  EXPECT_FALSE(Hit(155));
}

TEST_F(CanvasTest, GroupsTintAndGreyChangeTheLookOfTheirOwnGraphicsOnly) {
  const Ref<OpacityGroup> outer = Add<OpacityGroup>({{"opacity", "0.5"}});
  const Ref<Image> image = Add<Image>({}, Add<OpacityGroup>({{"opacity", "0.5"}}, outer));
  Add<Image>({{"anchor", "left"}, {"size", "10"}, {"color", "#00f"}});
  image->SetTint(kGreen);
  // Nested opacities multiply: 0.5 * 0.5 leaves a quarter of the green over black.
  EXPECT_THAT(Middle(), IsColor({0, 0.25f, 0, 1}));
  outer->SetEnabled(false);
  image->SetGreyed(true);
  // Only the inner group's 0.5 is left, and grey takes green at its luma weight: 0.587 * 0.5 is
  // about 0.293.
  EXPECT_THAT(Middle(), IsColor({0.293f, 0.293f, 0.293f, 1}));
  EXPECT_EQ(Picture::OfScreen().Count(kBlue), 100);
}

TEST_F(CanvasTest, TouchesPassWhatDoesNotTakeThem) {
  struct RightHalf : Image {
    // The point is measured from the middle of the box here, so a positive x is the right half.
    bool HitTest(Vec2 point) const override { return point.x > 0; }
  };
  const Ref<Graphic> clear = Add<Image>({{"color", "#00000000"}});
  const Ref<Graphic> half = Add<RightHalf>({});
  Add<Image>({{"hit", "false"}});
  Add<Image>({}, Add<OpacityGroup>({{"blocksHits", "false"}}));
  Add<Image>({})->GetNode()->SetActive(false);
  // The three images added last lie on top but must all be passed over. A fully transparent image
  // still takes touches.
  EXPECT_EQ(Hit(150), half);
  EXPECT_EQ(Hit(50), clear);
}

TEST_F(CanvasTest, AFillUncoversItsShareOfTheImage) {
  const std::pair<const char*, Rect> cases[] = {
      {"from-left", {60, 10, 20, 80}}, {"from-right", {120, 10, 20, 80}}, {"from-bottom", {60, 10, 80, 20}},
      {"from-top", {60, 70, 80, 20}},  {"clockwise", {100, 50, 40, 40}},  {"anticlockwise", {60, 50, 40, 40}},
  };
  for (const auto& [fill, expected] : cases) {
    SCOPED_TRACE(fill);
    const Ref<Image> image = Add<Image>({{"size", "80"}, {"color", "#f00"}, {"fill", fill}, {"amount", "0.25"}});
    EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), expected);
    // A quarter of 80 by 80 is 1600 pixels, whichever way it is uncovered.
    EXPECT_EQ(Picture::OfScreen().Count(kRed), 1600);
    // An amount that is not a number shows nothing. The images of earlier rounds stay on the
    // canvas, so the next count depends on this one being blank.
    image->SetFillAmount(NAN);
    EXPECT_EQ(Picture::OfScreen().Count(kRed), 0);
  }
}

TEST_F(CanvasTest, ASpriteKeepsItsSizeItsBorderOrItsAspect) {
  AddFramedSprite();
  const Ref<Image> image = Add<Image>({{"sprite", "framed"}});
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{80, 40, 40, 20}));

  image->GetBox()->SetSize({80, 80});
  // Stretched to 80 by 80, the border keeps its own thickness: the red rim is still 5, leaving 70
  // by 70 of blue.
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kBlue), (Rect{65, 15, 70, 70}));
  image->SetFit(Image::Fit::Contain);
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{60, 30, 80, 40}));
  image->SetFit(Image::Fit::Cover);
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{60, 10, 80, 80}));
  // Covering scales the sprite by 4 to 160 by 80 and shows only its columns 10 to 30, so the red
  // rims at the left and right are cut off.
  EXPECT_THAT(Picture::OfScreen().At(61, 50), IsColor(kBlue));
}

}  // namespace
}  // namespace lh
