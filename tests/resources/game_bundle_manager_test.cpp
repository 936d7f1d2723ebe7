/*
 * Drives the static GameBundleManager through loads, pre-downloads, and hot and forced upgrades
 * against a loopback server. A temporary folder is both the installed package and the content that
 * the server hands out, so a test changes what the game finds by publishing or removing files
 * there. The manager's events are noted as strings in one list, which the helpers wait on and
 * compare. Restart plays the next start of the game: the manager begins anew while saved data and
 * cache stay, which is how the tests see what was really kept.
 */
#include "resources/bundles/game_bundle_manager.h"

#include <fstream>

#include "framework/app/app_loader.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_cache.h"
#include "platform/assets/bundle_writer.h"
#include "platform/assets/manifest.h"
#include "platform/assets/package.h"
#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/store/prefs.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using Manager = GameBundleManager;
using Names = std::vector<std::string>;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kBuild = 50008;
// Run after an awaited event, so that a second event or a load that should not happen has time to
// show itself.
constexpr int kFramesToSettle = 5;
// Put where a bundle, manifest, configuration, catalogue or saved value belongs. The file is there
// and can be read, so only its content gives it away.
constexpr char kPortalPage[] = "<html>Please sign in</html>";
const Names kBundles = {"ui/login", "rooms/hall", "rooms/attic"};  // Only the first ships in the package.

class BareLoader final : public AppLoader {
  std::unique_ptr<App> CreateApp() override { return std::make_unique<App>(); }
};

/// Each bundle holds a text that is named like it. The first also has an atlas, whose low variant is half as wide.
std::string BundleFile(const std::string& name, const std::string& text) {
  BundleWriter writer(name);
  writer.Add(std::string(BundleCache::CacheNameOf(name)) + ".txt", text);
  if (name == kBundles[0]) {
    // Both atlases share one page of 8 by 8 pixels. Only the size given to the sprite differs, so
    // a width of 8 or 4 tells which atlas it came from.
    const std::string page = Bitmap(8, 8, Pixel{}).ToPng();
    writer.AddAtlas("Kit", {{.name = "Coin", .width = 8, .height = 8}}, {page});
    writer.AddAtlas("Kit_low", {{.name = "Coin", .width = 4, .height = 4}}, {page});
  }
  return writer.Finish();
}

// Fixture that publishes the release, starts an app and initialises the manager, so every test
// begins as a fresh install whose bundles hold "old".
class BundlesTest : public EngineTest {
 protected:
  BundlesTest() {
    PublishBundles("", "old");
    BundleStructure catalogue;
    for (const std::string& name : kBundles) {
      // The last field marks what ships in the package. The files of the other two lie in the
      // package folder as well, since the server shares it, so this flag is what sends the manager
      // to the server for them.
      catalogue.Bunldes.push_back({name, BundleFile(name, "old").size(), {}, name == kBundles[0]});
    }
    catalogue.Bunldes[0].atlas = {{"Kit"}, {"Kit_low"}};
    BundleWriter builtIn("builtin");
    builtIn.Add("Data/BundleStructure.json", ToJsonText(catalogue));
    Publish("builtin", builtIn.Finish());
    Package::SetFolder(m_content.Path());

    // The build number goes into the addresses that bundles are fetched from, so it is set before
    // the first frame runs. The frames let the loader bring up its app before the manager is
    // initialised.
    const Ref<BareLoader> loader = Node::Create("App")->Add<BareLoader>();
    loader->BuildVersionNum = kBuild;
    loader->DevelopPackage = true;
    RunFrames(2);
    Restart();
  }

  // The manager is static and its events hold lambdas that capture this fixture, so they must be
  // dropped before the fixture is gone.
  ~BundlesTest() override { Manager::Reset(); }

  void Publish(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((m_content.Path() / path).parent_path());
    // The stream is a temporary: it closes at the end of the statement, so the bytes are in the
    // file before the next request can read it. An existing file is replaced.
    std::ofstream(m_content.Path() / path, std::ios::binary) << bytes;
  }

  // An empty folder publishes the release, and "upgrade/" the upgrade. The manifest holds the hash
  // of each bundle, taken from a second call of BundleFile, so that function must give the same
  // bytes for the same arguments.
  void PublishBundles(const std::string& folder, const std::string& text) {
    std::vector<Manifest::Entry> entries;
    for (const std::string& name : kBundles) {
      Publish(folder + name, BundleFile(name, text));
      entries.push_back({name, Bundle::HashOf(BundleFile(name, text)), {}});
    }
    Publish(folder + "Android", Manifest(entries).ToBundleFile());
  }

