/*
 * Shows the pass window: the level bar at the top and a scrolling board with one cell per level,
 * from which rewards are taken. OnCreate clones the cells, OnPreShow fills them from
 * BattlePassManager's record, and OnShowOver plays a rise that is still due. While
 * m_needPlayEffect is set, the window draws the level below the record's, so that the animation
 * has something to rise from. Taking a reward goes through OnClickCollectBtn to the manager and
 * then redraws the cells around the effects. Cells and glows are indexed by level minus one
 * throughout.
 */
#include "events/battle_pass/ui_battle_pass.h"

#include <optional>
#include <string>

#include "events/battle_pass/ui_battle_pass_help.h"
#include "events/battle_pass/ui_battle_pass_info.h"
#include "events/battle_pass/ui_battle_pass_ticket.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/core/format.h"
#include "platform/render/particles.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

// The board, in the content's units: the cells stand apart by a step, and those past the line one gap further.
constexpr float kFirstCellX = 400;
constexpr float kCellStep = 230;
// The extra room that the line takes between the last reached cell and the next.
constexpr float kLineGap = 25;
constexpr float kFirstLineX = 525;
constexpr float kCellWidth = 200;
constexpr float kContentMargin = 1250;
constexpr float kContentHeight = 450;

/// The scroll position that shows each displayed level from 1 to 25.
constexpr float kScrollPositions[] = {0.0f,     0.08336f, 0.12234f, 0.16189f, 0.1996f,  0.23842f, 0.27803f,
                                      0.31705f, 0.35506f, 0.39349f, 0.4331f,  0.47129f, 0.51f,    0.5494f,
                                      0.58794f, 0.6261f,  0.6654f,  0.7052f,  0.74254f, 0.78165f, 0.81982f,
                                      0.85775f, 0.89658f, 0.96672f, 0.97441f};

constexpr float kCollectRefreshSeconds = 0.66f;
constexpr float kTopRefreshSeconds = 0.6f;
constexpr float kUnlockSoundSeconds = 1.5f;
constexpr float kCellMoveActionSeconds = 0.01f;
constexpr Vec3 kEffectScale{100, 100, 1};

constexpr Vec2 kTicketTextBought{300, 80};
// On sale the name stands inside the ticket's frame, above its star, clear of its ends.
constexpr Vec2 kTicketTextOnSale{210, 44};

// Dereferenced without a check, so the manager must exist before the window is used.
BattlePassManager& Pass() {
  return *BattlePassManager::instance;
}

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void SetFill(const Ref<Image>& image, float amount) {
  if (image) {
    image->SetFillAmount(amount);
  }
}

void PlayOn(const std::string& animation, const Ref<Node>& target) {
  if (target) {
    AgileManager::Mode2(animation, target).Play();
  }
}

/// The collect button's face by the style's name: a sample in the layout gives its sprite and its words' outline.
void ApplyButtonStyle(const Ref<Image>& button, const Ref<Text>& text, const Ref<Node>& sample) {
  if (!sample) {
    return;
  }
  if (const Ref<Image> face = sample->Get<Image>(); face && button) {
    button->SetSprite(face->GetSprite());
  }
  const Ref<Text> words = UIWindow::GetChildComponent<Text>("CollectText", sample);
  if (words && text) {
    text->Decoration() = words->Decoration();
  }
}

}  // namespace

float UIBattlePass::GetScrollFloat(int level) {
  // Past the table's 25 entries the board is at its right end, so levels 26 to 30 share the
  // position 1. Level 2 reads entry 1, which is 0.08336.
  if (level < 1 || level > static_cast<int>(std::size(kScrollPositions))) {
    return 1.0f;
  }
  return kScrollPositions[level - 1];
}

// One level below the record while the rise is still to be played. A win that brought two levels
// therefore animates only the last of them.
int UIBattlePass::DisplayedLevel() const {
  const int level = Pass().CurrentData().level;
  return m_needPlayEffect ? level - 1 : level;
}

// ---- Making

