#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// What a stand-in card asks: which service asks, a line on what it wants, the fields that the player may change
/// (two at most) and the answers offered as buttons (four at most). Ids name the nodes: a field "Id" is the node
/// "FieldId", a choice "Cancel" the node "ButtonCancel".
struct StandInQuestion {
  struct Field {
    std::string id;
    std::string label;
    std::string value;
  };
  struct Choice {
    std::string id;
    std::string caption;
  };

  std::string service;
  std::string question;
  std::vector<Field> fields;
  std::vector<Choice> choices;
};

/// The button that was tapped, and what the fields held then.
struct StandInAnswer {
  std::string choice;
  std::vector<StandInQuestion::Field> fields;

  /// Empty for a field the card did not have.
  std::string Field(const std::string& id) const;
};

/// A card that the local stand-in of an outside service draws over the game where a phone would show that service's
/// own screen. It names the service that asks, says that it is a stand-in, and waits for a tap, however long that
/// takes. While any card shows, the application is paused, as it is under another app on a phone; clocks run on. A
/// later card shows over an earlier one, and the back key is the top card's alone: it answers as the card's Cancel or
/// Skip would, as a phone's back key leaves such a screen. The layout is "Prefab/StandInCard" among the built-in
/// resources.
class StandInCard final : public Tracked {
 public:
  using Answered = Callback<void(const StandInAnswer&)>;

  /// Shows the card. The answer comes once, when a button is tapped; the card is gone by then.
  static void Ask(StandInQuestion question, Answered answered);
  /// The cards waiting for a tap, the earliest first.
  static std::vector<Ref<Node>> Showing();
  /// Takes this frame's back key from the game while a card shows; for the engine, before the game's frame.
  static void TakeBackKey();

  StandInCard(StandInQuestion question, Answered answered);
  ~StandInCard();

 private:
  void Build();
  void FillField(int slot, const StandInQuestion::Field& field);
  void FillChoice(int slot, const StandInQuestion::Choice& choice);
  void Answer(const std::string& choice);
  /// The choice that the back key makes; empty for a card that offers no way out but its answers.
  std::string BackChoice() const;
  StandInAnswer ReadAnswer(const std::string& choice) const;

  StandInQuestion m_question;
  Answered m_answered;
  Ref<Node> m_root;
};

}  // namespace lh
