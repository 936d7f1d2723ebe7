#include "measurements.h"

#include <fmt/format.h>
#include <malloc.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>

#include "backend_load.h"
#include "cloud/rest/cloud_request.h"
#include "devtools/tester/auto_play_area.h"
#include "drive/commands.h"
#include "drive/run.h"
#include "framework/start_game.h"
#include "listener_load.h"
#include "platform/audio/audio.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/device/launch_options.h"
#include "platform/engine.h"
#include "platform/net/http.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/scene/attributes.h"
#include "platform/scene/background_work.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/image.h"
#include "platform/ui/pointers.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "route_sweep.h"

namespace lh::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr IVec2 kScreenSize{1280, 720};
constexpr const char* kFullBoard = LUMENHALL_BENCH_LEVELS "/full_board.level";
constexpr const char* kFinishedRooms = LUMENHALL_BENCH_LEVELS "/finished_rooms.txt";
/// The two rainbows of the full board, side by side.
constexpr const char* kRainbowSwap = "swap 6 4 7 4";
constexpr int kMovesPlayed = 40;
constexpr int kFewLevels = 10;
constexpr int kManyLevels = 100;
constexpr int kFewSearches = 10;
constexpr int kManySearches = 100;
constexpr double kPercentile = 0.99;
constexpr double kBytesInKilobyte = 1024;
constexpr int kTapsTimed = 300;
constexpr uint32_t kTapSeed = 7;
constexpr double kRandomPlaySeconds = 120;
/// The frames of the finished room timed while it stands idle: its ambient effects and idle animations play.
constexpr double kRoomSecondsTimed = 5;
/// The battle pass's board timed while it stands open: its thirty levels' cells, each paid reward glowing.
constexpr double kPassSecondsTimed = 5;
/// A season near its end, no reward taken and no ticket: every cell offers its rewards, every paid one glows.
constexpr const char* kPassNearItsEnd =
    R"(set UserBattlePassData "{\"id\":319,\"paid\":false,\"exp\":0,\"level\":30,\"getRewards\":)"
    R"([0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}")";
/// As many rows as the longest leaderboard, scrolled at a row every other frame.
constexpr int kListRows = 300;
constexpr float kListRowHeight = 90;
constexpr float kListScrollPerFrame = kListRowHeight / 2;
constexpr int kListFramesTimed = 240;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// What `clock_gettime` gives, which another process can compare with its own reading.
double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A field of /proc/self/status, in bytes: "VmRSS" is the memory in use, "VmHWM" its peak.
double MemoryFigure(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) {
      return std::stod(line.substr(field.size() + 1)) * kBytesInKilobyte;
    }
  }
  throw std::runtime_error("the system does not tell " + field);
}

/// The game in this process with a fresh data folder, as the driver runs it, with nothing drawn unless asked.
class Game {
 public:
  Game()
      : m_folder(MakeFolder()), m_run(drive::Handover{.seed = 1, .utc_ticks = DateTime(2026, 1, 31, 9, 0, 0).Ticks()}) {
    LaunchOptions launch;
    launch.data_dir = m_folder;
    launch.Apply(LaunchOptions::DefaultData::Fresh);
    Screen::SetSize(kScreenSize);
  }