void UIBattlePass::OnCreate() {
  m_timeText = Find<Text>("TimeText");
  m_lvText = Find<Text>("LvText");
  m_expText = Find<Text>("ExpText");
  m_id = Find<Text>("BattlePassId");
  m_closeBtn = Find<Button>("ButtonClose");
  m_helpBtn = Find<Button>("ButtonHelp");
  m_purchaseBtn = Find<Button>("ButtonPurchase");
  m_expInfoBtn = Find<Button>("LevelBarBg");
  m_progressImg = Find<Image>("LvProgress");
  m_rewardLine = Find<Node>("Line");
  m_content = Find<Node>("Content");
  m_scroll = Find<ScrollView>("ScrollRect");
  effectTrans = Find<Node>("Effect_Battle_Show");
  m_levelUpEffect = Find<Particles>("Effect_BattleUp");
  m_goldTicketText = Find<Node>("GoldTicketText");
  // Only this skin looks for the glow; elsewhere m_skinGlow stays empty.
  if (IsSkin1()) {
    m_skinGlow = Find<Node>("Effect_Glow");
  }

  AddClickEvent(m_closeBtn, [this] { OnBackKey(); });
  AddClickEvent(m_helpBtn, [] { CurrentUI().PopSub<UIBattlePassInfo>(); });
  // Opens the ticket window without asking whether it was bought, since RefreshTopBoard hides this
  // button from owners. The "Premium" button stays visible and goes through OpenTicket, which
  // asks.
  AddClickEvent(m_purchaseBtn, [] { CurrentUI().PopSub<UIBattlePassTicket>(); });
  AddClickEvent(m_expInfoBtn, [] { CurrentUI().PopSub<UIBattlePassHelp>(); });
  AddClickEvent(Find<Button>("Premium"), [this] { OpenTicket(); });

  const Ref<Node> rewardTemplate = Find<Node>("RewardObj");
  // The template is only a pattern for cloning and stays hidden; CreateCell switches each clone
  // on.
  AppExtensions::SetActive(rewardTemplate, false);
  for (int i = 0; i < kCells; ++i) {
    CreateCell(rewardTemplate, i);
  }
}

void UIBattlePass::CreateCell(Ref<Node> rewardTemplate, int index) {
  const int level = index + 1;
  Cell cell;
  cell.root = rewardTemplate->Clone(m_content);
  cell.root->SetName("RewardObj" + std::to_string(level));
  cell.root->SetActive(true);
  SetText(GetChildComponent<Text>("RewardLvText", cell.root), std::to_string(level));
  cell.collectBtn = GetChildComponent<Button>("CollectBtn", cell.root);
  cell.collectImage = GetChildComponent<Image>("CollectBtn", cell.root);
  cell.collectText = GetChildComponent<Text>("CollectText", cell.root);
  // The level is captured by value, so each button keeps its own.
  AddClickEvent(cell.collectBtn, [this, level] { OnClickCollectBtn(level); });
  cell.lvBg = Find("LvBg", cell.root);
  cell.free = Find("Free", cell.root);
  cell.paid = Find("Paid", cell.root);
  // Both tracks use the same child names, so each search starts from its own side of the cell.
  cell.freeCollected = Find("CollectedIcon", cell.free);
  cell.paidCollected = Find("CollectedIcon", cell.paid);
  cell.freeMask = Find("MaskImg", cell.free);
  cell.paidMask = Find("MaskImg", cell.paid);

  const std::optional<BattlePassConfig>& config = Pass().Config;
  const auto showReward = [](const Ref<Node>& side, const CommonReward* reward) {
    if (!reward) {
      return;
    }
    AppExtensions::SetSprite(GetChildComponent<Image>("RewardImg", side), reward->GetIconStr(true));
    SetText(GetChildComponent<Text>("RewardCount", side), reward->GetCountStr());
  };
  // Without a season the cells keep the template's pictures and counts.
  if (config) {
    showReward(cell.free, config->InvokeReward(level, true));
    showReward(cell.paid, config->InvokeReward(level, false));
  }
  AddClickEvent(cell.paid->Get<Button>(), [this] { OpenTicket(); });
  boardEffects[static_cast<size_t>(index)] = Find("Effect_BattlePassIGlow", cell.paid);
  // Pushed last, because the list takes a copy: fields set on the local cell after this would not
  // reach it. Cells are made in level order, which puts level 1 at index 0.
  rewardObjs.push_back(cell);
}

// ---- Showing

void UIBattlePass::OnPreShow() {
  RefreshTopBoard();
  RefreshMidBoard(true);
  RefreshCells();
  // The window has now shown this experience, so the home button will not fly it in again.
  Pass().lastAddExp = 0;
  const bool develop = App::DevelopMode();
  AppExtensions::SetActive(m_id, develop);
  if (develop) {
    SetText(m_id, Format("ID:{0}", Pass().GetCurrentID()));
  }
}

void UIBattlePass::OnShowOver() {
  AppExtensions::SetActive(effectTrans, true);
  RefreshPaidRewardEffect();
  if (m_needPlayEffect) {
    // Cleared before the animation starts, so that the refreshes it triggers draw the new level.
    m_needPlayEffect = false;
    PlayLevelUpEffect();
  }
  AppExtensions::SetActive(m_skinGlow, true);
}

