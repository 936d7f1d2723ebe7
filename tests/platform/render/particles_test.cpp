/*
 * Runs particle effects for a set time and checks how many particles there are, where they are
 * drawn and when an effect counts as over. Make builds an emitter from attributes, the Run calls
 * move time on, and Drawing records the camera's view as vertices, so positions and colours are
 * read without a rendered picture.
 */
#include "platform/render/particles.h"

#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "support/engine_test.h"

namespace lh {
namespace {

class ParticlesTest : public EngineTest {
 protected:
  static constexpr int kPictureSide = 1000;

  ParticlesTest() {
    Assets::Add(Sprite::FromTexture(Texture::White(), "dot"));
    m_camera->SetSize(kPictureSide / 2);
  }

  static Ref<Particles> Make(Attributes attributes, Ref<Node> parent = {}) {
    const Ref<Node> node = Node::Create("Emitter", parent);
    // The node is inactive while it is set up, so an effect that plays by itself starts with all
    // its attributes in place.
    node->SetActive(false);
    const Ref<Particles> particles = node->Add<Particles>();
    attributes.Set("sprite", "dot");
    particles->Configure(attributes);
    node->SetActive(true);
    return particles;
  }

  DrawList Drawing() const { return Renderer::Record(*m_camera, IVec2(kPictureSide)); }

  /// The part of the world that is drawn on.
  Rect DrawnArea() const {
    // The start values are the wrong way round so that the first vertex replaces both. Vertices
    // are in pixels with the world's origin at (500, 500), hence the shift at the end; something
    // must have been drawn for the result to mean anything.
    Vec2 min(kPictureSide);
    Vec2 max(0);
    for (const DrawList::Vertex& vertex : Drawing().vertices) {
      min = glm::min(min, vertex.position);
      max = glm::max(max, vertex.position);
    }
    return Rect::FromCorners(min - Vec2(kPictureSide / 2), max - Vec2(kPictureSide / 2));
  }

  Ref<Camera> m_camera = Node::Create("Camera")->Add<Camera>();
};

TEST_F(ParticlesTest, AnEffectIsAliveUntilTheLastParticleBelowItHasDied) {
  const Ref<Particles> root = Make({{"duration", "0.1"}, {"autoplay", "false"}});
  const Ref<Particles> child =
      Make({{"count", "5"}, {"delay", "0.5"}, {"duration", "0"}, {"autoplay", "false"}}, root->GetNode());
  EXPECT_FALSE(root->IsAlive());

  // The child's five particles are born after 0.5 seconds, are still there at 1.4 and gone by 1.6.
  // Until then they keep the root alive, though it has stopped playing itself. The second round
  // shows that Play starts the whole tree again.
  for (int round = 0; round < 2; ++round) {
    root->Play();
    RunSeconds(0.4f);
    EXPECT_EQ(child->Count(), 0);
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_TRUE(root->IsAlive());
    RunSeconds(1);
    EXPECT_EQ(child->Count(), 5);
    RunSeconds(0.2f);
    EXPECT_FALSE(root->IsAlive());
  }
}

TEST_F(ParticlesTest, ALoopGoesOnUntilItIsStoppedOrHidden) {
  const Ref<Particles> loop =
      Make({{"loop", "true"}, {"duration", "0.5"}, {"count", "100"}, {"rate", "10"}, {"life", "2"}});
  RunFrames();
  loop->Play();
  RunSeconds(1.25f);
  // Bursts of 100 at 0, 0.5 and 1 second, plus 12 whole particles from 1.25 * 10, none of them yet
  // 2 seconds old.
  EXPECT_EQ(loop->Count(), 312);

  loop->Stop();
  RunSeconds(0.5f);
  EXPECT_EQ(loop->Count(), 312);
  EXPECT_TRUE(loop->IsPlaying());
  loop->Clear();
  EXPECT_FALSE(loop->IsPlaying());

  loop->Play();
  RunFrames();
  loop->GetNode()->SetActive(false);
  EXPECT_FALSE(loop->IsPlaying());
  loop->GetNode()->SetActive(true);
  RunFrames();
  EXPECT_EQ(loop->Count(), 100) << "a pooled effect starts afresh";
}

TEST_F(ParticlesTest, TheGameMaySetTheShapeAndTheTimes) {
  const Ref<Particles> particles = Make({{"rate", "300"}, {"size", "2"}, {"life", "0.1"}});
  particles->SetShape(ParticleShape::Rectangle, {400, 100});
  particles->SetDuration(2);
  particles->SetLifetime(2);
  RunSeconds(1.9f);
  EXPECT_NEAR(DrawnArea().width, 400, 10);
  EXPECT_NEAR(DrawnArea().height, 100, 5);
  // At 3.9 seconds the last particles, born near 2 and living for 2, are still there; at 4.1 they
  // are gone.
  RunSeconds(2);
  EXPECT_TRUE(particles->IsAlive());
  RunSeconds(0.2f);
  EXPECT_FALSE(particles->IsAlive());
}

TEST_F(ParticlesTest, AParticleFliesFallsGrowsAndFades) {
  Make({{"count", "1"},
        {"life", "2"},
        {"speed", "100"},
        {"direction", "0"},
        {"gravity", "200"},
        {"size", "20"},
        {"grow", "1 3"},
        {"color", "#ff0000"},
        {"alpha", "1 0"},
        {"blend", "additive"}});
  RunFrames(61);
  // One second of its two has passed: 100 to the right, and 200 / 2 = 100 down. Halfway through,
  // it has grown to twice its size and its alpha is 0.5, which is already multiplied into the red;
  // additive vertices carry an alpha of 0.
  EXPECT_LT(glm::distance(DrawnArea().Center(), Vec2(100, -100)), 0.1f);
  EXPECT_NEAR(DrawnArea().width, 40, 0.1f);
  const Pixel color = Drawing().vertices.at(0).color;
  EXPECT_NEAR(color.r, 128, 1);
  EXPECT_EQ(color.g + color.b + color.a, 0);
}

TEST_F(ParticlesTest, ATrailStaysAlongTheWayAndOtherParticlesComeAlong) {
  for (const bool trailing : {true, false}) {
    const Ref<Node> node = Make({{"rate", "600"}, {"size", "2"}, {"trailing", trailing ? "true" : "false"}})->GetNode();
    RunFrames();
    node->SetLocalPosition({300, 0, 0});
    RunFrames();
    EXPECT_NEAR(DrawnArea().width, trailing ? 300 : 2, 32);
    // 650 is the pixel halfway along the move from 500 to 800, where only a trail leaves
    // particles.
    EXPECT_EQ(std::ranges::any_of(Drawing().vertices,
                                  [](const auto& vertex) { return std::abs(vertex.position.x - 650) < 30; }),
              trailing);
    node->DestroyNow();
  }
}

}  // namespace
}  // namespace lh
