/*
 * Builds small scenes, draws them and compares exact rectangles and colours of the picture with
 * numbers worked out by hand. Bitmaps count their rows from the top while the world and the
 * picture count from the bottom, so a patch at the top of a bitmap is expected at a high y. Most
 * scenes hang a sprite or a Sketch on a node, and Picture::OfScreen then draws the state of that
 * moment, so changes made between two pictures show only in the second.
 */
#include "platform/assets/assets.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/render/shock_wave.h"
#include "platform/scene/attributes.h"
#include "render_fixture.h"

namespace lh {
namespace {

constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kGreenPixel{0, 255, 0, 255};

/// Draws whatever a test says.
class Sketch final : public Drawable {
 public:
  explicit Sketch(std::function<void(Painter&)> draw) : m_draw(std::move(draw)) {}
  void Draw(Painter& painter) override { m_draw(painter); }

 private:
  std::function<void(Painter&)> m_draw;
};

class DrawingTest : public RenderTest {
 protected:
  /// In the middle of the screen, at the scale that makes a logical pixel a pixel.
  static Ref<SpriteRenderer> Show(std::shared_ptr<Sprite> sprite) {
    return AddNode({50, 0, 100, 100})->Add<SpriteRenderer>(std::move(sprite));
  }
};

TEST_F(DrawingTest, ASpriteStandsUprightOnItsPivotAtItsLogicalSize) {
  Bitmap page(128, 128, {0, 0, 255, 255});
  page.Paste(Bitmap(80, 40, kGreenPixel), 16, 8);
  page.Paste(Bitmap(20, 20, kRedPixel), 16, 8);
  page.Paste(Bitmap(20, 20), 76, 8);
  // At 200 pixels to a unit, 80 by 40 pixels make 0.4 by 0.2 units, which the node's scale of 100
  // turns into 40 by 20 on the screen. The pivot {0, 0} puts the lower left corner on the node at
  // (100, 50). The blue around the rect must not bleed in.
  const Sprite::Shape shape{.rect = {16, 8, 80, 40}, .pivot = {0, 0}, .pixels_per_unit = 200};
  const auto flag = Show(std::make_shared<Sprite>("flag", Texture::FromPng(page.ToPng()), shape));

  EXPECT_EQ(flag->WorldBounds(), (Rect{100, 50, 40, 20}));
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kGreen), (Rect{100, 50, 40, 20}));
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{100, 60, 10, 10}));
  EXPECT_EQ(Picture::OfScreen().Count(kBlue), 0);

  flag->SetFlipX(true);
  flag->SetFlipY(true);
  // Flipping mirrors about the pivot, not about the sprite's middle: x from 100 to 110 becomes 90
  // to 100, and y from 60 to 70 becomes 30 to 40.
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{90, 30, 10, 10}));
  EXPECT_EQ(flag->AlphaAt({65, 45, 0}), 1);
  EXPECT_EQ(flag->AlphaAt({65, 35, 0}), 0) << "the clear corner";
  EXPECT_EQ(flag->AlphaAt({102, 45, 0}), 0) << "the neighbour in the atlas";
}

TEST_F(DrawingTest, ASlicedSpriteKeepsItsBorderUntilThatNoLongerFits) {
  Bitmap frame(30, 30, kGreenPixel);
  frame.Paste(Bitmap(10, 6, kRedPixel), 0, 0);
  const Sprite::Shape shape{.rect = {0, 0, 30, 30}, .border = {.left = 10, .bottom = 4, .right = 10, .top = 6}};
  const auto panel = Show(std::make_shared<Sprite>("panel", Texture::FromBitmap(frame), shape));

  // The panel becomes 160 by 80 around (100, 50), so its top edge is at 90 and the 6 rows of red
  // start at 84. At a width of 10 the two side borders of 10 no longer fit and shrink to 5 each,
  // while the height still has room for its full borders.
  panel->SetSize(Vec2(1.6f, 0.8f));
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kGreen), (Rect{20, 10, 160, 80}));
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{20, 84, 10, 6}));
  panel->SetSize(Vec2(0.1f, 0.8f));
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{95, 84, 5, 6}));
}