void UIBattlePass::OnUpdate() {
  SetText(m_timeText, Pass().GetDeltaTime(true));
  // The cell moves during the animation and with scrolling, so the burst is put back over it at
  // each update while it lives.
  if (m_levelUpEffect && m_levelUpEffect->IsAlive()) {
    FollowRisingCell();
  }
}

void UIBattlePass::OnBackKey() {
  // Rewards taken on the board are still waiting to be shown. The first attempt to leave opens
  // their window, and the pass closes only once none are left.
  if (GameRewardManager::Instance->HasReward()) {
    GameRewardManager::Instance->Show(WindowMode::Pop);
    return;
  }
  CurrentUI().ClosePop();
}

void UIBattlePass::OnPreHide() {
  // The effects go off before the window hides; OnShowOver switches them on again at the next
  // showing.
  AppExtensions::SetActive(effectTrans, false);
  for (const Ref<Node>& glow : boardEffects) {
    AppExtensions::SetActive(glow, false);
  }
  AppExtensions::SetActive(m_skinGlow, false);
}

void UIBattlePass::OnHideOver() {
  MapPopManager::RemoveWindow(Name);
}

void UIBattlePass::OpenTicket() {
  if (!Pass().IsPaidUser()) {
    CurrentUI().PopSub<UIBattlePassTicket>();
  }
}

// ---- The top: level, experience and the ticket

void UIBattlePass::RefreshTopBoard() {
  const BattlePassManager& pass = Pass();
  const BattlePassData& record = pass.CurrentData();
  const int shown = DisplayedLevel();
  SetText(m_lvText, std::to_string(shown));
  // At the last level the bar reads as full, but not while the rise to it is still due: then the
  // old level's numbers are needed.
  if (pass.FinishPass() && !m_needPlayEffect) {
    SetText(m_expText, LocalizationManager::GetLocalizationStr("Hud_Max"));
    SetFill(m_progressImg, 1);
  } else {
    const int needed = record.GetNextLevelExp(pass.ExpConfigs.GetCurrentConfig(), shown);
    // Before the rise the bar shows the total from before the levels were paid. If level 4 costs
    // 10 and the win led to 11, it reads "11/10", and after the rise it goes on with the record's
    // remaining 1.
    const int current = m_needPlayEffect ? pass.tmp_exp : record.exp;
    SetText(m_expText, std::to_string(current) + "/" + std::to_string(needed));
    // A level without a cost would divide by zero, so the bar is simply full.
    SetFill(m_progressImg, needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1.0f);
  }

  const bool bought = pass.IsPaidUser();
  AppExtensions::SetActive(m_purchaseBtn, !bought);
  if (const Ref<Box> box = m_goldTicketText ? m_goldTicketText->Get<Box>() : nullptr) {
    box->SetSize(bought ? kTicketTextBought : kTicketTextOnSale);
    const float y = bought ? 6.0f : (IsSkin1() ? 30.0f : 36.0f);
    m_goldTicketText->SetLocalPosition({0, y, 0});
  }
}

// ---- The board

void UIBattlePass::RefreshMidBoard(bool autoScroll) {
  const int shown = DisplayedLevel();
  for (int i = 0; i < kCells; ++i) {
    // With level 5 shown, its cell stands at 400 + 230 * 4 = 1320 and that of level 6 at 400 + 230
    // * 5 + 25 = 1575. The line, at 525 + 230 * 4 = 1445, falls between them.
    const float gap = i >= shown ? kLineGap : 0;
    rewardObjs[static_cast<size_t>(i)].root->Get<Box>()->SetAnchoredPosition({kFirstCellX + kCellStep * i + gap, 0});
  }
  m_rewardLine->Get<Box>()->SetAnchoredPosition({kFirstLineX + kCellStep * static_cast<float>(shown - 1), 0});
  // After the last level there is no next cell to divide off, so the line goes, except while it
  // still has to move there.
  m_rewardLine->SetActive(!Pass().FinishPass() || m_needPlayEffect);
  m_content->Get<Box>()->SetSize({kCells * kCellWidth + kContentMargin, kContentHeight});
  if (autoScroll) {
    ScrollTo(shown);
  }
}

void UIBattlePass::ScrollTo(int level) {
  if (m_scroll) {
    m_scroll->SetNormalizedPosition(GetScrollFloat(level));
  }
}

