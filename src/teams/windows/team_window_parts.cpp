/*
 * Turns team and member records into what labels, images and buttons show. The text functions
 * return strings and keep no state, while TeamFacts and TeamRow look their widgets up once and
 * then fill them from whichever record they are given. Team names pass through Fitted, and so
 * through Drawable, before they reach a label. A click on a TeamRow hands its team on as
 * TeamManager's current team, not as an argument to the window it opens.
 */
#include "teams/windows/team_window_parts.h"

#include <algorithm>

#include "cloud/profile.h"
#include "contract/team_limits.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/render/text/font.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_game_tips.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/team_pictures.h"
#include "teams/windows/ui_team_info.h"

namespace lh::team_windows {
namespace {

constexpr float kToastSeconds = 2;
constexpr const char* kMedalHead = "rank";
constexpr int kMedals = 3;

}  // namespace

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

void ShowToast(const std::string& text) {
  UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(text, kToastSeconds, false);
}

void ShowResult(TeamResult result) {
  ShowToast(TeamManager::Instance->GetResultContent(result));
}

// Works on whole code points, so a character of several bytes is kept or dropped as one. Only a
// glyph that has a face but index 0 is dropped; a character for which Find gives no face stays.
// When nothing was dropped the input is returned as it came, without encoding it again.
std::string Drawable(const std::string& text) {
  std::u32string characters = DecodeUtf8(text);
  const std::shared_ptr<Font>& font = Font::Default();
  const size_t before = characters.size();
  std::erase_if(characters, [&](char32_t character) {
    const Glyph glyph = font->Find(character);
    return glyph.face && glyph.index == 0;
  });
  return characters.size() == before ? text : EncodeUtf8(characters);
}

std::string Fitted(const std::string& text, int longest) {
  const std::string drawable = Drawable(text);
  if (Utf16Length(drawable) <= longest) {
    return drawable;
  }
  // The ellipsis is one UTF-16 unit, hence the minus one: with a limit of 10, a text of 12 units
  // becomes 9 units and the ellipsis. The limit must be at least 1.
  return Utf16Substring(drawable, 0, longest - 1) + "\u2026";
}

std::string CapacityText(const TeamInfo& team) {
  // A count below zero, which only a faulty client can write, reads as none.
  return Format("{0}/{1}", std::max(team.memberCount(), 0), TeamConfig::Instance().teamCapacity);
}

std::string ActivityText(const TeamInfo& team) {
  return EnumName(team.activity());
}

void ShowPlayerName(const Ref<Text>& plain, const Ref<Text>& vip, const std::string& name, bool hasTicket) {
  plain->SetText(name);
  // The empty text matters when a row is filled again: without it the label would keep the name of
  // an earlier pass holder.
  vip->SetText(hasTicket ? name : std::string());
}

std::string TypeText(const TeamInfo& team) {
  return team.teamType() ? "Open" : "Closed";
}

void ShowLogo(const Ref<Image>& image, const TeamInfo& team) {
  AppExtensions::SetSprite(image, team_pictures::LogoSprite(team));
}

std::string HelpsText(const TeamMember& member) {
  // The time is read only if the record carries one. A change at the very moment of LastSunday()
  // still counts as this week's.
  const bool thisWeek = member.Has(team_tables::kModified) && TeamManager::Instance &&
                        member.ModifyTime() >= TeamManager::Instance->LastSunday();
  return std::to_string(thisWeek ? member.helpTimes() : 0);
}

// The index counts from 0: index 2 shows the sprite "rank3" and no number, index 3 hides the medal
// and shows "4". Both widgets are set either way, so a reused row keeps nothing of its former
// place.
void ShowPlace(const Ref<Image>& medal, const Ref<Text>& number, int index) {
  const bool medalled = index < kMedals;
  medal->GetNode()->SetActive(medalled);
  if (medalled) {
    AppExtensions::SetSprite(medal, kMedalHead + std::to_string(index + 1));
  }
  number->SetText(medalled ? std::string() : std::to_string(index + 1));
}

bool HasPendingRequest(const TeamInfo& team) {
  const std::string teamId = team.Id();
  for (const std::shared_ptr<TeamMessage>& message : TeamManager::Instance->SendTeamMessages()) {
    if (message->teamId() == teamId && message->messageType() == TeamMessageType::RequestJoin &&
        message->JoinState() == JoinMessageState::Request) {
      return true;
    }
  }
  return false;
}

bool NeedsName() {
  const std::string& name = LocalUser::Current().NickName;
  return IsBlank(name) || profile::IsDefaultName(name);
}

// Must run before Show, which uses the widgets untested. Part throws at the first child it can't
// find.
void TeamFacts::Bind(const Ref<Node>& parent) {
  m_imageLogo = Part<Image>(parent, "ImageLogo");
  m_textName = Part<Text>(parent, "TextName");
  m_textCapacity = Part<Text>(parent, "TextCapacity");
  m_textScore = Part<Text>(parent, "TextScore");
  m_textActivity = Part<Text>(parent, "TextActivity");
  m_textLevel = Part<Text>(parent, "TextLevel");
  m_textType = Part<Text>(parent, "TextType");
}

void TeamFacts::Show(const TeamInfo& team) const {
  ShowLogo(m_imageLogo, team);
  m_textName->SetText(Fitted(team.teamName(), team_limits::kTeamNameMax));
  m_textCapacity->SetText(CapacityText(team));
  m_textScore->SetText(std::to_string(team.teamScore()));
  m_textActivity->SetText(ActivityText(team));
  m_textLevel->SetText(std::to_string(team.requiredLevel()));
  m_textType->SetText(TypeText(team));
}

void SetLoading(const Ref<Node>& view, bool& isLoading, bool loading) {
  isLoading = loading;
  view->SetActive(loading);
}

// ---- The required level

void RequiredLevelSteps::Start(const TeamInfo& team) {
  m_index = TeamManager::GetRequiredLevelIndex(team.requiredLevel());
}

void RequiredLevelSteps::Left(TeamInfo& team) {
  m_index = std::max(m_index - 1, 0);
  team.SetRequiredLevel(TeamManager::GetRequiredLevel(m_index));
}

void RequiredLevelSteps::Right(TeamInfo& team) {
  const TeamManager& teams = *TeamManager::Instance;
  // Steps first and tests after: with 5 steps, index 4 becomes 5, fails the test and is set back
  // to 4, and the team is not touched.
  ++m_index;
  if (m_index < teams.GetRequiredLevelCount()) {
    team.SetRequiredLevel(TeamManager::GetRequiredLevel(m_index));
    return;
  }
  m_index = teams.GetRequiredLevelCount() - 1;
  ShowToast(Format("Reach level {0} to increase Required Level limit.", teams.GetNextRequiredLevel()));
}

// ---- A row of a team to join

TeamRow::TeamRow(const Ref<Node>& row, std::string idleKey)
    : m_imageLogo(Part<Image>(row, "ImageLogo")),
      m_textName(Part<Text>(row, "TextName")),
      m_textCapacity(Part<Text>(row, "TextCapacity")),
      m_buttonView(Part<Button>(row, "ButtonView")),
      m_textView(Part<Text>(m_buttonView->GetNode(), "Text")),
      m_idleKey(std::move(idleKey)) {
  // The listener reads m_teamInfo at the click, so this one registration serves all teams the row
  // shows in turn.
  m_buttonView->OnClick().Add(this, [this] { OpenTeamInfo(); });
}

// The team must not be null. The row shares ownership of it until the next refresh, and the
// button's label tells the state of the request as of this call.
void TeamRow::RefreshView(const std::shared_ptr<TeamInfo>& team) {
  m_teamInfo = team;
  ShowLogo(m_imageLogo, *team);
  m_textName->SetText(Fitted(team->teamName(), team_limits::kTeamNameMax));
  m_textCapacity->SetText(CapacityText(*team));
  const char* key = HasPendingRequest(*team) ? "Team_JoinPending" : m_idleKey.c_str();
  m_textView->SetText(LocalizationManager::GetLocalizationStr(key));
}

void TeamRow::OpenTeamInfo() {
  // Made current before the window opens, so that whatever runs during the opening already finds
  // this team.
  TeamManager::Instance->SetCurrentTeam(m_teamInfo);
  CurrentUI().PopSub<UITeamInfo>();
}

// The key is the node's address, so a row object used again for another team gets its old
// controller back. idleKey counts only on the first call for a row; later calls with another key
// don't change the label.
TeamRow& RowOf(TeamRows& rows, const Ref<Node>& row, const char* idleKey) {
  std::unique_ptr<TeamRow>& item = rows[row.Get()];
  if (!item) {
    item = std::make_unique<TeamRow>(row, idleKey);
  }
  return *item;
}

}  // namespace lh::team_windows