TEST_F(DrawingTest, TextureAlphaAndTintBlendNormallyOrAdd) {
  m_camera->SetBackground(kBlue);
  const auto veil = Show(SolidSprite({1, 1, 0, 0.5f}));
  veil->SetColor(kRed.WithAlpha(0.5f));
  // Texture times tint is red with an alpha of 0.5 * 0.5 = 0.25, which leaves 0.75 of the blue.
  // Added instead, it leaves the blue whole.
  EXPECT_THAT(Middle(), IsColor({0.25f, 0, 0.75f, 1}));
  veil->SetBlend(Blend::Additive);
  EXPECT_THAT(Middle(), IsColor({0.25f, 0, 1, 1}));
}

TEST_F(DrawingTest, AGlowAboveOneBrightensThePicture) {
  // The glow multiplies each channel: 0.2 * 2.5 = 0.5, 0.2 * 1 = 0.2 and 0.2 * 0.5 = 0.1.
  Show(SolidSprite({0.2f, 0.2f, 0.2f, 1}))->SetGlow({2.5f, 1, 0.5f, 1});
  EXPECT_THAT(Middle(), IsColor({0.5f, 0.2f, 0.1f, 1}));
}

TEST_F(DrawingTest, FineDetailIsAveragedWhenDrawnSmall) {
  Bitmap stripes(400, 400, {0, 0, 0, 255});
  // One column in four is red, and 400 texels shrink to 100 pixels. A single sample per pixel
  // would give pure red or pure black; the average is 0.25.
  for (int x = 0; x < stripes.Width(); x += 4) {
    stripes.Paste(Bitmap(1, 400, kRedPixel), x, 0);
  }
  Show(Sprite::FromTexture(Texture::FromPng(stripes.ToPng())))->GetNode()->SetLocalScale({25, 25, 1});
  EXPECT_THAT(Middle(), IsColor({0.25f, 0, 0, 1}));
}

TEST_F(DrawingTest, UpdatesReachATextureThatIsAlreadyUploaded) {
  const auto sheet = SolidSprite(kBlue);
  Show(sheet);
  // This draws the sheet once, so that the updates below meet a texture already in use.
  EXPECT_THAT(Middle(), IsColor(kBlue));

  sheet->GetTexture()->Update(Bitmap(10, 10, kRedPixel), 0, 20);
  // Only 5 by 5 pixels of this patch lie on the sheet of 100 by 100; the rest is cut off.
  sheet->GetTexture()->Update(Bitmap(10, 10, kGreenPixel), 95, 95);
  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.BoundsOf(kRed), (Rect{50, 70, 10, 10}));
  EXPECT_EQ(picture.BoundsOf(kGreen), (Rect{145, 0, 5, 5}));
}

TEST_F(DrawingTest, ClipsNestAndCutThePictureRatherThanSqueezeIt) {
  Bitmap halves(100, 100, kRedPixel);
  halves.Paste(Bitmap(50, 100, kGreenPixel), 50, 0);
  const auto sprite = Sprite::FromTexture(Texture::FromBitmap(halves));
  const Ref<Node> node = Node::Create("Sketch");
  // The second clip is cut by the first, which leaves x from 40 to 80 and y from 20 to 60. After
  // PopClip the first one holds again and trims the blue to x from 120 to 140. The empty clip lets
  // nothing of the white fill through.
  node->Add<Sketch>([&](Painter& painter) {
    painter.PushClip({40, 0, 100, 60});
    painter.PushClip({0, 20, 80, 100});
    painter.DrawSprite(*sprite, {0, 0, 100, 100}, kWhite);
    painter.PopClip();
    painter.Fill({120, 0, 80, 100}, kBlue);
    painter.PushClip({0, 0, 0, 100});
    painter.Fill(kEverywhere, kWhite);
  });
  AddShape(kWhite, {0, 90, 10, 10}, 1);

  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.BoundsOf(kRed), (Rect{40, 20, 10, 40}));
  EXPECT_EQ(picture.BoundsOf(kGreen), (Rect{50, 20, 30, 40}));
  EXPECT_EQ(picture.BoundsOf(kBlue), (Rect{120, 0, 20, 60}));
  EXPECT_EQ(picture.Count(kWhite), 100) << "a clip left open ends with its drawable";

  node->SetLocalPosition({200, 0, 0});
  node->SetLocalScale({-1, 1, 1});
  // Clips go through the node's transform as well: mirrored about x = 100, the red from 40 to 50
  // lands on 150 to 160.
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{150, 20, 10, 40}));
}