  ~Game() {
    Engine::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  drive::Reply Do(const std::string& line) { return drive::Perform(m_run, line); }
  drive::Run& Run() { return m_run; }

  /// The level is entered from the list home: a room's arrival would play its stories over the level. The level is
  /// played in the first level's place, whose tutorial would refuse every move but the one it teaches.
  void EnterFullBoard() {
    Do("set FinishedFtue \"1,2,3,4,5,10,20,30\"");
    Do("flag CloudSwitchMenuMode_Android 1");
    Do(std::string("level ") + kFullBoard);
    Do("settle");
  }

  void LeaveLevel() { drive::GoHome(m_run); }

  /// The home as a player reaches it from the title.
  void EnterHome() {
    Do("flag CloudSwitchMenuMode_Android 1");
    Do("boot");
    Do("tap UILogin/ButtonPlay");
    Do("await MenuState");
    Do("run 2");
  }

  /// The decorated home of a player who has finished every released room.
  void EnterFinishedRoom() {
    PlayScript(kFinishedRooms);
    Do("boot");
    Do("tap UILogin/ButtonPlay");
    Do("await MapState");
    Do("run 2");
  }

  /// The battle pass's window over the list home, where nothing else pops up first.
  void EnterPassWindow() {
    Do("set FinishedFtue \"1,2,3,4,5,10,20,30\"");
    Do("set AvailabeStage 40");
    Do(kPassNearItsEnd);
    for (const char* offer : {"DailyReward", "ReturnReward", "VolatileGift", "PiggyBank", "Ads"}) {
      Do(std::string("flag CloudSwitch") + offer + " 0");
    }
    EnterHome();
    Do("pop UIBattlePass");
    Do("await UIBattlePass");
    Do("run 2");
  }

 private:
  /// Performs each line of a driver script, skipping blank lines and comments as the driver does.
  void PlayScript(const std::string& path) {
    std::ifstream script(path);
    if (!script) {
      throw std::runtime_error("cannot read " + path);
    }
    for (std::string line; std::getline(script, line);) {
      if (!line.empty() && !line.starts_with('#')) {
        Do(line);
      }
    }
  }

  static std::string MakeFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "lumenhall-bench-XXXXXX").string();
    if (!mkdtemp(path.data())) {
      throw std::runtime_error("cannot make a data folder");
    }
    return path;
  }

  std::string m_folder;
  drive::Run m_run;
};

Figures PlayWithoutDrawing() {
  Game game;
  game.EnterFullBoard();
  const Clock::time_point start = Clock::now();
  const double game_start = Time::PreciseReal();
  game.Do("play " + std::to_string(kMovesPlayed));
  return {{"game_seconds", Time::PreciseReal() - game_start}, {"real_seconds", SecondsSince(start)}};
}

/// The same quads as `list`, from one buffer in one call: what drawing them would cost if the game did no work.
DrawList ReadyQuads(const DrawList& list) {
  DrawList ready;
  ready.size = list.size;
  ready.vertices = list.vertices;
  for (const DrawList::Step& step : list.steps) {
    if (std::holds_alternative<DrawList::Wipe>(step) && ready.steps.empty()) {
      ready.steps.push_back(step);
    }
    if (const auto* triangles = std::get_if<DrawList::Triangles>(&step)) {
      ready.steps.emplace_back(DrawList::Triangles{triangles->texture, {}, 0, static_cast<int>(list.vertices.size())});
      break;
    }
  }
  return ready;
}

/// Times each frame of the two rainbows' swap until the board rests: the game's update, its batching, and drawing.
class FrameTimer {
 public:
  void Watch(drive::Run& run) {
    m_frame_start = Clock::now();
    run.WatchFrames([this] { OnFrame(); });
  }

  Figures Results() const {
    return {{"work", Percentile(m_work, kPercentile)},   {"draw", Percentile(m_draw, kPercentile)},
            {"whole", Percentile(m_whole, kPercentile)}, {"ready", Percentile(m_ready, kPercentile)},
            {"draw_calls", m_most_draw_calls},           {"frames", static_cast<double>(m_work.size())}};
  }

 private:
  void OnFrame() {
    const double update = SecondsSince(m_frame_start);
    Clock::time_point start = Clock::now();
    const DrawList list = Renderer::RecordScreen();
    const double batching = SecondsSince(start);
    start = Clock::now();
    Renderer::DrawUnseen(list);
    const double drawing = SecondsSince(start);
    const DrawList ready = ReadyQuads(list);
    start = Clock::now();
    Renderer::DrawUnseen(ready);
    m_ready.push_back(SecondsSince(start));
    m_work.push_back(update + batching);
    m_draw.push_back(drawing);
    m_whole.push_back(update + batching + drawing);
    m_most_draw_calls = std::max(m_most_draw_calls, static_cast<double>(list.DrawCalls()));
    m_frame_start = Clock::now();
  }