// The keep flags hold back the mask of one level's reward that was taken just now, so that it does
// not cover the icon being animated. After a free reward of level 7 the call is (true, false, 7),
// and a later refresh without the flags puts the mask on.
void UIBattlePass::RefreshMidObjs(bool keepFreeMask, bool keepVipMask, int keepLv) {
  const BattlePassData& record = Pass().CurrentData();
  for (int i = 0; i < kCells; ++i) {
    Cell& cell = rewardObjs[static_cast<size_t>(i)];
    const int level = i + 1;
    // The newly won level looks unreached until its rise has played.
    if (m_needPlayEffect && level == record.level) {
      AppExtensions::SetActive(cell.freeCollected, false);
      AppExtensions::SetActive(cell.paidCollected, false);
      AppExtensions::SetActive(cell.collectBtn, false);
      AppExtensions::SetActive(cell.lvBg, true);
      // Forgetting the button makes the refresh after the rise treat it as new and start its idle
      // animation.
      cell.collectShown = false;
    } else {
      RefreshCollectButton(cell, level);
      AppExtensions::SetActive(cell.freeCollected, record.IsCollectedReward(level, true));
      AppExtensions::SetActive(cell.paidCollected, record.IsCollectedReward(level, false));
    }
    const bool keepFree = keepFreeMask && level == keepLv;
    const bool keepPaid = keepVipMask && level == keepLv;
    AppExtensions::SetActive(cell.freeMask, record.IsCollectedReward(level, true) && !keepFree);
    AppExtensions::SetActive(cell.paidMask, record.IsCollectedReward(level, false) && !keepPaid);
  }
}

void UIBattlePass::RefreshCollectButton(Cell& cell, int level) {
  const BattlePassData& record = Pass().CurrentData();
  const bool freeReady = record.IsCanCollectReward(level, true, false);
  const bool paidReady = record.IsCanCollectReward(level, false, false);
  const char* key = nullptr;
  const char* style = nullptr;
  // Green means that something can be taken now, blue that only the ticket is missing. A player
  // without it sees green at a reached level, then blue once the free reward is taken; buying the
  // ticket turns it green again for the paid one.
  if (record.paid ? freeReady || paidReady : freeReady) {
    key = "UIBattlePass_Collect";
    style = "-btngreen";
  } else if (!record.paid && record.IsCanCollectReward(level, false, true)) {
    key = "UIBattlePass_CollectMore";
    style = "-btnblue";
  }
  const bool shown = key != nullptr;
  AppExtensions::SetActive(cell.collectBtn, shown);
  // The level's badge and the button take turns in the same cell, so exactly one of them is on.
  AppExtensions::SetActive(cell.lvBg, !shown);
  if (shown) {
    SetText(cell.collectText, LocalizationManager::GetLocalizationStr(key));
    ApplyButtonStyle(cell.collectImage, cell.collectText, Find<Node>(std::string("CollectStyle") + style));
    // Started only when the button appears; a refresh of a button already shown would otherwise
    // restart the animation.
    if (!cell.collectShown) {
      PlayOn("AniBtnIdle", cell.collectBtn->GetNode());
    }
  }
  cell.collectShown = shown;
}

void UIBattlePass::RefreshPaidRewardEffect() {
  const BattlePassData& record = Pass().CurrentData();
  for (int i = 0; i < kCells; ++i) {
    // The glow marks each paid reward not yet taken, whether or not its level is reached or the
    // ticket bought.
    AppExtensions::SetActive(boardEffects[static_cast<size_t>(i)], !record.IsCollectedReward(i + 1, false));
  }
}

// ---- Taking a level's rewards

void UIBattlePass::OnClickCollectBtn(int level) {
  BattlePassManager& pass = Pass();
  bool free = false;
  bool paid = false;
  if (pass.IsPaidUser()) {
    // Both tracks are tried, and AcceptReward returns false for one that is not ready or already
    // taken. The two results then say which sides to animate.
    free = pass.AcceptReward(level, true);
    paid = pass.AcceptReward(level, false);
  } else if (pass.CurrentData().IsCanCollectReward(level, true, false)) {
    free = pass.AcceptReward(level, true);
  } else {
    // Nothing free is left here, which is the blue button's case, so the click leads to the
    // ticket.
    CurrentUI().PopSub<UIBattlePassTicket>();
  }
  // Usually the end of the way for a click that only opened the ticket. If earlier rewards still
  // wait, the redraw below runs with both flags false and animates nothing.
  if (!GameRewardManager::Instance->HasReward()) {
    return;
  }
  RefreshMidObjs(free, paid, level);
  PlayCollectEffects(level, free, paid);
  RefreshPaidRewardEffect();
}