  // The upgrade always gets all the bundles, and the two lists decide which of them the manager
  // takes. A catalogue version above the current one makes detection fetch a new catalogue too.
  void PublishUpgrade(const Names& hot, const Names& forced, int catalogueVersion = 0) {
    PublishBundles("upgrade/", "new");
    Publish("upgrade/upgrade_config.json",
            ToJsonText(BundleUpgradeConfig{1, kBuild, kBuild, hot, forced, catalogueVersion}));
  }

  /// The next start of the game, on the same saved data and cache.
  void Restart(const std::string& server = "", const Names& backups = {}) {
    // Reset also drops the handlers of the start before; otherwise each event would be noted twice
    // after a restart.
    Manager::Reset();
    m_events.clear();
    Manager::Init(RemoteServerType::Release, server.empty() ? m_server.Url() : server, backups);
    Manager::OnGetUpgradeResult.Add([this](Manager::UpgradeResult result) { m_events.push_back(EnumName(result)); });
    Manager::OnHotUpgradeComplete.Add([this] { m_events.push_back("hot done"); });
    Manager::OnErrorHappen.Add([this](const Manager::RequestStates& failed) {
      m_events.push_back("failed " + failed.front()->GetBundleName());
    });
  }

  Names TakeEvents() { return std::exchange(m_events, {}); }

  // The list is searched and not cleared, so an event noted earlier satisfies the wait at once.
  // Take or clear the events first where an old one could be mistaken for the new.
  void Await(const std::string& event) {
    EXPECT_TRUE(RunUntilAnswered([&] { return std::ranges::count(m_events, event) > 0; })) << event;
  }

  // Waits for the detection routine only. The downloads of a hot upgrade may go on after it, so a
  // test that needs them awaits "hot done" as well.
  void Detect() {
    const Ref<RunningRoutine> detection = Routines::Start({}, Manager::DetectVersion());
    EXPECT_TRUE(RunUntilAnswered([&] { return !detection; }));
  }

  void StartForceUpgrade() {
    Manager::StartForceUpgrade([this] { m_events.push_back("forced done"); },
                               [this](const Manager::RequestStates&) { m_events.push_back("forced failed"); });
  }

  // Detection only records which bundles are forced. After the restart nothing is detected again,
  // so StartForceUpgrade has to work from what was saved.
  void PrepareForcedUpgrade(const Names& forced) {
    PublishUpgrade({}, forced);
    Detect();
    Await("ForceUpgrade");
    Restart();
  }

  /// The bundle's text, or "failed".
  std::string Load(const std::string& name) {
    // Any event ends the wait, and the comparison then asks for exactly one "loaded". A failure,
    // or a completion that is reported twice, therefore counts as failed. The bundle must not be
    // loaded yet, since a load of a loaded one gives the empty request.
    m_events.clear();
    Manager::LoadBundle(name, false)->OnComplete([this](const auto&) { m_events.push_back("loaded"); })->Start();
    EXPECT_TRUE(RunUntilAnswered([&] { return !m_events.empty(); }));
    RunFrames(kFramesToSettle);
    const bool isLoaded = TakeEvents() == Names{"loaded"};
    return isLoaded ? Manager::GetTextAsset(BundleCache::CacheNameOf(name))->Text() : "failed";
  }

  // The paths come in the order of the requests, with repeats, so their number also counts the
  // retries.
  static Names Asked(const LoopbackServer& server, const std::string& bundle) {
    Names paths;
    for (const HttpRequest& request : server.Requests()) {
      if (request.url.ends_with(bundle)) {
        paths.push_back(request.url);
      }
    }
    return paths;
  }

  // The folder stands before the server because the server is built from its path; it also
  // outlives the server, as members are destroyed in reverse order.
  TempFolder m_content;
  LoopbackServer m_server{m_content.Path()};
  Names m_events;
};

TEST_F(BundlesTest, LoadsFromThePackageAndUnloads) {
  EXPECT_EQ(Load("ui/login"), "old");
  // The package alone served the load: the server was never asked.
  EXPECT_THAT(m_server.Requests(), IsEmpty());
  EXPECT_EQ(Manager::GetResBundle("LOGIN"), "ui/login");
  EXPECT_EQ(Manager::GetPrefab("login"), nullptr);
  // A bundle that is loaded already and one that the catalogue does not know both give the shared
  // empty request, and each logs an error.
  EXPECT_EQ(Manager::LoadBundle("ui/login", false), Manager::EmptyRequest());
  EXPECT_EQ(Manager::LoadBundle("nowhere", false), Manager::EmptyRequest());
  EXPECT_THAT(TakeErrors(), ElementsAre("Bundle:ui/login 已经装载成功!", "BundleVersionItem is null:nowhere"));

  Manager::UnLoad("ui/login");
  EXPECT_FALSE(Manager::HasLoaded("ui/login"));
  EXPECT_EQ(Manager::GetTextAsset("login"), nullptr);
}