  Clock::time_point m_frame_start;
  std::vector<double> m_work;
  std::vector<double> m_draw;
  std::vector<double> m_whole;
  std::vector<double> m_ready;
  double m_most_draw_calls = 0;
};

Figures RainbowFrames() {
  Game game;
  game.EnterFullBoard();
  // The first drawing uploads the textures, which no later frame does again.
  Renderer::DrawUnseen(Renderer::RecordScreen());
  FrameTimer timer;
  timer.Watch(game.Run());
  game.Do(kRainbowSwap);
  game.Run().WatchFrames({});
  return timer.Results();
}

/// A place standing idle for that long, every frame timed.
Figures IdleFrames(void (Game::*enter)(), double seconds) {
  Game game;
  (game.*enter)();
  Renderer::DrawUnseen(Renderer::RecordScreen());
  FrameTimer timer;
  timer.Watch(game.Run());
  game.Do("run " + std::to_string(seconds));
  game.Run().WatchFrames({});
  return timer.Results();
}

/// The first frame, as the game's own start makes it: a window, the game, sound, one frame shown.
Figures FirstFrameOfTheGame() {
  LaunchOptions launch;
  launch.Apply(LaunchOptions::DefaultData::Fresh);
  Display::OpenWindow("Lumenhall", kScreenSize.x, kScreenSize.y);
  StartGame();
  Audio::OpenDevice();
  Engine::RunFrame();
  Renderer::DrawFrame();
  Renderer::WaitForDrawing();
  return {{"shown_at", MonotonicSeconds()}};
}

Figures FirstFrameOfAnEmptyWindow() {
  Display::OpenWindow("Lumenhall", kScreenSize.x, kScreenSize.y);
  Renderer::DrawFrame();
  Renderer::WaitForDrawing();
  return {{"shown_at", MonotonicSeconds()}, {"peak", MemoryFigure("VmHWM")}};
}

/// A row of a list as a leaderboard draws one: its ground, a picture and three texts, filled with the row's index.
Ref<Node> MakeListRow(const Ref<Node>& parent) {
  const Ref<Node> row = Node::Create("Row", parent);
  row->Add<Box>()->SetAnchors({0, 1}, {1, 1});
  row->Get<Box>()->SetOffsets({20, -kListRowHeight}, {-20, 0});
  row->Add<Image>();
  const auto child = [&row](const char* name, Vec2 min, Vec2 max) {
    const Ref<Node> node = Node::Create(name, row);
    node->Add<Box>()->SetAnchors(min, max);
    return node;
  };
  child("Picture", {0.02f, 0.1f}, {0.1f, 0.9f})->Add<Image>();
  for (const auto& [name, from, to] :
       {std::tuple{"Name", 0.12f, 0.6f}, {"Members", 0.62f, 0.8f}, {"Score", 0.82f, 1}}) {
    child(name, {from, 0.1f}, {to, 0.9f})->Add<Text>()->SetWrap(false);
  }
  return row;
}

void FillListRow(const Ref<Node>& row, int index) {
  row->Find("Name")->Get<Text>()->SetText("Player number " + std::to_string(index));
  row->Find("Members")->Get<Text>()->SetText(std::to_string(index % 20) + "/20");
  row->Find("Score")->Get<Text>()->SetText(std::to_string(100000 - index));
}