TEST_F(DrawingTest, ADrawableThatThrowsDoesNotSpoilTheFrame) {
  Node::Create("Broken")->Add<Sketch>([](Painter&) { throw std::runtime_error("no ink"); });
  AddShape(kRed, kEverywhere, 1);
  EXPECT_THAT(Middle(), IsColor(kRed));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no ink")));
}

TEST_F(DrawingTest, StaysExactFarFromTheOrigin) {
  // A pixel is a thousandth of a unit here: an eighth of the step of a float.
  const Ref<Node> board = Node::Create("Board");
  board->SetLocalPosition({100000, 100000, 0});
  m_camera->GetNode()->SetParent(board);
  // The camera's view is 0.2 by 0.1 units, so this offset puts the board's origin in the lower
  // left corner of the screen, and 0.013 units become pixel 13.
  m_camera->GetNode()->SetLocalPosition({0.1f, 0.05f, -10});
  m_camera->SetSize(0.05f);
  const Ref<Node> piece = AddShape(kRed, {0.013f, 0.021f, 0.006f, 0.002f}, 0, board)->GetNode();

  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{13, 21, 6, 2}));
  EXPECT_LT(glm::distance(m_camera->WorldToScreen(piece->WorldPosition()), Vec3(16, 22, 10)), 1e-3f);
  EXPECT_LT(glm::distance(m_camera->ScreenToWorld(Vec2(16, 22)), piece->WorldPosition()), 1e-6);
}

TEST_F(DrawingTest, ATurnedCameraTurnsTheWorldTheOtherWay) {
  AddShape(kRed, {120, 45, 20, 10});
  // The shape's centre lies 30 to the right of the camera's. A quarter turn of the camera moves it
  // to 30 below, at (100, 20), and swaps its width and height.
  m_camera->GetNode()->SetLocalAngles({0, 0, 90});
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), (Rect{95, 10, 10, 20}));
}

TEST_F(DrawingTest, ACaptureKeepsItsMomentAndNeedsNoGraphicsUntilItIsShown) {
  // An earlier test in the same process may have made a context, so the check is that nothing
  // changes, not that there is none.
  const bool had_context = Display::HasContext();
  const auto floor = AddShape(kRed, {20, 60, 40, 20});
  const auto glass = AddShape(kGreen.WithAlpha(0.5f), {100, 0, 100, 50});
  // The capture has twice the screen's resolution, so the world point (150, 25) is found at (300,
  // 50) in its pixels.
  const auto photo = m_camera->Capture({400, 200});
  floor->GetNode()->Destroy();
  glass->GetNode()->Destroy();
  RunFrames();
  EXPECT_EQ(Display::HasContext(), had_context);

  m_camera->SetBackground(kBlue);
  Show(Sprite::FromTexture(photo))->GetNode()->SetLocalScale({50, 50, 1});
  const Picture screen = Picture::OfScreen();
  EXPECT_EQ(screen.BoundsOf(kRed), (Rect{20, 60, 40, 20}));
  EXPECT_THAT(screen.At(150, 25), IsColor({0, 0.5f, 0.5f, 1}));

  const Picture pixels(photo->Pixels());
  EXPECT_THAT(pixels.At(300, 50), IsColor(kGreen.WithAlpha(0.5f)));
  EXPECT_THAT(pixels.At(0, 0), IsColor(kClear));
}

