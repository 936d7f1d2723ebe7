/*
 * Runs the platform layer one frame at a time, and takes it down at the end. A frame moves the
 * clocks on, hands over news and input, runs the game and its animation, and then settles the
 * scene for drawing. The steps share static facilities and not arguments, so their order is what
 * connects them: each reads what earlier ones left behind. Shutdown uses the same settling step
 * once more, on the emptied scene.
 */
#include "platform/engine.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/wall_clock.h"
#include "platform/input/gestures.h"
#include "platform/input/input.h"
#include "platform/net/http.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_order.h"
#include "platform/render/levels_filter.h"
#include "platform/render/paper_filter.h"
#include "platform/render/particles.h"
#include "platform/render/shock_wave.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/world_text.h"
#include "platform/scene/background_work.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/component_types.h"
#include "platform/scene/loop.h"
#include "platform/scene/polygon_collider.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/services/service.h"
#include "platform/services/stand_in_card.h"
#include "platform/store/prefs.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/carousel.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/effect_graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/pointers.h"
#include "platform/ui/recycling_grid.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lh {
namespace {

/// Hands the game what has happened since the last frame.
void DeliverNews() {
  Display::UpdateScreenSize();
  Loop::BeginFrame();
  Http::Update();
  BackgroundWork::Update();
  // Has to come before the three steps below, which work on this frame's input; what was fed until
  // now only becomes visible here.
  Input::BeginFrame();
  StandInCard::TakeBackKey();                  // a card in front of the game answers it, and the game never hears of it
  Gestures::Update(&Pointers::IsOverControl);  // first, while the interface is as the player saw it
  Pointers::Update();
}

// Late updates follow routines, tweens and clips, so a component that overrides one sees what
// those have changed in this frame. Tweens and clips go by the scaled time, audio by the unscaled.
void Simulate() {
  FrameDrawingOrder::Forget();
  Scene::Update();
  Routines::Update();
  Tween::UpdateAll(Time::Delta());
  ClipPlayer::UpdateAll(Time::Delta());
  Scene::LateUpdate();
  Audio::Update(Time::UnscaledDelta());
}

template <class T>
void ReportTextFaults() {
  for (const Ref<T>& text : Scene::Each<T>()) {
    text->ReportFaults(*text->GetNode());
  }
}

/// Leaves the scene ready to be drawn, and the frame's writes saved.
void Settle() {
  // Destruction is completed first, so that fitting and arranging deal only with what remains.
  // Canvases are fitted before the layout that is arranged in them, and texts report their faults
  // after both.
  Scene::FinishDestruction();
  Canvas::FitAll();
  Layout::ArrangeAll();
  ReportTextFaults<Text>();
  ReportTextFaults<WorldText>();
  Prefs::Commit();
  // Anything that sorted the scene while the frame ran saw it unfinished.
  FrameDrawingOrder::Forget();
}

}  // namespace

// Each component type has to be named in one of these lists to be registered here, so a new one
// needs a line as well as its header.
void Engine::RegisterComponents() {
  ComponentTypes::Register<Box, Canvas, ClipRect, EffectGraphic, Image, OpacityGroup, Text, WorldText>();
  ComponentTypes::Register<Button, Carousel, Dropdown, InputField, PointerTrigger, RecyclingGrid, RecyclingList,
                           ScrollView, Slider, Toggle>();
  ComponentTypes::Register<Column, FitText, Grid, IgnoreLayout, Row>();
  ComponentTypes::Register<Animator, ClipPlayer>();
  ComponentTypes::Register<Camera, PolygonCollider, Particles, ShockWave, SortingGroup, SpriteMask, SpriteRenderer>();
  ComponentTypes::Register<BoxCollider, LevelsFilter, PaperFilter>();
}

// The clocks go first, because the later steps ask `Time` for the length of this frame instead of
// being handed it.
void Engine::RunFrame(double seconds) {
  Time::Advance(seconds);
  WallClock::Tick(seconds);
  DeliverNews();
  Simulate();
  Settle();
}

// Quit handlers run while scene, services and preferences still exist, and are dropped right
// after. Clearing the scene comes before `Settle`, which finishes the destruction and commits what
// the handlers wrote; only then may the services go and the preferences close.
void Engine::Shutdown() {
  Loop::Quit();
  Loop::OnQuit().RaiseGuarded();
  Loop::OnQuit().Clear();
  Http::Clear();
  BackgroundWork::Clear();
  Tween::KillAll();
  Audio::CloseDevice();
  Routines::Clear();
  Scene::Clear();
  Settle();
  Services::Clear();
  Prefs::Close();
}

}  // namespace lh
