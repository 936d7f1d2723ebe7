/*
 * Fills the list of unmet goals and runs the boards of two streak events, sailing and rocket, on a
 * window. Bind comes first, since the other methods use the nodes and the window it stores. Create
 * then makes a corner board for each running event, Show fills it from the event's progress, and
 * UpdateCountdowns keeps its time current. ShowNextLossNotice replaces the window's content with
 * one event's notice at a time, in the order given by QuitUIManager.
 */
#include "level_ui/fail_boards.h"

#include "board/game_area.h"
#include "elements/views/state_pool.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "framework/ui/ui_window.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level_ui/window_tweens.h"
#include "platform/anim/clip_player.h"
#include "platform/core/format.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "shell/data/global_vars.h"
#include "shell/quit_ui_manager.h"
#include "shell/time/count_down_manager.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using Cache = GameObjectPool::CacheLevel;

/// The arrow of the rocket board for streak levels 0 to 5, as on the level-start window.
constexpr std::array<float, StreakBoards::kRocketStops> kRocketArrowAngles{80, 40, 0, -40, -80};
// Added to the arrow's angle for the bomb: at progress 1 the arrow stands at 40 and the bomb at
// 85.
constexpr float kBombTurn = 45;

// An event whose manager does not exist counts as not running, and its progress below as 0.
template <class Manager>
bool Running() {
  return Manager::instance && Manager::instance->IsActive();
}

template <class Manager>
int Progress() {
  return Manager::instance ? Manager::instance->TmpProgress : 0;
}

/// Fades a corner board away, then hides it.
void HideCornerBoard(const Ref<Node>& board) {
  if (board && board->IsActive()) {
    // The callback holds its own reference to the board, so the node is still there when the clip
    // ends.
    PlayOn("UIStage_TreasureEnterHide", board, {board, [board] { AppExtensions::SetActive(board, false); }});
  }
}

void SetCountdown(const Ref<Text>& text, const std::string& key) {
  // A hidden text is left alone, which also covers the sailing time while the event is always
  // open.
  if (text && text->GetNode()->IsActive() && CountDownManager::Instance) {
    text->SetText(CountDownManager::Instance->GetCountDownStr(key, CountDownType::Local, true));
  }
}

}  // namespace

// ---- The goals still wanted

void MissingTargets::Bind(const UIWindow& window) {
  // Slots count from 0 and node names from 1: slot 0 is CollectTarget1. The window must hold an
  // image for each slot, as the result is used without a null test.
  for (int index = 0; index < kSlots; ++index) {
    const auto slot = static_cast<size_t>(index);
    m_collectImg[slot] = window.Find<Image>("CollectTarget" + ToText(index + 1));
    m_targetCountNum[slot] = UIWindow::GetChildComponent<Text>("CollectNum", m_collectImg[slot]->GetNode());
  }
}

// Without a running level the slots stay as they are.
void MissingTargets::Refresh() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!logic || !logic->gameArea) {
    return;
  }
  for (size_t slot = 0; slot < kSlots; ++slot) {
    const CollectItem& target = logic->gameArea->CollectTargets[slot];
    const Ref<Node> icon = m_collectImg[slot]->GetNode();
    // With a goal of 10, a count of 9 leaves 1 and shows "9/10"; a count of 10 or more hides the
    // slot.
    const bool wanted = target.target != GameElements::None && target.targetNum - target.currentNum >= 1;
    AppExtensions::SetActive(icon, wanted);
    if (!wanted) {
      continue;
    }
    AppExtensions::SetSprite(m_collectImg[slot], GameUitil::GetCollectIcon(target.target, target.color));
    AppExtensions::SetActive(m_targetCountNum[slot]->GetNode(), true);
    m_targetCountNum[slot]->SetText(ToText(target.currentNum) + "/" + ToText(target.targetNum));
  }
}

// ---- What the corner boards show

