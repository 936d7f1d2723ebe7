#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "teams/team_records.h"

namespace lh {

class Button;
class Image;
class Node;
class StateUI;
class Text;

/// What the windows around finding, joining and keeping a team share: their toasts, the texts of a team record as a
/// label shows them, a row of a team to join, and the required level's steps.
namespace team_windows {

/// The component of a row's child; a row without it is a fault of the layout.
template <class T>
Ref<T> Part(const Ref<Node>& parent, std::string_view name) {
  const Ref<Node> node = parent->Find(name);
  if (!node) {
    throw std::runtime_error("team window: no " + std::string(name) + " below " + parent->Path());
  }
  return node->Get<T>();
}

StateUI& CurrentUI();
/// A toast of two seconds without icon.
void ShowToast(const std::string& text);
/// The result's text as a toast.
void ShowResult(TeamResult result);

/// Another player's text without the characters that no font of the game draws, which the player could not have meant
/// to be seen: they are left out rather than drawn as a box.
std::string Drawable(const std::string& text);
/// Another player's text as its label takes it, drawable: the longest that may be saved fits, and a longer one, which
/// only a faulty client can have written, ends in an ellipsis.
std::string Fitted(const std::string& text, int longest);
/// "12/20": the members as the record counts them, unclamped above; a count below zero reads 0.
std::string CapacityText(const TeamInfo& team);
/// "Low", "Medium" or "High"; any other stored number as it stands.
std::string ActivityText(const TeamInfo& team);
/// A player's name on its two labels: the plain one, and the honey one drawn over it for a pass holder.
void ShowPlayerName(const Ref<Text>& plain, const Ref<Text>& vip, const std::string& name, bool hasTicket);
/// "Open" or "Closed", in English in every language.
std::string TypeText(const TeamInfo& team);
/// The team's logo, checked before it names a sprite.
void ShowLogo(const Ref<Image>& image, const TeamInfo& team);
/// Helps of this week only: a record last changed before this week's Sunday shows none.
std::string HelpsText(const TeamMember& member);
/// A member's place in a list: a medal for the first three, the number after them.
void ShowPlace(const Ref<Image>& medal, const Ref<Text>& number, int index);
/// A join request of the player's to this team still waits for its leaders.
bool HasPendingRequest(const TeamInfo& team);
/// A player must choose a name before others see it: none yet, or the default one.
bool NeedsName();

/// What a team's details and the member's own about window show of a team.
class TeamFacts {
 public:
  /// Looks the texts and the logo up below `parent`.
  void Bind(const Ref<Node>& parent);
  void Show(const TeamInfo& team) const;

 private:
  Ref<Image> m_imageLogo;
  Ref<Text> m_textName;
  Ref<Text> m_textCapacity;
  Ref<Text> m_textScore;
  Ref<Text> m_textActivity;
  Ref<Text> m_textLevel;
  Ref<Text> m_textType;
};

/// Shows or hides a window's loading view, and keeps its flag with it.
void SetLoading(const Ref<Node>& view, bool& isLoading, bool loading);

/// The required level of a team being composed, moved in steps of 50 up to what the player has reached.
class RequiredLevelSteps {
 public:
  /// Takes the step of the team's level.
  void Start(const TeamInfo& team);
  /// Not below step 0.
  void Left(TeamInfo& team);
  /// Beyond the player's reach the index stays at the last step, the level as it was, and a toast says how far to go.
  void Right(TeamInfo& team);
  int Index() const { return m_index; }
  void SetIndex(int index) { m_index = index; }

 private:
  int m_index = 0;
};

/// A row of a list of teams to join: logo, name, members, and a button that makes the row's team current and opens
/// its details over the window. The button's listener is plain, without the window's click sound and guard.
class TeamRow final : public Tracked {
 public:
  /// `idleKey` labels the button unless a join request waits.
  TeamRow(const Ref<Node>& row, std::string idleKey);
  void RefreshView(const std::shared_ptr<TeamInfo>& team);
  const std::shared_ptr<TeamInfo>& teamInfo() const { return m_teamInfo; }

 private:
  void OpenTeamInfo();

  Ref<Image> m_imageLogo;
  Ref<Text> m_textName;
  Ref<Text> m_textCapacity;
  Ref<Button> m_buttonView;
  Ref<Text> m_textView;
  std::string m_idleKey;
  std::shared_ptr<TeamInfo> m_teamInfo;
};

/// One controller for each row object, made on first use.
using TeamRows = std::map<const Node*, std::unique_ptr<TeamRow>>;
TeamRow& RowOf(TeamRows& rows, const Ref<Node>& row, const char* idleKey);

}  // namespace team_windows

}  // namespace lh