/// A list of 300 rows on the whole screen over the title, timed while it stands and while it scrolls: a frame of
/// scrolling only refills the row objects that come into view.
Figures ListFrames() {
  Game game;
  game.Do("boot");
  const Ref<Canvas> canvas = Node::Create("ListCanvas")->Add<Canvas>();
  canvas->SetCamera(Node::Create("ListCamera")->Add<Camera>());
  const Ref<Node> view = Node::Create("List", canvas->GetNode());
  view->Add<Box>()->FillParent();
  view->Add<ClipRect>();
  const Ref<Node> content = Node::Create("Content", view);
  content->Add<Box>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->Get<Box>()->SetPivot({0.5f, 1});
  MakeListRow(view)->SetName("Row");
  const Ref<RecyclingList> list = view->Add<RecyclingList>();
  list->Configure(Attributes());
  list->SetRowCallback(&FillListRow);
  list->SetRowCount(kListRows);
  list->RefillFrom(0);
  Renderer::DrawUnseen(Renderer::RecordScreen());
  const auto timeFrames = [&](float step) {
    std::vector<double> seconds;
    for (int frame = 0; frame < kListFramesTimed; ++frame) {
      const Clock::time_point start = Clock::now();
      list->ScrollTo(list->Offset() + step);
      game.Run().Frame();
      Renderer::RecordScreen();
      seconds.push_back(SecondsSince(start));
    }
    return Percentile(seconds, kPercentile);
  };
  const double standing = timeFrames(0);
  const double scrolling = timeFrames(kListScrollPerFrame);
  return {{"standing", standing}, {"scrolling", scrolling}, {"objects", static_cast<double>(content->ChildCount())}};
}

/// The whole game in a window, through the swap of the two rainbows, every frame drawn.
Figures PeakOfTheGame() {
  Display::OpenWindow("Lumenhall", kScreenSize.x, kScreenSize.y);
  Game game;
  game.Run().WatchFrames([] { Renderer::DrawFrame(); });
  game.EnterFullBoard();
  game.Do(kRainbowSwap);
  return {{"peak", MemoryFigure("VmHWM")}};
}

/// Each level entered, its rainbows swapped, drawn once and left.
Figures ManyLevels() {
  Game game;
  Figures figures;
  for (int level = 1; level <= kManyLevels; ++level) {
    game.EnterFullBoard();
    game.Do(kRainbowSwap);
    Renderer::DrawUnseen(Renderer::RecordScreen());
    game.LeaveLevel();
    if (level == kFewLevels || level == kManyLevels) {
      // What the allocator keeps for later is no memory that the game holds.
      malloc_trim(0);
      figures["after_" + std::to_string(level)] = MemoryFigure("VmRSS");
    }
  }
  return figures;
}

/// One frame of the level at rest as the player sees it: the game's update, its batching and drawing.
double DrawnFrameSeconds(Game& game) {
  const Clock::time_point start = Clock::now();
  game.Run().Frame();
  Renderer::DrawUnseen(Renderer::RecordScreen());
  return SecondsSince(start);
}

/// The automatic tester's search of the full board, each timed beside a drawn frame of the same board, so that both
/// meet the machine in the same moods; with the memory that the searches hold after a few and after many. The first
/// search and the first drawing are not timed: they make the tester's tiles and upload the textures.
Figures Searches() {
  Game game;
  game.EnterFullBoard();
  AutoPlayArea& tester = AutoPlayArea::Instance();
  tester.FindBestMatchByScore();
  Renderer::DrawUnseen(Renderer::RecordScreen());
  std::vector<double> searches;
  std::vector<double> frames;
  Figures figures;
  for (int search = 1; search <= kManySearches; ++search) {
    const Clock::time_point start = Clock::now();
    tester.FindBestMatchByScore();
    searches.push_back(SecondsSince(start));
    frames.push_back(DrawnFrameSeconds(game));
    if (search == kFewSearches || search == kManySearches) {
      malloc_trim(0);
      figures["after_" + std::to_string(search)] = MemoryFigure("VmRSS");
    }
  }
  figures["search"] = Percentile(searches, kPercentile);
  figures["frame"] = Percentile(frames, kPercentile);
  figures["moves"] = static_cast<double>(tester.targetPositions.size());
  return figures;
}

/// The places where taps and random play are measured, by name: each brings a fresh game there.
const std::map<std::string, void (Game::*)()>& Places() {
  static const std::map<std::string, void (Game::*)()> kPlaces = {
      {"level", &Game::EnterFullBoard},
      {"home", &Game::EnterHome},
      {"finished room", &Game::EnterFinishedRoom},
  };
  return kPlaces;
}