StreakBoards::SailLayout StreakBoards::SailLayoutFor(int progress) {
  // The flags tell which marks have a position of their own. The empty vectors are fillers that
  // ShowSailBoard does not apply. Progress above 3 uses the layout of 3.
  if (progress <= 1) {
    return {{Vec2{100, -45}, Vec2{}, Vec2{}}, {true, false, false}, "a_sail1_button_icon"};
  }
  if (progress == 2) {
    return {{Vec2{121.9f, -85.9f}, Vec2{72.5f, -25}, Vec2{}}, {true, true, false}, "a_sail2_button_icon"};
  }
  return {{Vec2{118.2f, -85.9f}, Vec2{72.5f, -25}, Vec2{133.2f, -160.2f}}, {true, true, true}, "a_sail3_button_icon"};
}

// The number sprite and the arrow both go through this clamp, so they point at the same stop and
// the angle table is not read out of range.
int StreakBoards::RocketStop(int progress) {
  return std::clamp(progress, 0, kRocketStops - 1);
}

std::string StreakBoards::RocketNumberSprite(int index, int progress) {
  // At progress 2, index 2 gives "a_turntable_3_1", the marked number, and index 1 gives
  // "a_turntable_2".
  return "a_turntable_" + ToText(index + 1) + (index == RocketStop(progress) ? "_1" : "");
}

float StreakBoards::RocketArrowAngle(int progress) {
  return kRocketArrowAngles[static_cast<size_t>(RocketStop(progress))];
}

// ---- Making the boards

void StreakBoards::Bind(UIWindow& window, std::vector<Ref<Node>> otherContent) {
  // A plain pointer that owns nothing: the window has to outlive the use of these boards.
  m_window = &window;
  m_otherContent = std::move(otherContent);
  m_settingSailBoardMid = window.Find<Node>("SettingSailBoard");
  m_rocketAssistedBoardMid = window.Find<Node>("RocketAssistedBoard");
}

// Returns null when there is no pool or the prefab cannot be made, and both callers then leave the
// board's parts unbound.
Ref<Node> StreakBoards::MakeCornerBoard(const std::string& name, Vec2 at) {
  StateObjectPool* pool = CurrentStatePool();
  const Ref<Node> board = pool ? pool->CreatePrefab(name, Cache::NoCache) : Ref<Node>();
  if (!board) {
    return board;
  }
  board->SetParent(m_window->transform, Keep::Local);
  board->SetLocalScale({1, 1, 1});
  if (const Ref<Box> box = board->Get<Box>()) {
    box->SetAnchoredPosition(at);
  }
  return board;
}

// May be called again: a board that exists is kept, and one whose event has started since is
// added.
void StreakBoards::Create() {
  if (Running<SettingSailManager>() && !m_settingSailBoard) {
    CreateSailBoard();
  }
  if (Running<RocketAssistedManager>() && !m_rocketAssistedBoard) {
    CreateRocketBoard();
  }
}

void StreakBoards::CreateSailBoard() {
  m_settingSailBoard = MakeCornerBoard("SettingSailPrefab", kCornerAt);
  if (!m_settingSailBoard) {
    return;
  }
  // These parts are looked up through the window, which works because MakeCornerBoard has already
  // attached the board to it.
  m_settingSail_boat = m_window->Find<Image>("SS_Boat");
  for (int mark = 0; mark < kSailMarks; ++mark) {
    m_settingSail_lv[static_cast<size_t>(mark)] = m_window->Find<Node>("Lv" + ToText(mark + 1));
  }
  m_settingSail_time = m_window->Find<Text>("SS_Time");
}