TEST_F(BundlesTest, SpritesComeFromTheLoadedAtlasOfTheChosenQuality) {
  for (const bool isHigh : {true, false}) {
    App::Instance->SetOpenHighQuality(isHigh);
    Load("ui/login");
    // Loading the bundle is not enough for its sprites; the atlas has to be loaded as well. The
    // unload at the end of the pass lets the next one choose its atlas afresh.
    EXPECT_EQ(Manager::GetSprite("Coin"), nullptr);
    Manager::LoadBundleSpriteAtlas("ui/login");
    ASSERT_NE(Manager::GetSprite("Coin"), nullptr);
    EXPECT_EQ(Manager::GetSprite("Coin")->Size().x, isHigh ? 8 : 4);
    EXPECT_EQ(Manager::GetSprite("Coin"), Manager::GetSprite("Coin"));
    EXPECT_THROW(Manager::LoadBundleSpriteAtlas("ui/login", "Unlisted"), std::runtime_error);
    Manager::UnLoad("ui/login");
  }
}

TEST_F(BundlesTest, RemoteLoadsAndPreDownloadsServeTheNextStartOffline) {
  EXPECT_FALSE(Manager::ExistInLocal("rooms/hall"));
  EXPECT_EQ(Load("rooms/hall"), "old");
  // The rule names the hall again although the load above has cached it. The single request
  // counted below shows that a pre-download skips what is already held.
  Manager::RegisterPreDownloadRule([] { return Manager::PreDownload{true, {"rooms/hall", "rooms/attic"}}; });
  Manager::StartPreDownload("");
  EXPECT_EQ(Manager::GetProgress(BundleRequestState::HotUpgrade), 0);
  EXPECT_TRUE(RunUntilAnswered([] { return !Manager::IsDownloadingBundle("rooms/attic"); }));
  EXPECT_FALSE(Manager::HasLoaded("rooms/attic"));
  EXPECT_THAT(Asked(m_server, "hall"), ElementsAre("/release/android/50008/rooms/hall"));

  // Without a network, only the cache can serve these two loads.
  Http::SetReachability(Reachability::None);
  Restart();
  EXPECT_EQ(Load("rooms/hall"), "old");
  EXPECT_EQ(Load("rooms/attic"), "old");
}

