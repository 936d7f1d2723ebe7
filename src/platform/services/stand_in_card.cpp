/*
 * Shows question cards over the game and passes each answer to whoever asked. Ask builds a card
 * from the layout and adds it to a shared list, which owns it while it waits. A tap or the back
 * key leads to Answer, which reads the fields, takes the card off the list, updates the pause and
 * then calls back. The last card in the list is the top one.
 */
#include "platform/services/stand_in_card.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "platform/assets/built_in.h"
#include "platform/assets/template.h"
#include "platform/input/input.h"
#include "platform/scene/loop.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

constexpr int kFieldSlots = 2;
constexpr int kChoiceSlots = 4;
/// The choices that leave a card without taking what it offers, the one that the back key makes.
constexpr std::string_view kBackChoices[] = {"Cancel", "Skip"};

// The waiting cards run from the earliest to the latest. The flag holds what the loop was last
// told, so a second card does not pause it again.
struct Cards {
  std::vector<std::shared_ptr<StandInCard>> waiting;
  bool paused = false;
};

// Never freed: a card's answer may outlive the static objects it would reach.
Cards& GetCards() {
  static Cards& cards = *new Cards;
  return cards;
}

std::string SlotName(std::string_view kind, int slot) {
  return std::string(kind) + std::to_string(slot + 1);
}

void SetText(const Ref<Node>& node, const std::string& text) {
  node->Get<Text>()->SetText(text);
}

/// The application is paused exactly while a card waits, as it is while another app is in front.
void FollowWithPause() {
  Cards& cards = GetCards();
  const bool waiting = !cards.waiting.empty();
  if (std::exchange(cards.paused, waiting) != waiting) {
    Loop::SetPaused(waiting);
  }
}

}  // namespace

std::string StandInAnswer::Field(const std::string& id) const {
  const auto found = std::ranges::find(fields, id, &StandInQuestion::Field::id);
  return found != fields.end() ? found->value : std::string();
}

void StandInCard::Ask(StandInQuestion question, Answered answered) {
  // Cards whose scene has gone (a test that ended) wait for nothing.
  std::erase_if(GetCards().waiting, [](const std::shared_ptr<StandInCard>& card) { return !card->m_root; });
  // The card joins the list only when it is fully built. If the constructor or Build throws, no
  // broken card waits and the pause is not touched.
  auto card = std::make_shared<StandInCard>(std::move(question), std::move(answered));
  card->Build();
  GetCards().waiting.push_back(std::move(card));
  FollowWithPause();
}

std::vector<Ref<Node>> StandInCard::Showing() {
  std::vector<Ref<Node>> shown;
  for (const std::shared_ptr<StandInCard>& card : GetCards().waiting) {
    if (card->m_root) {
      shown.push_back(card->m_root);
    }
  }
  return shown;
}

void StandInCard::TakeBackKey() {
  Cards& cards = GetCards();
  const auto top = std::ranges::find_if(cards.waiting | std::views::reverse,
                                        [](const std::shared_ptr<StandInCard>& card) { return !!card->m_root; });
  // The order matters: the key is taken only when a card shows, and otherwise stays for the game.
  // Once taken it is used up, even if the card has no Cancel or Skip and so stays open.
  if (top == (cards.waiting | std::views::reverse).end() || !Input::Take(Key::Back)) {
    return;
  }
  // A copy, because Answer erases the list's own pointer and with it what top refers to.
  const std::shared_ptr<StandInCard> card = *top;
  if (const std::string choice = card->BackChoice(); !choice.empty()) {
    card->Answer(choice);
  }
}

StandInCard::StandInCard(StandInQuestion question, Answered answered)
    : m_question(std::move(question)), m_answered(std::move(answered)) {
  // Checked before Build, which looks up a numbered node in the layout for each field and choice.
  if (m_question.fields.size() > kFieldSlots || m_question.choices.size() > kChoiceSlots) {
    throw std::invalid_argument("a stand-in card has room for 2 fields and 4 buttons");
  }
}

StandInCard::~StandInCard() {
  if (m_root) {
    m_root->Destroy();
  }
}

void StandInCard::Build() {
  const std::shared_ptr<Template> layout = BuiltIn::Load<Template>("Prefab/StandInCard");
  if (!layout) {
    throw std::runtime_error("the stand-in card's layout is missing");
  }
  m_root = layout->Instantiate();
  SetText(m_root->Find("Title"), m_question.service);
  SetText(m_root->Find("Question"), m_question.question);
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const bool used = slot < static_cast<int>(m_question.fields.size());
    const Ref<Node> row = m_root->Find(SlotName("Field", slot));
    // Rows without a field are switched off here, while buttons without a choice stay as the
    // layout has them.
    row->SetActive(used);
    if (used) {
      FillField(slot, m_question.fields[static_cast<size_t>(slot)]);
    }
  }
  for (size_t slot = 0; slot < m_question.choices.size(); ++slot) {
    FillChoice(static_cast<int>(slot), m_question.choices[slot]);
  }
}

void StandInCard::FillField(int slot, const StandInQuestion::Field& field) {
  const Ref<Node> row = m_root->Find(SlotName("Field", slot));
  // The slot's node is renamed from its number to the field's id: "Field1" becomes "FieldId" for
  // the id "Id". ReadAnswer finds the row by this new name.
  row->SetName("Field" + field.id);
  SetText(row->Find("Label"), field.label);
  row->Find("Input")->Get<InputField>()->SetValue(field.value);
}

void StandInCard::FillChoice(int slot, const StandInQuestion::Choice& choice) {
  const Ref<Node> button = m_root->Find(SlotName("Button", slot));
  button->SetName("Button" + choice.id);
  button->SetActive(true);
  SetText(button->Find("Text"), choice.caption);
  button->Get<Button>()->OnClick().Add(this, [this, id = choice.id] { Answer(id); });
}

void StandInCard::Answer(const std::string& choice) {
  Cards& cards = GetCards();
  const auto self = std::ranges::find(cards.waiting, this, &std::shared_ptr<StandInCard>::get);
  // A card that has left the list was already answered, so a second tap does nothing and the
  // callback runs once.
  if (self == cards.waiting.end()) {
    return;
  }
  // Keeps this card alive through the answer, which may ask for another.
  const std::shared_ptr<StandInCard> keep = *self;
  // The fields are read while the card still stands. The card then leaves the list and the pause
  // is updated before the callback runs, so a callback that asks again starts from a list without
  // this card and pauses the loop anew.
  const StandInAnswer answer = ReadAnswer(choice);
  const Answered answered = m_answered;
  cards.waiting.erase(self);
  FollowWithPause();
  answered(answer);
}

std::string StandInCard::BackChoice() const {
  // Cancel is tried first, so a card that offers both is left by Cancel.
  for (const std::string_view back : kBackChoices) {
    if (std::ranges::find(m_question.choices, back, &StandInQuestion::Choice::id) != m_question.choices.end()) {
      return std::string(back);
    }
  }
  return {};
}

StandInAnswer StandInCard::ReadAnswer(const std::string& choice) const {
  // Starts from the question's fields to keep their ids, by which StandInAnswer::Field looks them
  // up, and then replaces the values with what the inputs hold now.
  StandInAnswer answer{.choice = choice, .fields = m_question.fields};
  for (StandInQuestion::Field& field : answer.fields) {
    field.value = m_root->Find("Field" + field.id)->Find("Input")->Get<InputField>()->Value();
  }
  return answer;
}

}  // namespace lh