void UIBattlePass::PlayCollectEffects(int level, bool free, bool paid) {
  const Cell& cell = rewardObjs[static_cast<size_t>(level - 1)];
  const auto glow = [this](const char* name, const Ref<Node>& side, bool withSound, bool refresh) {
    if (!EffectManager::Instance) {
      return;
    }
    auto effect = EffectManager::Instance->CreateEffect<ParticleEffect>(name);
    effect->SetTarget(side, true)->SetLocalPosition({0, 0, 0})->SetScale(kEffectScale);
    if (withSound) {
      effect->SetAudio("sound_battlepass_getitem");
    }
    if (refresh) {
      // Redraws the cells once the glow has had its time, which brings the masks that were held
      // back.
      effect->SetCallBack(Callback(this, [this] { RefreshCells(); }), kCollectRefreshSeconds);
    }
    effect->Play();
  };
  if (free) {
    glow("Effect_BattlePassIFreeGlow", cell.free, true, true);
    PlayOn("AniBattlePass_Collectedlcon", cell.freeCollected);
  }
  if (paid) {
    // When both tracks were taken, the free glow already brings the sound and the refresh, so the
    // paid one leaves them out. Taken alone, it brings its own.
    glow("Effect_BattlePassIPaidGlow", cell.paid, !free, !free);
    PlayOn("AniBattlePass_Collectedlcon", cell.paidCollected);
  }
}

// ---- The rise of a level

void UIBattlePass::PlayLevelUpEffect() {
  // Input stays locked until OnLineMoved, which runs when the line's animation completes; without
  // that call the window would not respond again.
  LockEvent();
  const int newCell = Pass().CurrentData().level - 1;
  // A level outside the board gives no cell: the line still moves, but no cell does and the burst
  // stays where it is.
  const Ref<Node> cell = newCell >= 0 && newCell < kCells ? rewardObjs[static_cast<size_t>(newCell)].root : nullptr;
  // The burst stands in the window's layout, behind its words, where an effect made for the occasion would be drawn
  // over all of them; it goes off over the cell of the new level, wherever the board stands on this screen.
  m_risingCell = cell;
  // Placed before it plays, so that the first frame is already over the right cell.
  FollowRisingCell();
  if (m_levelUpEffect) {
    m_levelUpEffect->Play();
  }
  // The bar changes to the new level while the line is still moving. OnShowOver has cleared
  // m_needPlayEffect by then, so the record's own numbers are drawn.
  Timer::AddDelayFunc(kTopRefreshSeconds, Callback(this, &UIBattlePass::RefreshTopBoard));
  if (IsSkin1()) {
    GameAudioManager::PlaySound("sound_battlepassunlock", kUnlockSoundSeconds);
  }
  AgileManager::Mode2("UIBattlePass_Line", m_rewardLine)
      .OnSubItemComplete(Callback<void(int)>(this,
                                             [this, cell](int step) {
                                               // The cell moves and the line is shifted at step 1
                                               // alone; the other steps pass through here without
                                               // effect.
                                               if (step != 1) {
                                                 return;
                                               }
                                               if (cell) {
                                                 AgileManager::Mode2("UIBattlePass_ObjMove", cell)
                                                     .BanOriginal()
                                                     .TimeAction(kCellMoveActionSeconds,
                                                                 Callback<void(Ref<Node>)>(this,
                                                                                           [this](Ref<Node>) {
                                                                                             // Almost as soon as the cell starts to move, it gets
                                                                                             // its collect button and glow, as the level now
                                                                                             // counts as reached.
                                                                                             RefreshCells();
                                                                                             RefreshPaidRewardEffect();
                                                                                           }))
                                                     .Play();
                                               }
                                               const Vec3 at = m_rewardLine->LocalPosition();
                                               // Moves the line's node one cell to the right, past
                                               // the new level.
                                               m_rewardLine->SetLocalPosition({at.x + kCellStep, at.y, 0});
                                             }))
      .OnAllComplete(Callback(this, [this] { OnLineMoved(); }))
      .Play();
}

void UIBattlePass::FollowRisingCell() {
  if (!m_levelUpEffect || !m_risingCell) {
    return;
  }
  const Ref<Node> burst = m_levelUpEffect->GetNode();
  const DVec3 cell = m_risingCell->WorldPosition();
  // Only x and y come from the cell. The burst keeps its own depth, and with it its place among
  // the window's layers.
  burst->SetWorldPosition({cell.x, cell.y, burst->WorldPosition().z});
}

void UIBattlePass::OnLineMoved() {
  // Computes every position afresh from the level, so whatever offsets the animation left are
  // replaced by exact ones. It does not scroll, so the board stays where the player sees it.
  RefreshMidBoard(false);
  UnLockEvent();
  RefreshCells();
}

}  // namespace lh