/// The hit tests of taps at random points, each the first of its frame, which sorts the scene for it; each beside a
/// drawn frame of the same place, which sorts the scene too, and so comes after the tap.
Figures TapsAt(void (Game::*enter)()) {
  Game game;
  (game.*enter)();
  Renderer::DrawUnseen(Renderer::RecordScreen());
  std::mt19937 random(kTapSeed);
  std::uniform_real_distribution<float> share(0, 1);
  std::vector<double> taps;
  std::vector<double> frames;
  for (int tap = 0; tap < kTapsTimed; ++tap) {
    game.Run().Frame();
    const Vec2 point = Vec2(share(random), share(random)) * Vec2(Screen::Size());
    const Clock::time_point start = Clock::now();
    Pointers::ReceiverOf(Pointers::NodeAt(point));
    taps.push_back(SecondsSince(start));
    frames.push_back(DrawnFrameSeconds(game));
  }
  return {{"tap", Percentile(taps, kPercentile)}, {"frame", Percentile(frames, kPercentile)}};
}

/// 100,000 records of some 120 bytes: 12 MB, as a query for an account's shared records may be answered.
constexpr int kLongAnswerRecords = 100'000;
constexpr size_t kNoteLength = 80;
/// What a query keeps of them.
constexpr size_t kRecordsKept = 50;
constexpr int kLongAnswerReads = 3;
constexpr const char* kLongAnswerPath = "/api/long-answer";

std::string LongAnswer() {
  std::string text = R"({"results":[)";
  const std::string note(kNoteLength, 'x');
  for (int record = 0; record < kLongAnswerRecords; ++record) {
    text += fmt::format(R"({}{{"_id":"r{}","Stage":{},"Note":"{}"}})", record > 0 ? "," : "", record, record, note);
  }
  return text + "]}";
}

/// Keeps the first records, as a query with a limit does where its answer is read.
std::string KeepFirst(JsonObject& answer) {
  JsonArray& results = answer["results"].as_array();
  results.erase(results.begin() + static_cast<std::ptrdiff_t>(std::min(kRecordsKept, results.size())), results.end());
  return {};
}

/// The home on its clock, where a long query answer is read beside the frames, against reading it at once.
Figures FramesReadingALongAnswer() {
  Game game;
  game.Do("boot");
  BackgroundWork::SetPacedByRealTime(true);
  const std::string answer = LongAnswer();
  // The game's own requests go unanswered meanwhile.
  Http::UseInProcessServer([&answer](const HttpRequest& request) {
    return request.url == kLongAnswerPath ? HttpResponse{.status = 200, .body = answer} : HttpResponse{.status = 404};
  });
  const Clock::time_point start = Clock::now();
  JsonObject whole = ParseJson(answer).as_object();
  KeepFirst(whole);
  const double readWhole = SecondsSince(start);
  double longest = 0;
  for (int read = 0; read < kLongAnswerReads; ++read) {
    bool done = false;
    RequestHelper::SendReading(RequestHelper::POST(std::string(Http::kServerAddress) + kLongAnswerPath, "{}"), KeepFirst,
                               [&done](JsonObject*, const HttpResponse&, CloudRequestState&) { done = true; });
    while (!done) {
      const Clock::time_point frame = Clock::now();
      Engine::RunFrame();
      longest = std::max(longest, SecondsSince(frame));
    }
  }
  return {{"longest_frame", longest}, {"read_whole", readWhole}};
}


/// Random play from that place, as the driver's monkey plays it.
Figures RandomPlayFrom(void (Game::*enter)()) {
  Game game;
  (game.*enter)();
  const Clock::time_point start = Clock::now();
  const double game_start = Time::PreciseReal();
  game.Do("monkey " + std::to_string(kRandomPlaySeconds));
  return {{"game_seconds", Time::PreciseReal() - game_start}, {"real_seconds", SecondsSince(start)}};
}

}  // namespace

