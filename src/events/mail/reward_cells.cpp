/*
 * Shows a list of rewards as pooled copies of one template cell. Show first gives back the cells
 * of the last list, then places the new ones under the template's parent, so it can be called
 * again for another list.
 */
#include "events/mail/reward_cells.h"

#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lh {

RewardCells::RewardCells(Ref<Node> cellTemplate) : m_template(std::move(cellTemplate)) {
  if (m_template) {
    // The template serves only as the pattern for copies, so it stays hidden and each copy is
    // activated on its own.
    m_template->SetActive(false);
  }
}

void RewardCells::Show(const std::vector<CommonReward>& rewards, bool bigGems) {
  Clear();
  StateObjectPool& pool = App::Instance->CurentState()->Pool;
  for (const CommonReward& reward : rewards) {
    const Ref<Node> cell = pool.CreateObject(m_template, StateObjectPool::CacheLevel::NoRelease);
    cell->SetParent(m_template->Parent());
    cell->SetName(m_template->Name() + std::to_string(m_cells.size()));
    cell->SetLocalScale(Vec3(1));
    cell->SetActive(true);
    Fill(cell, reward, bigGems);
    m_cells.push_back(cell);
  }
}

void RewardCells::Clear() {
  // The cells go back to the current state's pool; with no app or state there is no pool to take
  // them.
  if (!App::Instance || !App::Instance->CurentState()) {
    return;
  }
  for (const Ref<Node>& cell : m_cells) {
    if (cell) {
      App::Instance->CurentState()->Pool.Dispose(cell);
    }
  }
  m_cells.clear();
}

void RewardCells::Fill(const Ref<Node>& cell, const CommonReward& reward, bool bigGems) const {
  const bool isGems = reward.type == ResType::Money;
  const Ref<Image> icon = AppExtensions::FindComponent<Image>(cell, "Icon");
  AppExtensions::SetSprite(icon, reward.GetIconStr());
  // The larger size needs both a gem reward and a caller that asks for it.
  const float side = isGems && bigGems ? kGemsSide : kIconSide;
  if (const Ref<Box> box = icon ? icon->GetNode()->Get<Box>() : Ref<Box>()) {
    box->SetSize(Vec2(side, side));
  }
  // Gems show their plain number, so 50 reads "x50"; other rewards format their own count.
  const std::string count = isGems ? "x" + std::to_string(reward.count) : reward.GetCountStr();
  AppExtensions::FindComponent<Text>(cell, "Count")->SetText(count);
}

}  // namespace lh