void StreakBoards::CreateRocketBoard() {
  m_rocketAssistedBoard = MakeCornerBoard("RocketAssistedPrefab", kRocketCornerAt);
  if (!m_rocketAssistedBoard) {
    return;
  }
  // Here the board only informs; it opens nothing.
  if (const Ref<Button> button = m_rocketAssistedBoard->Get<Button>()) {
    button->SetEnabled(false);
  }
  const Ref<Node> board = m_rocketAssistedBoard;
  // Node names start at "num0" here, while the sprites start at 1, so "num0" shows
  // "a_turntable_1".
  for (int number = 0; number < kRocketStops; ++number) {
    m_rocketAssistedNumbers[static_cast<size_t>(number)] =
        UIWindow::GetChildComponent<Image>("num" + ToText(number), board);
  }
  m_rocketAssistedCross = UIWindow::Find("Cross", board);
  m_rocketAssistedFly = UIWindow::Find("Bomb", board);
  m_rocketAssistedArrow = UIWindow::Find("Arrow", board);
  m_rocketAssistedTime = UIWindow::GetChildComponent<Text>("RA_Time", board);
}

// ---- Showing them

void StreakBoards::Show() {
  ShowSailBoard();
  ShowRocketBoard();
}

void StreakBoards::ShowSailBoard() {
  if (!m_settingSailBoard) {
    return;
  }
  const int progress = Progress<SettingSailManager>();
  // A board made earlier is hidden again when its event has ended or the streak is at 0.
  const bool shown = Running<SettingSailManager>() && progress >= 1;
  AppExtensions::SetActive(m_settingSailBoard, shown);
  if (!shown) {
    return;
  }
  PlayOn("UIStage_TreasureEnterShow", m_settingSailBoard);
  // Without the rocket event the sailing event never closes, so its level shows where the time would.
  const bool alwaysOpen = GlobalVars::SettingSailAlwaysOpen();
  AppExtensions::SetActive(m_settingSail_time ? m_settingSail_time->GetNode() : Ref<Node>(), !alwaysOpen);
  AppExtensions::SetActive(UIWindow::Find("SS_Level", m_settingSailBoard), alwaysOpen);
  const SailLayout layout = SailLayoutFor(progress);
  // Progress 2 shows marks 0 and 1. Only marks flagged in the layout are moved.
  for (size_t mark = 0; mark < kSailMarks; ++mark) {
    const Ref<Node>& node = m_settingSail_lv[mark];
    AppExtensions::SetActive(node, static_cast<int>(mark) < progress);
    const Ref<Box> box = node ? node->Get<Box>() : Ref<Box>();
    if (box && layout.placed[mark]) {
      box->SetAnchoredPosition(layout.marks[mark]);
    }
  }
  AppExtensions::SetSprite(m_settingSail_boat, layout.boat);
}

void StreakBoards::ShowRocketBoard() {
  if (!m_rocketAssistedBoard) {
    return;
  }
  const int progress = Progress<RocketAssistedManager>();
  const bool shown = Running<RocketAssistedManager>() && progress > 0;
  AppExtensions::SetActive(m_rocketAssistedBoard, shown);
  if (!shown) {
    return;
  }
  const Ref<Node> board = m_rocketAssistedBoard;
  // The idle clip waits for the entry clip to finish, as both play on the same node.
  PlayOn("UIStage_TreasureEnterShow", board, {board, [board] {
                                                if (const Ref<ClipPlayer> clips = board->Get<ClipPlayer>()) {
                                                  clips->Play("AniRocketAssistedIdle");
                                                }
                                              }});
  for (int number = 0; number < kRocketStops; ++number) {
    AppExtensions::SetSprite(m_rocketAssistedNumbers[static_cast<size_t>(number)],
                             RocketNumberSprite(number, progress));
  }
  AppExtensions::SetActive(m_rocketAssistedCross, true);
  const float angle = RocketArrowAngle(progress);
  if (m_rocketAssistedArrow) {
    m_rocketAssistedArrow->SetLocalAngles({0, 0, angle});
  }
  if (m_rocketAssistedFly) {
    m_rocketAssistedFly->SetLocalAngles({0, 0, angle + kBombTurn});
  }
}

