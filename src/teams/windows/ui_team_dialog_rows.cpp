/*
 * Fills the rows of the team window's two lists, messages and members. Each row object looks up
 * its parts once, when it is built for a row node, and RefreshView then rewrites those parts for
 * whichever record the list puts there. Message rows act by themselves: a click raises the
 * window's loading view, hands the held message to TeamManager, and the answer comes back to the
 * same row object, which lowers the loading view before it looks at the result. Member rows keep
 * no such logic and pass their clicks on to the window.
 */
#include <algorithm>

#include "contract/team_limits.h"
#include "contract/team_message_kinds.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass_ticket.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_dialog.h"

namespace lh {
namespace {

using team_windows::Part;

/// The name above a bubble and the age below it.
constexpr float kBubbleRim = 110;
/// The ground and margins about a notice, and its height for one line.
constexpr float kTipsRim = 40;
// With a rim of 40 this minimum decides while the text is at most 36 high: text of 30 gives 76,
// text of 60 gives 100.
constexpr float kTipsMinHeight = 76;
/// Between a member's board and the actions open below it.
constexpr float kActionsGap = 8;
constexpr Color kSpent{0.5f, 0.5f, 0.5f, 1};
constexpr Color kUnspent{1, 1, 1, 1};

/// A sub-view of a row; a row without it is a fault of the layout.
Ref<Node> View(const Ref<Node>& row, std::string_view name) {
  // Looked up through its Box because Part finds components, and the callers here need the node.
  return Part<Box>(row, name)->GetNode();
}

Ref<Box> BoxOf(const Ref<Node>& node) {
  return node->Get<Box>();
}

// Changes the height alone; the width is read back from the box and kept.
void SetHeight(const Ref<Node>& node, float height) {
  const Ref<Box> box = BoxOf(node);
  box->SetSize({box->Size().x, height});
}

std::string Localized(const char* key) {
  return LocalizationManager::GetLocalizationStr(key);
}

// Senders, members and the names inside notices all pass through here, so one length limit holds
// for them.
std::string PlayerName(const std::string& name) {
  return team_windows::Fitted(name, team_limits::kPlayerNameMax);
}

bool IsPlayers(const TeamMessage& message) {
  return TeamManager::Instance->IsPlayersRecord(message, message.userId());
}

// Without a battle pass manager the pass counts as not bought, so a gift row still offers it.
bool BattlePassBought() {
  return BattlePassManager::instance && BattlePassManager::instance->CurrentData().paid;
}

// Changes the colour alone, so a spent button still takes clicks and TeamManager answers them. A
// button without an image on its own node is left as it is.
void Tint(const Ref<Button>& button, bool spent) {
  if (const Ref<Image> image = button->GetNode()->Get<Image>()) {
    image->SetColor(spent ? kSpent : kUnspent);
  }
}

}  // namespace

// ---- A message

UITeamDialog::UIMessageItem::UIMessageItem(UITeamDialog& dialog, const Ref<Node>& row)
    : m_dialog(dialog),
      m_row(row),
      dialogView(View(row, "DialogView")),
      textUserName(Part<Text>(dialogView, "TextUserName")),
      textVipName(Part<Text>(dialogView, "TextVipName")),
      textContent(Part<Text>(dialogView, "TextContent")),
      textTime(Part<Text>(dialogView, "TextTime")),
      textNotSent(Part<Text>(dialogView, "TextNotSent")->GetNode()),
      imageDialogLeft(Part<Image>(dialogView, "ImageLeft")),
      imageDialogRight(Part<Image>(dialogView, "ImageRight")),
      liveView(View(row, "LiveView")),
      textLiveUserName(Part<Text>(liveView, "TextLiveUserName")),
      textLiveVipName(Part<Text>(liveView, "TextLiveVipName")),
      imageLives(Part<Image>(liveView, "ImageLives")),
      textLives(Part<Text>(liveView, "TextLives")),
      buttonSendLive(Part<Button>(liveView, "ButtonSendLives")),
      imageLiveLeft(Part<Image>(liveView, "ImageLeft")),
      imageLiveRight(Part<Image>(liveView, "ImageRight")),
      requestJoinView(View(row, "RequestJoinView")),
      textRequestUser(Part<Text>(requestJoinView, "TextRequestUser")),
      battlePassView(View(row, "BattlePassView")),
      textBattlePassUser(Part<Text>(battlePassView, "TextBattlePassUser")),
      textBattlePassCoin(Part<Text>(battlePassView, "TextBattlePassCoin")),
      buttonClaimGift(Part<Button>(battlePassView, "ButtonClaimGift")),
      imageClaimed(Part<Image>(battlePassView, "ImageClaimed")->GetNode()),
      buttonGetBattlePass(Part<Button>(battlePassView, "ButtonGetBattlePass")),
      tipsView(View(row, "TipsView")),
      textTips(Part<Text>(tipsView, "TextTips")) {
  // The listeners are added once per row object and read `message` when clicked, so a reused row
  // acts on the message it shows now. The parts above are initialised in the order the header
  // declares them, and many are searched for inside an earlier one: a sub-view has to stay
  // declared before its texts, images and buttons.
  buttonSendLive->OnClick().Add(this, [this] { SendLive(); });
  Part<Button>(requestJoinView, "ButtonYes")->OnClick().Add(this, [this] { AgreeJoin(); });
  Part<Button>(requestJoinView, "ButtonNo")->OnClick().Add(this, [this] { DisagreeJoin(); });
  buttonClaimGift->OnClick().Add(this, [this] { GetBattlePassGift(); });
  buttonGetBattlePass->OnClick().Add(this, [this] { GetBattlePass(); });
}

void UITeamDialog::UIMessageItem::RefreshView(const std::shared_ptr<TeamMessage>& shown, bool ticket) {
  // Stored before anything is drawn, because SenderName and the click handlers read the member and
  // not the argument. It must not be null: the next step already reads its type.
  message = shown;
  hasTicket = ticket;
  const team_messages::Kind* kind = team_messages::KindOf(message->messageType());
  if (!kind) {
    // No list keeps a kind this game does not know; should one come, the row object shows nothing of another message.
    Choose({});
    return;
  }
  const bool own = IsPlayers(*message);
  // Each of these functions fills its sub-view first and ends in Choose, which hides the other
  // four. A new kind of row has to end the same way, or the reused row keeps showing its former
  // sub-view.
  switch (kind->row) {
    case team_messages::Row::Bubble:
      ShowDialog(*message, own);
      break;
    case team_messages::Row::Lives:
      ShowLives(*message, own);
      break;
    case team_messages::Row::JoinRequest:
      ShowJoinRequest(*message);
      break;
    case team_messages::Row::Gift:
      ShowGift(*message);
      break;
    case team_messages::Row::Notice:
      ShowNotice(*kind);
      break;
  }
}

std::string UITeamDialog::UIMessageItem::SenderName() const {
  return PlayerName(message->userName());
}

void UITeamDialog::UIMessageItem::Choose(const Ref<Node>& view) {
  // An empty `view` equals none of the five, so all of them go inactive.
  for (const Ref<Node>& each : {dialogView, liveView, requestJoinView, battlePassView, tipsView}) {
    each->SetActive(each == view);
  }
  // The row copies the height the sub-view has at this moment, so a view that grows with its text
  // must be resized before Choose is called.
  SetHeight(m_row, view ? BoxOf(view)->Size().y : 0);
}

void UITeamDialog::UIMessageItem::PlaceBubble(const Ref<Node>& view, const Ref<Image>& left, const Ref<Image>& right,
                                              bool own) {
  left->GetNode()->SetActive(!own);
  right->GetNode()->SetActive(own);
  // Half the free width moves the view to its side. In a row 700 wide, a view 500 wide leaves 200:
  // the player's own goes to +100, another's to -100, which puts a centred view flush with the
  // row's edge.
  const float room = BoxOf(m_row)->Size().x - BoxOf(view)->Size().x;
  BoxOf(view)->SetAnchoredPosition({(own ? room : -room) * 0.5f, 0});
}

void UITeamDialog::UIMessageItem::ShowDialog(const TeamMessage& shown, bool own) {
  const std::string name = SenderName();
  team_windows::ShowPlayerName(textUserName, textVipName, name, hasTicket);
  textContent->SetText(team_windows::Fitted(shown.content(), team_limits::kChatMax));
  // A message without a creation time shows an empty age, not one reckoned from a missing value.
  // The age is taken against the server's time, so the device's clock does not decide it.
  textTime->SetText(shown.Has(team_tables::kCreated) ? AgeText(GlobalVars::ServerTime() - shown.CreateTime())
                                                     : std::string());
  textNotSent->SetActive(shown.IsRefused());
  PlaceBubble(dialogView, imageDialogLeft, imageDialogRight, own);
  // The bubble grows with its wrapped text, and the row with the bubble.
  SetHeight(dialogView, textContent->PreferredHeight() + kBubbleRim);
  Choose(dialogView);
}

void UITeamDialog::UIMessageItem::ShowLives(const TeamMessage& shown, bool own) {
  PlaceBubble(liveView, imageLiveLeft, imageLiveRight, own);
  // Players get no send button on their own request, so the tint matters just for those of others.
  // It is set on each refresh, as the reused button may still be grey from another message.
  buttonSendLive->GetNode()->SetActive(!own);
  if (!own) {
    Tint(buttonSendLive, TeamManager::Instance->HasSendLives(shown));
  }
  const std::string name = SenderName();
  team_windows::ShowPlayerName(textLiveUserName, textLiveVipName, name, hasTicket);
  const int lives = shown.GetLives();
  const int limit = shown.GetLivesLimit();
  // The casts keep the fraction: 3 of 5 lives fills 0.6, where integer division would give 0. A
  // limit of zero or less shows an empty image and avoids the division.
  imageLives->SetFillAmount(limit > 0 ? static_cast<float>(lives) / static_cast<float>(limit) : 0);
  textLives->SetText(Format("{0}/{1}", lives, limit));
  Choose(liveView);
}

void UITeamDialog::UIMessageItem::ShowJoinRequest(const TeamMessage& /*shown*/) {
  textRequestUser->SetText(SenderName());
  Choose(requestJoinView);
}

void UITeamDialog::UIMessageItem::ShowGift(const TeamMessage& shown) {
  textBattlePassUser->SetText(SenderName());
  textBattlePassCoin->SetText(std::to_string(TeamConfig::Instance().battlePassGift.count));
  // The claim button and the claimed mark share one place, so exactly one of them is active.
  const bool claimed = TeamManager::Instance->HasClaimGift(shown);
  buttonClaimGift->GetNode()->SetActive(!claimed);
  imageClaimed->SetActive(claimed);
  // Independent of the claim: the offer to get the pass stays on a claimed gift until the player
  // has bought one.
  buttonGetBattlePass->GetNode()->SetActive(!BattlePassBought());
  Choose(battlePassView);
}

void UITeamDialog::UIMessageItem::ShowNotice(const team_messages::Kind& kind) {
  // Only a player's name is shown of the content: a gift claim's names an account, which no one may see.
  const bool namesPlayer = kind.content == team_messages::Content::PlayerName;
  // Both arguments are passed for each kind of notice; the second is an empty string where the
  // content is not a player's name.
  ShowTips(Format(Localized(kind.notice), SenderName(), namesPlayer ? PlayerName(message->content()) : std::string()));
}

void UITeamDialog::UIMessageItem::ShowTips(const std::string& text) {
  textTips->SetText(text);
  // A notice naming two long names wraps, and its row grows with it.
  SetHeight(tipsView, std::max(kTipsMinHeight, textTips->PreferredHeight() + kTipsRim));
  Choose(tipsView);
}

void UITeamDialog::UIMessageItem::ShowLoading() {
  m_dialog.ShowLoading();
}

void UITeamDialog::UIMessageItem::HideLoading() {
  m_dialog.HideLoading();
}

void UITeamDialog::UIMessageItem::SendLive() {
  // Raised before the request, so that an answer given during the call itself would still find it
  // up and lower it.
  ShowLoading();
  TeamManager::Instance->SendGiveLivesMessage(message, {this, &UIMessageItem::OnSendLive});
}

void UITeamDialog::UIMessageItem::OnSendLive(TeamResult result) {
  // Lowered before the result is looked at, so a failure also gives the window back to the player.
  HideLoading();
  if (result != TeamResult::Success) {
    GameAudioManager::PlaySound("sound_button_failed");
    team_windows::ShowResult(result);
    return;
  }
  GameRewardManager::Instance->Show(WindowMode::PopSub);
  // Redraws so that the button takes its spent tint. The row uses the message it holds now, which
  // may differ from the one clicked if the list refilled the row meanwhile. Passing the member to
  // a function that assigns it to itself is harmless for a shared pointer.
  RefreshView(message, hasTicket);
}

void UITeamDialog::UIMessageItem::AgreeJoin() {
  ShowLoading();
  // Yes and no share one answer handler, since either way the window has to show the request as
  // dealt with.
  TeamManager::Instance->AgreeJoinMessage(message, {this, &UIMessageItem::OnAnswerJoin});
}

void UITeamDialog::UIMessageItem::DisagreeJoin() {
  ShowLoading();
  TeamManager::Instance->DisagreeJoinMessage(message, {this, &UIMessageItem::OnAnswerJoin});
}

void UITeamDialog::UIMessageItem::OnAnswerJoin(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // Goes through the window's own handler for checked data, where the lives and gift answers
  // redraw just their row.
  m_dialog.OnDataChecked();
}

void UITeamDialog::UIMessageItem::GetBattlePassGift() {
  ShowLoading();
  TeamManager::Instance->SendClaimBattlePassGiftMessage(message, {this, &UIMessageItem::OnGetBattlePassGift});
}

void UITeamDialog::UIMessageItem::OnGetBattlePassGift(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  GameRewardManager::Instance->Show(WindowMode::PopSub);
  // Asks HasClaimGift again through ShowGift, which is what swaps the claim button for the claimed
  // mark.
  RefreshView(message, hasTicket);
}

void UITeamDialog::UIMessageItem::GetBattlePass() {
  // Set before the ticket window opens, so that code reading the source from then on finds the
  // team window named.
  GlobalVars::PurchaseSource = "TeamToBattlePass";
  team_windows::CurrentUI().Pop<UIBattlePassTicket>();
}

// ---- A member

UITeamDialog::UIMemberItem::UIMemberItem(UITeamDialog& dialog, const Ref<Node>& row)
    : row(row),
      board(Part<Button>(row, "Row")->GetNode()),
      editView(View(row, "EditMemberView")),
      buttonCoLeader(Part<Button>(editView, "ButtonCoLeader")),
      textCoLeader(Part<Text>(buttonCoLeader->GetNode(), "Text")),
      imageBG(board->Get<Image>()),
      buttonSelect(board->Get<Button>()),
      imageRank(Part<Image>(row, "ImageRank")),
      textRank(Part<Text>(row, "TextRank")),
      textName(Part<Text>(row, "TextName")),
      textVipName(Part<Text>(row, "TextVipName")),
      textLevel(Part<Text>(row, "TextLevel")),
      textLeader(Part<Text>(row, "TextLeader")),
      textHelps(Part<Text>(row, "TextHelps")) {
  // The listener keeps its own copies of the window pointer and the row reference. `row` here is
  // the constructor's parameter, not the field of the same name.
  UITeamDialog* owner = &dialog;
  buttonSelect->OnClick().Add(this, [owner, row] { owner->OnClickMember(row); });
  // These three carry no member with them: the window applies them to the member whose row was
  // tapped last. That is why a tap on the board has to reach OnClickMember before any of them
  // makes sense.
  owner->AddClickEvent(buttonCoLeader, {owner, &UITeamDialog::SetCoLeader});
  owner->AddClickEvent(Part<Button>(editView, "ButtonKickOut"), {owner, &UITeamDialog::KickOut});
  owner->AddClickEvent(Part<Button>(editView, "ButtonCancelEdit"), {owner, &UITeamDialog::HideEditView});
}

void UITeamDialog::UIMemberItem::ShowActions(MemberActions actions) {
  const bool open = actions != MemberActions::None;
  editView->SetActive(open);
  const float board_height = BoxOf(board)->Size().y;
  // Open, the row holds board, gap and actions: a board of 120 and actions of 90 give 120 + 8 + 90
  // = 218. Closed, it returns to the board's 120. The sum starts from the board and not from the
  // row, so opening twice does not add the actions twice.
  SetHeight(row, open ? board_height + kActionsGap + BoxOf(editView)->Size().y : board_height);
  const bool coLeader = actions == MemberActions::CoLeaderAndKickOut;
  buttonCoLeader->GetNode()->SetActive(coLeader);
  if (coLeader) {
    // The label names the change a click would make, so a co-leader's row offers removal. `member`
    // is null until the first RefreshView, so a row must be filled before these actions are opened
    // on it.
    const bool isCoLeader = member->memberType() == MemberType::CoLeader;
    textCoLeader->SetText(Localized(isCoLeader ? "Team_RemoveCoLeader" : "Team_SetCoLeader"));
  }
}

void UITeamDialog::UIMemberItem::RefreshView(const std::shared_ptr<TeamMember>& shown, int index) {
  // Neither the actions nor the row's height are touched here. A reused row keeps those of its
  // former member until ShowActions is called for it.
  member = shown;
  const bool own = TeamManager::Instance->IsPlayersRecord(*member, member->userId());
  AppExtensions::SetSprite(imageBG, own ? "rating_board1_1" : "rating_board1");
  const std::string name = PlayerName(member->userName());
  team_windows::ShowPlayerName(textName, textVipName, name, member->hasTicket());
  textLevel->SetText(std::to_string(member->userLevel()));
  // The help counts depend on whether the local player is in a team, not on the member shown. The
  // node is switched both ways, since a reused row may come with it hidden.
  const bool inTeam = !IsBlank(LocalUser::Current().GetTeamId());
  textHelps->GetNode()->SetActive(inTeam);
  if (inTeam) {
    textHelps->SetText(team_windows::HelpsText(*member));
  }
  const MemberType type = member->memberType();
  // Other member types get no title, and the label is hidden so that a reused row drops the one it
  // had.
  const bool leads = type == MemberType::Leader || type == MemberType::CoLeader;
  textLeader->GetNode()->SetActive(leads);
  if (leads) {
    textLeader->SetText(Localized(type == MemberType::Leader ? "Team_Leader" : "Team_CoLeader"));
  }
  team_windows::ShowPlace(imageRank, textRank, index);
}

}  // namespace lh