TEST_F(BundlesTest, AHotUpgradeHoldsUntilANewBuildComes) {
  // The second name is not in the catalogue. It is logged and passed over, and the rest of the
  // upgrade still completes.
  PublishUpgrade({"ui/login", "../outside"}, {});
  Detect();
  Await("hot done");
  EXPECT_THAT(TakeEvents(), ElementsAre("HotUpgrade", "hot done"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not list ../outside")));

  Restart();
  Detect();
  EXPECT_THAT(TakeEvents(), ElementsAre("VersionNoMatch"));
  EXPECT_EQ(Load("ui/login"), "new");

  // A newly installed build brings its own bundles, so the hot upgrade made for the build before
  // must give way to the package.
  App::installState = App::InstallState::Upgrade;
  Restart();
  EXPECT_EQ(Load("ui/login"), "old");
}

TEST_F(BundlesTest, AnUpgradeLostFromCacheAndServerFallsBackToTheRelease) {
  PublishUpgrade({"rooms/hall"}, {});
  Detect();
  Await("hot done");
  BundleCache::Clear();
  // The saved upgrade asks for the hash of "new". The cache is empty and the server now has
  // "newer", whose hash differs, so the load has to settle for the release.
  PublishBundles("upgrade/", "newer");
  Restart();
  EXPECT_EQ(Load("rooms/hall"), "old");
}

TEST_F(BundlesTest, AForcedUpgradeCompletesOnceWithCachedAndJustLoadedBundles) {
  // The three bundles reach the upgrade in three states: the hall is in the cache, the login is
  // just completing a load, whose callback starts the upgrade, and the attic has yet to be
  // fetched.
  PrepareForcedUpgrade(kBundles);
  BundleCache::Store("rooms/hall", BundleFile("rooms/hall", "new"));
  Manager::LoadBundle("ui/login", true)->OnComplete([this](const auto&) { StartForceUpgrade(); })->Start();
  Await("forced done");
  EXPECT_THAT(Asked(m_server, "hall"), IsEmpty());

  m_events.clear();
  // Both events are raised by hand after the end. Only the fixture's own handler may answer, which
  // shows that the callbacks of the forced upgrade were taken off.
  Manager::OnErrorHappen.Raise({std::make_shared<TestBundleRequestState>("later")});
  Manager::OnForceUpgradeComplete.Raise();
  EXPECT_THAT(TakeEvents(), ElementsAre("failed later"));

  Restart();
  EXPECT_FALSE(Manager::DetectForceUpgrade());
  for (const std::string& name : kBundles) {
    EXPECT_EQ(Load(name), "new");
  }
}

TEST_F(BundlesTest, AForcedUpgradeThatIsNotFoundIsDroppedAndLoadsNothing) {
  PrepareForcedUpgrade({"ui/login"});
  // Neither the upgrade nor the release can be found. The forced upgrade must still finish, or the
  // player would be held at it for good.
  std::filesystem::remove(m_content.Path() / "upgrade/ui/login");
  std::filesystem::remove(m_content.Path() / "ui/login");
  StartForceUpgrade();
  Await("forced done");
  // The release is back, so a load that was left pending would succeed now and be seen.
  Publish("ui/login", BundleFile("ui/login", "old"));
  RunFrames(kFramesToSettle);
  EXPECT_FALSE(Manager::HasLoaded("ui/login"));

  Restart();
  EXPECT_FALSE(Manager::DetectForceUpgrade());
  EXPECT_EQ(Load("ui/login"), "old");
}

TEST_F(BundlesTest, APageInPlaceOfAnUpgradeKeepsTheOldVersionAndTheEntry) {
  Load("rooms/hall");
  PrepareForcedUpgrade({"rooms/hall"});
  Publish("upgrade/rooms/hall", kPortalPage);
  StartForceUpgrade();
  Await("forced failed");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("auto retry faile!rooms/hall state:ForceUpgrade")));
  // The old bundle comes from the cache: the one request for the release is the one from the first
  // line of this test.
  EXPECT_EQ(Load("rooms/hall"), "old");
  EXPECT_EQ(Asked(m_server, "50008/rooms/hall").size(), 1u);

  PublishBundles("upgrade/", "new");
  // The entry was kept after the failure, so the next start can force the same upgrade without
  // detecting it again.
  Restart();
  StartForceUpgrade();
  Await("forced done");
  EXPECT_EQ(Load("rooms/hall"), "new");
}

TEST_F(BundlesTest, ALoadOfBadDataFallsBackOnceAndOfAMissingFileNever) {
  const std::string whole = BundleFile("rooms/hall", "old");
  size_t asked = 0;
  // A page, a bundle cut in half, and a whole bundle whose hash is not the listed one. Each is
  // asked for twice and leaves nothing in the cache, so the count goes 2, 4, 6. The missing file
  // adds a single request, which makes 7, and each of the four loads logs one error.
  for (const std::string& data : Names{kPortalPage, whole.substr(0, whole.size() / 2), BundleFile("rooms/hall", "x")}) {
    Publish("rooms/hall", data);
    EXPECT_EQ(Load("rooms/hall"), "failed");
    EXPECT_EQ(Asked(m_server, "hall").size(), asked += 2);
    EXPECT_FALSE(Manager::ExistInLocal("rooms/hall"));
  }
  std::filesystem::remove(m_content.Path() / "rooms/hall");
  EXPECT_EQ(Load("rooms/hall"), "failed");
  EXPECT_EQ(Asked(m_server, "hall").size(), asked + 1);
  EXPECT_EQ(TakeErrors().size(), 4u);

  Publish("rooms/hall", whole);
  Restart();
  EXPECT_EQ(Load("rooms/hall"), "old");
}

