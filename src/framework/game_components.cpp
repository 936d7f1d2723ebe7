/*
 * Passes the component classes of the engine, then those of the game, to `ComponentTypes`, so that
 * templates can use them. The work is a plain run of template calls with the classes as arguments;
 * there is no table to fill and no result to check. A new component needs its header included
 * above and its name in one of the lists. Leaving it out still compiles, so the omission shows
 * only at run time.
 */
#include "framework/game_components.h"

#include "cloud/rest/cloud_config.h"
#include "events/stage_race/ui_stage_race.h"
#include "events/stage_race/ui_stage_race_board_cell.h"
#include "framework/audio/audio_controller.h"
#include "framework/localization/ui_localization.h"
#include "framework/ui/image_components.h"
#include "framework/ui/ui_window_animation.h"
#include "framework/util/animation_speed.h"
#include "framework/util/frame_update.h"
#include "home/map/camera_focus_curve.h"
#include "home/room/chapter_event.h"
#include "home/story/story_dialog_components.h"
#include "home/story/text_mesh_writer_effect.h"
#include "home_ui/hud_menu_controller.h"
#include "level/framed_sprite.h"
#include "level_ui/number_drawer.h"
#include "platform/engine.h"
#include "platform/scene/component_types.h"
#include "resources/agile/ui_agile_object.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhall_loader.h"
#include "shell/hide_on_ios.h"
#include "shell/windows/screen_fitting.h"

namespace lh {

void RegisterGameComponents() {
  Engine::RegisterComponents();
  ComponentTypes::Register<AudioController, FrameUpdate, NumberDrawer>();
  // No include above bears the name of an `Adaptation` class, and `UILayerCheck` and
  // `CloudInitializing` have none either: they arrive through headers named for something else.
  // Check for them before dropping an include that looks unused.
  ComponentTypes::Register<AdaptationCamera, AdaptationCanvas, AdaptationFringe, AdaptationScale, AdaptationSpriteBG>();
  ComponentTypes::Register<UIAgileObject, UIWindowAnimation, UILayerCheck, AnimationSpeed>();
  ComponentTypes::Register<UILocalization, ImageLocalization, ImageForCollider, RawImageColor>();
  ComponentTypes::Register<DebugSwitch, HideOnIOS, LumenhallLoader>();
  ComponentTypes::Register<FramedSprite>();
  ComponentTypes::Register<HUDMenuController>();
  ComponentTypes::Register<CloudInitializing>();
  ComponentTypes::Register<CameraFocusCurve>();
  ComponentTypes::Register<ChapterEvent>();
  ComponentTypes::Register<UIStageRaceBoardCell, UIStageRaceCell>();
  ComponentTypes::Register<TextMeshWriterEffect, StoryDialogAnimationAction, UIStoryDialogCloseMachine>();
}

}  // namespace lh
