// The team's button on the home's panel, in every edition a member's one road back to the team: its picture says
// whether the teams can be reached, and its dot counts the messages that wait.

#include <string>

#include "home_ui/home_toast.h"
#include "home_ui/hud_button_kit.h"
#include "platform/core/text.h"
#include "platform/ui/image.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "teams/team_manager.h"
#include "teams/windows/ui_team_dialog.h"
#include "teams/windows/ui_team_list.h"

namespace lh {
namespace {

using namespace hud;

// FindTeam fills these four and RefreshTeam uses them unchecked, so the find step must run before
// the first refresh.
Ref<Button> button;
Ref<Image> icon;
Ref<Node> messageDot;
Ref<Text> messageCount;

// A blank team id leads to the list, and an id whose team is loaded leads to the dialog. An id
// without a loaded team gets the same toast as being offline, since there is no team to show yet.
void OpenTeams() {
  TeamManager& teams = *TeamManager::Instance;
  if (teams.NoNetwork()) {
    ShowHomeToast("Team_NoNetwork");
    return;
  }
  if (IsBlank(LocalUser::Current().GetTeamId())) {
    CurrentState().UI.Pop<UITeamList>();
  } else if (teams.GetCurrentTeam()) {
    CurrentState().UI.Pop<UITeamDialog>();
  } else {
    ShowHomeToast("Team_NoNetwork");
    return;
  }
  // Reached only when a window was opened; both toast paths return earlier.
  teams.SaveReplyFailedMessage();
}

void FindTeam() {
  button = FindOnPanel<Button>("ButtonTeam");
  HudManager::AddClickEvent(button, OpenTeams);
  icon = FindIn<Image>(button->GetNode(), "Icon");
  messageDot = FindIn<Node>(button->GetNode(), "TeamMessageDot");
  messageCount = FindIn<Text>(messageDot, "TeamMessageCount");
}

// While the teams are inactive the button is hidden and its picture and dot keep their last state,
// to be redrawn by the next refresh that finds them active.
void RefreshTeam() {
  const TeamManager& teams = *TeamManager::Instance;
  AppExtensions::SetActive(button, teams.IsActive());
  if (!teams.IsActive()) {
    return;
  }
  // Also true when the network is up but the login has not succeeded.
  const bool offline = teams.NoNetwork();
  AppExtensions::SetSprite(icon, offline ? "m_btn_team_1" : "m_btn_team");
  // With 3 messages waiting the dot shows "3"; going offline turns that into 0 and hides the dot,
  // though the manager still holds its count.
  const int pending = offline ? 0 : teams.GetPendingMessageCount();
  AppExtensions::SetActive(messageDot, pending > 0);
  if (pending > 0) {
    messageCount->SetText(std::to_string(pending));
  }
}

}  // namespace

LiveEvent::HomeButton TeamsHomeButton() {
  return {.order = 120,
          .node = "ButtonTeam",
          .column = HomeColumn::Right,
          .find = FindTeam,
          .refresh = RefreshTeam,
          .texts = {"UITeamList_Title", "UITeamDialog_Title", "Team_NoNetwork"}};
}

}  // namespace lh
