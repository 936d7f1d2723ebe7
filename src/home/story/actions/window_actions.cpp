/*
 * Story steps that show or take away the background, the photo and the darkening. Each hands
 * FinishAction to the window it drives, so the story moves on when that window reports back; with
 * nothing up to hide, the hiding steps finish at once.
 */
#include "home/story/actions/window_actions.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "home/story/story_asset.h"
#include "home/story/story_manager.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"

namespace lh {

// A position that does not parse becomes the first-constructed value of DialogBGPos, through Enum.
FsmShowBG::FsmShowBG(const StoryStepValues& values)
    : m_pos(values.Enum<DialogBGPos>("pos")), m_background(values.Text("background")) {}

void FsmShowBG::OnEnter() {
  StoryManager& story = Story();
  // Comes first, because SetBackground and ShowBackground do nothing without a window. A
  // background that is already there is kept and gets the new picture.
  story.CreateBackground();
  story.SetBackground(m_pos, m_background);
  story.ShowBackground(FinishAction());
}

void FsmHideBG::OnEnter() {
  Story().HideBackground(FinishAction());
}

FsmShowPhoto::FsmShowPhoto(const StoryStepValues& values) : m_photo(values.Text("photo")) {}

void FsmShowPhoto::OnEnter() {
  CurrentState().UI.Get<UIStoryPhoto>()->ShowPhoto(m_photo, FinishAction());
}

void FsmHidePhoto::OnEnter() {
  // Without an active photo there is no hiding to wait for, so the step ends here.
  if (!CurrentState().UI.IsActive<UIStoryPhoto>()) {
    Finish();
    return;
  }
  const Action finish = FinishAction();
  // Captures a copy of the finish action rather than this step, and asks for the current state
  // again when the hiding is over.
  CurrentState().UI.Hide<UIStoryPhoto>([finish] {
    finish();
    App::Instance->CurentState()->UI.Destory<UIStoryPhoto>();
  });
}

FsmWaitingStart::FsmWaitingStart(const StoryStepValues& values)
    : m_duration(values.Number("duration")), m_content(values.Text("content")) {}

void FsmWaitingStart::OnEnter() {
  CurrentState().UI.Get<UIStoryWaiting>()->StartWaitWithContent(m_content, m_duration, FinishAction());
}

FsmWaitingTime::FsmWaitingTime(const StoryStepValues& values) : m_duration(values.Number("duration")) {}

void FsmWaitingTime::OnEnter() {
  CurrentState().UI.Get<UIStoryWaiting>()->StartWaitWithDuration(m_duration, FinishAction());
}

void FsmWaitingEnd::OnEnter() {
  // Nothing to wait for when the darkening is not up.
  if (!CurrentState().UI.IsActive<UIStoryWaiting>()) {
    Finish();
    return;
  }
  CurrentState().UI.Hide<UIStoryWaiting>(FinishAction());
}

}  // namespace lh