std::vector<std::string> PlaceNames() {
  std::vector<std::string> names;
  for (const auto& [name, enter] : Places()) {
    names.push_back(name);
  }
  return names;
}

Figures Measure(const std::string& name) {
  static const std::map<std::string, std::function<Figures()>> kMeasurements = [] {
    std::map<std::string, std::function<Figures()>> measurements = {
        {"play", PlayWithoutDrawing},
        {"rainbow_frames", RainbowFrames},
        {"room_frames", [] { return IdleFrames(&Game::EnterFinishedRoom, kRoomSecondsTimed); }},
        {"pass_window_frames", [] { return IdleFrames(&Game::EnterPassWindow, kPassSecondsTimed); }},
        {"first_frame", FirstFrameOfTheGame},
        {"empty_window", FirstFrameOfAnEmptyWindow},
        {"peak", PeakOfTheGame},
        {"levels", ManyLevels},
        {"searches", Searches},
        {"backend_reads", BackendReadsUnderAFlood},
        {"list_frames", ListFrames},
        {"long_answer_frames", FramesReadingALongAnswer},
        {"team_queries", TeamQueriesBesideTheWorld},
        {"backend_registrations", UsersMeBesideARegistrationFlood},
        {"backend_team_reads", TeamReadsAgainstUsersMe},
        {"backend_share_reads", ShareReadsBesideOthersRecords},
        {"users_me_beside_slow_clients", UsersMeBesideSlowClients},
        {"users_me_beside_a_header_flood", UsersMeBesideAHeaderFlood},
        {"users_me_beside_large_bodies", UsersMeBesideLargeBodies},
        {"team_reads_beside_a_team_flood", TeamReadsBesideATeamFlood},
        {"users_me_beside_huge_in_clauses", UsersMeBesideHugeInClauses},
        {"login_beside_right_logins", LoginBesideRightLogins},
        {"upload_beside_slow_bodies", UploadBesideSlowBodies},
        {"users_me_against_a_bare_server", UsersMeAgainstABareServer},
        {"users_me_beside_readers_of_nothing", UsersMeBesideReadersOfNothing},
        {"users_me_beside_32_connections", [] { return UsersMeBesideConnectionsOfOneAddress(32); }},
        {"users_me_beside_128_connections", [] { return UsersMeBesideConnectionsOfOneAddress(128); }},
        {"users_me_beside_1000_connections", [] { return UsersMeBesideConnectionsOfOneAddress(1000); }},
        {"save_beside_large_saves", SaveBesideLargeSaves},
        {"save_beside_small_saves_of_many_addresses", SaveBesideSmallSavesOfManyAddresses},
        {"read_and_save_beside_one_address_within_its_limits", ReadAndSaveBesideOneAddressWithinItsLimits},
        // The team tables after downtime and beside a ban flood.
        {"join_beside_a_ban_flood", JoinBesideABanFlood},
        {"team_query_after_downtime", TeamQueryAfterDowntime},
        {"team_writes_beside_a_flood", TeamWritesBesideAFlood},
        // The sweep of every route, on one database at a live game's table sizes.
        {"swept_database", FillTheSweptDatabase},
        {"two_requests_at_once_beside_saves", TwoRequestsAtOnceBesideSaves},
        {"read_and_save_beside_64_addresses", ReadAndSaveBesideManyAddresses},
    };
    for (size_t index = 0; index < SweptRoutes().size(); ++index) {
      measurements[fmt::format("route_sweep_{}", index)] = [index] { return SweepRoute(index); };
    }
    for (const auto& [place, enter] : Places()) {
      measurements["taps_" + place] = [enter] { return TapsAt(enter); };
      measurements["random_play_" + place] = [enter] { return RandomPlayFrom(enter); };
    }
    return measurements;
  }();
  const auto found = kMeasurements.find(name);
  if (found == kMeasurements.end()) {
    throw std::invalid_argument("there is no measurement " + name);
  }
  return found->second();
}

}  // namespace lh::bench