// Takes the corner boards away at once, without a clip.
void StreakBoards::HideCorners() {
  AppExtensions::SetActive(m_settingSailBoard, false);
  AppExtensions::SetActive(m_rocketAssistedBoard, false);
}

void StreakBoards::HideNotices() {
  AppExtensions::SetActive(m_settingSailBoardMid, false);
  AppExtensions::SetActive(m_rocketAssistedBoardMid, false);
}

void StreakBoards::UpdateCountdowns() {
  // The event may end while its board is up; the time is then no longer written.
  if (Running<SettingSailManager>() && m_settingSailBoard) {
    SetCountdown(m_settingSail_time, "SettingSailTime");
  }
  if (Running<RocketAssistedManager>() && m_rocketAssistedBoard) {
    SetCountdown(m_rocketAssistedTime, "RocketAssistedTime");
  }
}

// Plays the leaving clip but does not deactivate the boards afterwards, unlike HideCornerBoard.
void StreakBoards::PlayHide() {
  for (const Ref<Node>& board : {m_settingSailBoard, m_rocketAssistedBoard}) {
    if (board && board->IsActive()) {
      PlayOn("UIStage_TreasureEnterHide", board);
    }
  }
}

// ---- The notices before a loss

bool StreakBoards::ShowNextLossNotice() {
  // Moves on before reading, so each call handles the next event. True means that no notice is
  // left; false means the caller has to wait for another call.
  QuitUIManager::FindNextActivity();
  switch (QuitUIManager::GetCurrentActivity()) {
    case QuitUIManager::LossAcitvity::SettingSail:
      ShowSailNotice();
      return false;
    case QuitUIManager::LossAcitvity::RocketAssistedManager:
      ShowRocketNotice();
      return false;
    case QuitUIManager::LossAcitvity::None:
      return true;
    case QuitUIManager::LossAcitvity::Max:
      return false;
  }
  return false;
}

// Nothing in this class shows this content again.
void StreakBoards::HideOtherContent() {
  for (const Ref<Node>& node : m_otherContent) {
    AppExtensions::SetActive(node, false);
  }
}

// The corner board fades while the notice comes up. Levels count from 1 here, so progress 2 lights
// Level1 and Level2. The rocket notice is hidden because it may have been shown by the call
// before.
void StreakBoards::ShowSailNotice() {
  HideCornerBoard(m_settingSailBoard);
  const int progress = Progress<SettingSailManager>();
  for (int level = 1; level <= kSailMarks; ++level) {
    AppExtensions::SetActive(UIWindow::Find("Level" + ToText(level), m_settingSailBoardMid), progress >= level);
  }
  AppExtensions::SetSprite(UIWindow::GetChildComponent<Image>("Image", m_settingSailBoardMid),
                           SettingSailManager::BoatSprite(progress));
  HideOtherContent();
  AppExtensions::SetActive(m_rocketAssistedBoardMid, false);
  AppExtensions::SetActive(m_settingSailBoardMid, true);
  PlayOn("SubWindow_Show_Common", m_settingSailBoardMid);
}

void StreakBoards::ShowRocketNotice() {
  HideCornerBoard(m_rocketAssistedBoard);
  // The progress goes into the name unclamped: 3 gives "a_rocket3_button_icon".
  AppExtensions::SetSprite(UIWindow::GetChildComponent<Image>("Image", m_rocketAssistedBoardMid),
                           "a_rocket" + ToText(Progress<RocketAssistedManager>()) + "_button_icon");
  // Hides a sailing notice left by an earlier call, so the two never stand on top of each other.
  AppExtensions::SetActive(m_settingSailBoardMid, false);
  HideOtherContent();
  AppExtensions::SetActive(m_rocketAssistedBoardMid, true);
  PlayOn("SubWindow_Show_Common", m_rocketAssistedBoardMid);
}

}  // namespace lh
