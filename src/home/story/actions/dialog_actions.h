#pragma once

#include <string>

#include "home/story/actions/story_actions.h"
#include "home/story/story_types.h"

namespace lh {

/// A line of the dialog; it waits for the player to go on past it.
class FsmDialog final : public StoryAction {
 public:
  explicit FsmDialog(const StoryStepValues& values);
  void OnEnter() override;

 private:
  std::string m_dialogTxt;
  RolePos m_speekPos;
  Role m_role;
  std::string m_headName;
};

/// Who stands in the dialog's four places; a place given no one keeps whom it shows.
class FsmDialogList final : public StoryAction {
 public:
  explicit FsmDialogList(const StoryStepValues& values);
  void OnEnter() override;

 private:
  struct Head {
    Role role;
    std::string name;
  };

  Head m_heads[4];
};

/// Closes the dialog, and waits until it has gone.
class FsmDialogClose final : public StoryAction {
 public:
  explicit FsmDialogClose(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

}  // namespace lh