TEST_F(BundlesTest, RetriesMoveFromServerToServer) {
  // One server plays both the main address and the first backup, and the path of a request tells
  // which of them was meant.
  const LoopbackServer broken(HttpHandler([](const HttpRequest&) { return HttpResponse{.status = 500}; }));
  const RawServer cutShort(RawServer::CutShort(BundleFile("rooms/hall", "old"), 40), RawServer::Then::HangUp);

  Restart(broken.Url("/main"), {broken.Url("/backup"), cutShort.Url()});
  EXPECT_EQ(Load("rooms/hall"), "failed");
  EXPECT_EQ(Asked(broken, "/main/release/android/50008/rooms/hall").size(), 4u);
  EXPECT_EQ(Asked(broken, "/backup/release/android/50008/rooms/hall").size(), 3u);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("auto retry faile!rooms/hall state:RemoteLoad")));

  // The first server breaks off in the middle of the bundle, so the load moves on to the backup
  // and succeeds, logging only the change.
  Restart(cutShort.Url(), {m_server.Url()});
  EXPECT_EQ(Load("rooms/hall"), "old");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("bundle rooms/hall change cdn to:" + m_server.Url())));

  // Every configured server is probed, and the one that hangs up has to count as a connection
  // error.
  std::vector<HttpResult> probes;
  Manager::Ping([&](int, HttpResult result, float) { probes.push_back(result); });
  EXPECT_TRUE(RunUntilAnswered([&] { return probes.size() == 2; }));
  EXPECT_THAT(probes, ElementsAre(HttpResult::ConnectionError, HttpResult::Success));
}

TEST_F(BundlesTest, BadAnswersDuringDetectionDoNotSpendTheUpgrade) {
  // Each of these is refused with one error and without an event, so the caller is not told of an
  // upgrade that cannot be read.
  for (const char* config : {"[]", "{\n}", "{no}", kPortalPage}) {
    Publish("upgrade/upgrade_config.json", config);
    Detect();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Asset bunble server config"))) << config;
  }
  EXPECT_THAT(TakeEvents(), IsEmpty());

  PublishUpgrade({"rooms/hall"}, {}, 1);
  // The last two are valid JSON but no usable catalogue: one lists nothing, the other names a path
  // outside the content.
  for (const char* catalogue : {kPortalPage, "{}", R"({"Bunldes":[{"name":"../x"}]})"}) {
    Publish("upgrade/BundleStructure.json", catalogue);
    Detect();
    EXPECT_THAT(TakeEvents(), ElementsAre("NetError")) << catalogue;
  }
  BundleStructure newer = BundleStructure::Instance();
  newer.Version = 1;
  Publish("upgrade/BundleStructure.json", ToJsonText(newer));
  Detect();
  // The new catalogue has to survive a restart, so it is checked after one.
  Restart();
  EXPECT_EQ(BundleStructure::Instance().Version, 1);

  Publish("upgrade/Android", kPortalPage);
  Detect();
  Names errors;
  // TakeErrors empties the log, so the errors are kept once found; asking again would overwrite
  // them with an empty list.
  EXPECT_TRUE(RunUntilAnswered([&] { return !errors.empty() || !(errors = TakeErrors()).empty(); }));
  // The manifest could not be read, so the upgrade must not count as done. That leaves the next
  // detection free to complete it and raise the number to 1.
  EXPECT_EQ(Manager::LocalBundleVersionNum(), 0);

  PublishBundles("upgrade/", "new");
  Detect();
  Await("hot done");
  EXPECT_EQ(Manager::LocalBundleVersionNum(), 1);
}

TEST_F(BundlesTest, UnreadableSavedDataIsReplacedByDefaults) {
  using namespace bundle_keys;
  for (const std::string_view key : {kLocalVersions, kCachedVersions, kHotVersions, kForcedVersions, kCatalogue}) {
    Prefs::SetString(key, kPortalPage);
  }
  Restart();
  // One error for each of the five keys. The start after it reads what this one left behind, and a
  // load must still work.
  EXPECT_EQ(TakeErrors().size(), 5u);
  Restart();
  EXPECT_EQ(Load("ui/login"), "old");
}

TEST_F(BundlesTest, FiveRequestsAreSentAtOnce) {
  std::vector<std::shared_ptr<BundleRequest>> requests;
  for (int index = 0; index < 7; ++index) {
    const std::string name = "extra" + std::to_string(index);
    requests.push_back(BundleRequest::Create(name, m_server.Url("/" + name), std::string(32, 'a'),
                                             BundleRequestState::Download, false));
  }
  std::vector<float> shares;
  Manager::OnBundleProgressChange.Add([&](const IBundleRequestState&, float share) { shares.push_back(share); });
  // A single update sends five of the seven requests and leaves two waiting. Each one sent reports
  // a share of 0 at once.
  Manager::Update();
  EXPECT_EQ(std::ranges::count_if(requests, &BundleRequest::HasSendRequest), 5);
  EXPECT_THAT(shares, ElementsAre(0, 0, 0, 0, 0));
}

}  // namespace
}  // namespace lh