TEST_F(DrawingTest, AShockWaveBendsARoundRingAndSparesLaterCameras) {
  for (float at = 0; at < 200; at += 4) {
    AddShape(kRed, {at, 0, 2, 100});
    AddShape(kGreen, {0, at, 200, 2});
  }
  const Picture calm = Picture::OfScreen();
  // Around the pixel (60, 40), from 20 to 40 pixels away.
  m_camera->GetNode()->Add<ShockWave>()->ring = {
      .center = {0.3f, 0.45f}, .radius = 0.15f, .thickness = 0.05f, .strength = 0.01f};
  // The grid stays on layer 0 with the bent camera. The blue square lies inside the ring but is
  // drawn by the second camera, so it has to keep its place.
  m_camera->SetLayerMask(1);
  AddPixelCamera({200, 100})->SetLayerMask(2);
  AddShape(kBlue, {82, 38, 4, 4})->GetNode()->SetLayer(1);

  const Picture bent = Picture::OfScreen();
  EXPECT_EQ(bent.BoundsOf(kBlue), (Rect{82, 38, 4, 4}));
  int changed = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (bent.At(x, y) != calm.At(x, y)) {
        ++changed;
        // Adding 0.5 measures from the pixel's centre; 30 give or take 10 is the band from 20 to
        // 40.
        ASSERT_NEAR(glm::distance(Vec2(x, y) + 0.5f, Vec2(60, 40)), 30, 10) << x << ", " << y;
      }
    }
  }
  // The band covers about 3770 pixels, pi * (1600 - 400), so more than half of it has to differ.
  EXPECT_GT(changed, 2000);
}

TEST_F(DrawingTest, TemplatesSetUpSpritesAndCameras) {
  m_white->SetName("plain");
  Assets::Add(m_white);
  const auto shape = Show(nullptr);
  shape->Configure({{"sprite", "plain"}, {"color", "#f00"}, {"size", "0.4 0.2"}, {"mask", "outside"}});
  shape->GetNode()->SetLayer(5);
  // With a size of 100 a pixel is two units, so the shape's 40 by 20 units show as 20 by 10
  // pixels. Layer 5 is in the list and layer 0, where the green is, is not.
  m_camera->Configure({{"size", "100"}, {"layers", "3 5"}, {"background", "#00f"}});
  AddShape(kGreen, kEverywhere);

  const Picture picture = Picture::OfScreen();
  EXPECT_EQ(picture.BoundsOf(kRed), (Rect{90, 45, 20, 10}));
  EXPECT_EQ(picture.Count(kBlue), 200 * 100 - 20 * 10);
  EXPECT_THROW(m_camera->Configure({{"layers", "32"}}), AttributeError);
}

TEST_F(DrawingTest, BadPicturesAreRefusedOrReportedAndNeverCrash) {
  const std::string png = Bitmap(100, 100, kRedPixel).ToPng();
  std::string huge = png;
  // Byte 17 belongs to the big-endian width in the PNG header, so the picture now claims to be
  // more than eight million pixels wide.
  huge[17] = 0x7f;
  for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, 20), huge}) {
    EXPECT_EQ(Texture::FromPng(bytes), nullptr);
  }

  // Half the data still has a whole header, so the damage comes to light in the pixel data and is
  // reported as an error.
  Show(Sprite::FromTexture(Texture::FromPng(png.substr(0, png.size() / 2))));
  EXPECT_THAT(Middle(), IsColor(kBlack));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("damaged")));
  // On Linux, writes to /dev/full fail as on a full disk.
  EXPECT_FALSE(Renderer::CaptureScreen().SavePng("/dev/full"));
}

}  // namespace
}  // namespace lh
