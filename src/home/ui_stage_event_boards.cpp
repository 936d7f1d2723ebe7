// The events' cards beside the level-start window's panel, as the live events' table gives them. A card's board is
// made from its template the first time the window shows in start mode while its event wants it, and is shown or
// hidden by its event at every showing in start mode after that. A retry after a loss shows none of them.

#include <algorithm>
#include <ranges>

#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "home/stage_card_kit.h"
#include "home/ui_stage.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

/// The home unloads such an event's bundle as it is left, and its card's template with it.
bool IsReleasedOnLeave(const LiveEvent& event) {
  return std::ranges::any_of(event.bundles, &LiveEvent::Bundle::releasedOnLeave);
}

}  // namespace

void UIStage::MakeEventCards() {
  for (const LiveEvent& event : LiveEvents()) {
    if (event.levelStartCard) {
      m_cards.push_back({&event, event.levelStartCard.make(), Find<Node>(event.levelStartCard.group), {}});
    }
  }
  std::ranges::stable_sort(m_cards, {}, [](const Card& card) { return card.event->levelStartCard.order; });
  MessageCenter::Instance().AddListener(MessageName::ON_STATE_CHANGE_DESTORY_GAMEOBJECT,
                                        Callback(this, &UIStage::ReleaseBundleBoards));
}

void UIStage::BuildEventBoards() {
  for (Card& card : m_cards) {
    if (card.board || !card.card->IsWanted()) {
      continue;
    }
    card.board = stage_card::MakeBoard(card.event->levelStartCard.prefab, card.group);
    if (card.board) {
      card.card->Bind(*this, card.board);
    }
  }
}

void UIStage::RunOnBoards(void (StageCard::*step)()) {
  for (const Card& card : m_cards) {
    if (card.board) {
      (*card.card.*step)();
    }
  }
}

void UIStage::RefreshEventBoards() {
  RunOnBoards(&StageCard::Refresh);
}

void UIStage::HideEventBoards() {
  for (const Card& card : m_cards) {
    AppExtensions::SetActive(card.board, false);
  }
}

void UIStage::ShowOverEventBoards() {
  RunOnBoards(&StageCard::OnShowOver);
}

void UIStage::UpdateEventBoards() {
  for (const Card& card : m_cards) {
    if (card.board && card.board->IsActive()) {
      card.card->Update();
    }
  }
}

void UIStage::ReleaseBundleBoards() {
  for (Card& card : m_cards) {
    if (!IsReleasedOnLeave(*card.event)) {
      continue;
    }
    if (card.board) {
      card.board->Destroy();
    }
    card.board = {};
    card.card = card.event->levelStartCard.make();
  }
}

}  // namespace lh
