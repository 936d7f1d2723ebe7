/*
 * Story steps that drive the dialog through StoryManager, which holds the dialog itself; the steps
 * keep only the values read from their asset. A spoken line and the closing wait for a callback,
 * while placing the heads finishes at once.
 */
#include "home/story/actions/dialog_actions.h"

#include "home/story/story_asset.h"
#include "home/story/story_manager.h"

namespace lh {

FsmDialog::FsmDialog(const StoryStepValues& values)
    : m_dialogTxt(values.Text("dialogTxt")),
      m_speekPos(values.Enum<RolePos>("speekPos")),
      m_role(values.Enum<Role>("role")),
      m_headName(values.Text("headName")) {}

void FsmDialog::OnEnter() {
  StoryManager& story = Story();
  // The dialog is requested before anything is put in it, and the name is refreshed only after
  // head and text are set.
  story.CreateDialog();
  story.SetHead(m_speekPos, m_role, m_headName);
  story.SetDialog(m_speekPos, m_dialogTxt, m_role, m_headName);
  story.RefreshName();
  story.SetOnContinue(FinishAction());
}

FsmDialogList::FsmDialogList(const StoryStepValues& values)
    : m_heads{{values.Enum<Role>("roleL1"), values.Text("headL1Name")},
              {values.Enum<Role>("roleL2"), values.Text("headL2Name")},
              {values.Enum<Role>("roleR1"), values.Text("headR1Name")},
              {values.Enum<Role>("roleR2"), values.Text("headR2Name")}} {}

void FsmDialogList::OnEnter() {
  StoryManager& story = Story();
  story.CreateDialog();
  // The indices follow the constructor's order: L1, L2, R1, R2; change both together.
  story.SetHeadL1(m_heads[0].role, m_heads[0].name);
  story.SetHeadL2(m_heads[1].role, m_heads[1].name);
  story.SetHeadR1(m_heads[2].role, m_heads[2].name);
  story.SetHeadR2(m_heads[3].role, m_heads[3].name);
  Finish();
}

void FsmDialogClose::OnEnter() {
  // Waiting first: a dialog may be gone within the call that closes it.
  Story().SetOnDialogClose(FinishAction());
  Story().CloseDialog();
}

}  // namespace lh
