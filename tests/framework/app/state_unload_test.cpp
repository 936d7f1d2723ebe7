/*
 * Checks what goes when a state is left and what stays: windows, running animations, flying images
 * and effects. The fixture boots the whole framework and puts its own window table in place, so
 * that a bare layout can play real show and hide animations. Each test sets things going in the
 * first state, enters NextState, which makes TestState::OnUnLoad dispose of the old state's UI,
 * and then looks for remains.
 */
#include "framework/framework_test.h"
#include "framework/ui/ui_window_animation.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/opacity_group.h"
#include "resources/agile/agile_db.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"

namespace lh {
namespace {

// Links the id Card to its two animations; MakeLayout gives this id to every window it builds.
constexpr const char* kSchemas =
    R"({"values": [{"objectId": "Card", "Show": "window_pop_show", "Hide": "window_pop_hide"}]})";

class UIOwnCard final : public UIWindow {};
class UISharedCard final : public UIWindow {};

struct NextState final : TestState {
  NextState() : TestState({"effect/effects"}) {}
};

class StateUnloadTest : public FrameworkTest {
 protected:
  StateUnloadTest() {
    // Must come first: the loader below reads all tables but one from bundles that Boot has
    // loaded.
    Boot();
    AgileDBRuntime::Unload();
    AgileDBRuntime::LoadFrom([](std::string_view table) -> std::string {
      return table == "WindowSchema" ? kSchemas : GameBundleManager::GetTextAsset(table)->Text();
    });
  }

  template <class T>
  static Ref<Node> MakeLayout() {
    // Named after the window type, which is how the tests find the window in the scene.
    const Ref<Node> layout = Node::Create(TypeName<T>());
    layout->Add<Box>();
    layout->Add<OpacityGroup>();
    const Ref<UIWindowAnimation> animation = layout->Add<UIWindowAnimation>();
    animation->id = "Card";
    animation->layerType = UIWindowAnimation::LayerType::PopUp;
    return layout;
  }
};

TEST_F(StateUnloadTest, AStateTakesOnlyItsOwnWindowsWithIt) {
  // Made through the manager and not through the UI of the state, so the state can show it without
  // owning it, and it outlives the change.
  const Ref<UIWindow> shared = UIWindowManager::Instance->Create<UISharedCard>(MakeLayout<UISharedCard>());
  CurrentState().UI.Create<UIOwnCard>(MakeLayout<UIOwnCard>());
  CurrentState().UI.Show<UIOwnCard>();
  CurrentState().UI.Show<UISharedCard>();
  RunSeconds(1);
  EXPECT_TRUE(CurrentState().UI.IsActive<UIOwnCard>());

  Enter(std::make_shared<NextState>());
  EXPECT_FALSE(Scene::Find("UIOwnCard"));
  EXPECT_FALSE(UIWindowManager::Instance->HasLoad<UIOwnCard>());
  EXPECT_EQ(shared->State, UIWindowState::Show);
}

TEST_F(StateUnloadTest, LeavingInMidAnimationEndsEverythingSilently) {
  int callbacks = 0;
  const Action count = [&callbacks] { ++callbacks; };
  CurrentState().UI.Create<UIOwnCard>(MakeLayout<UIOwnCard>());
  const Ref<UIWindow> window = CurrentState().UI.Pop<UIOwnCard>(count);
  Mode1Agile& flight = AgileManager::Mode1("common_fly").Image("kit_coin");
  flight.MoveFromTo({0, 0, 0}, {400, 200, 0}).OnAllComplete(count).Play();
  // Taken while the flight is running; the reference turns false once the node is destroyed.
  const Ref<Node> coin = flight.GetTrans();
  const auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>("kit_effect_burst");
  effect->Play();
  // Too short for anything to finish. The two assertions make sure that the state is really left
  // in mid-animation.
  RunFrames(5);
  ASSERT_EQ(window->State, UIWindowState::Showing);
  ASSERT_TRUE(coin->IsActive());

  Enter(std::make_shared<NextState>());
  // Long enough for a surviving animation to end and call back, which would raise the count.
  RunSeconds(2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(coin);
  EXPECT_FALSE(Scene::Find("UIOwnCard"));
  EXPECT_TRUE(EffectManager::Instance->CurrentEffects().empty());

  // The dead window is still the current pop-up, and the next state may close it; and animations go on working.
  CurrentState().UI.ClosePop();
  EXPECT_FALSE(CurrentState().UI.CurrentPop());
  // The same flight under the new state calls back once. A count of exactly 1 also shows that none
  // of the old callbacks came late.
  AgileManager::Mode1("common_fly").Image("kit_coin").MoveFromTo({0, 0, 0}, {9, 9, 0}).OnAllComplete(count).Play();
  RunSeconds(2);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace lh
