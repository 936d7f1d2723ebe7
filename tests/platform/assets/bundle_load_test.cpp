/*
 * Loads bundles from disk and from a loopback HTTP server that serves a temporary folder, and
 * checks what ends up in the on-disk cache. The fixture publishes one valid bundle, and tests then
 * overwrite the served file or the cached copy to see which bytes a load accepts. A load makes
 * progress only while frames run, so results are examined after the frames have been pumped. The
 * last test uses the cache alone.
 */
#include "platform/assets/bundle_load.h"

#include "platform/assets/assets.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_cache.h"
#include "platform/assets/bundle_writer.h"
#include "platform/core/files.h"
#include "platform/device/data_folder.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

std::string ShopBundle(const std::string& prices) {
  BundleWriter writer("ui/shop");
  writer.Add("Prices.txt", prices);
  return writer.Finish();
}

class BundleLoadTest : public EngineTest {
 protected:
  BundleLoadTest() { Publish(m_shop); }

  void Publish(const std::string& bytes) { WriteFileAtomically(m_content.Path() / "ui/shop", bytes); }

  // Expects the load to be unfinished right after it starts, even for a missing file or a cache
  // hit, so callers can rely on an answer in a later frame.
  static std::shared_ptr<BundleLoad> Finish(std::shared_ptr<BundleLoad> load) {
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(RunUntilAnswered([&] { return load->IsDone(); }));
    return load;
  }

  // Declaration order matters from here on: the server needs the folder, the URL needs the server,
  // and the hash needs the bundle bytes.
  TempFolder m_content;
  LoopbackServer m_server{m_content.Path()};
  const std::string m_url = m_server.Url("/release/android/7/ui/shop");
  const std::string m_shop = ShopBundle("cheap");
  const std::string m_hash = Bundle::HashOf(m_shop);
};

TEST_F(BundleLoadTest, AFileArrivesInALaterFrameAndIsSearchedOnceOpened) {
  std::shared_ptr<Bundle> bundle;
  // The returned load is dropped at once, yet the callback still runs. Reading the file does not
  // make its assets searchable; OpenBundle does, and the captured pointer then keeps the bundle
  // alive.
  BundleLoad::FromFile(m_content.Path() / "ui/shop", [&](BundleLoad& load) {
    EXPECT_FALSE(Assets::TryFind<TextAsset>("prices"));
    bundle = load.OpenBundle();
  });
  EXPECT_FALSE(bundle);
  RunFrames();
  EXPECT_EQ(Assets::Find<TextAsset>("prices")->Text(), "cheap");
  EXPECT_FALSE(Finish(BundleLoad::FromFile(m_content.Path() / "ui/none"))->HasBundle());
}

TEST_F(BundleLoadTest, AFetchedBundleComesFromTheCacheUntilThatCopyIsDamaged) {
  for (int time = 0; time < 2; ++time) {
    const auto load = Finish(BundleLoad::FromUrl(m_url, m_hash));
    EXPECT_TRUE(load->HasBundle());
    EXPECT_EQ(load->BytesReceived(), m_shop.size());
    EXPECT_TRUE(BundleCache::Contains("shop", m_hash));
    // Still one request after the second pass, so that load came from the cache, although it
    // reports the same byte count.
    EXPECT_EQ(m_server.Requests().size(), 1u);
  }
  // The replacement is a well-formed bundle, so only comparing its content with the hash can
  // expose it. The load then falls back to the server and rewrites the cached copy.
  WriteFileAtomically(DataFolder::Path() / "bundle_cache/shop" / m_hash, ShopBundle("tampered"));
  EXPECT_EQ(Finish(BundleLoad::FromUrl(m_url, m_hash))->OpenBundle()->Load<TextAsset>("prices")->Text(), "cheap");
  EXPECT_EQ(BundleCache::Read(m_url, m_hash), m_shop);
}

TEST_F(BundleLoadTest, DataThatIsNotTheBundleAskedForIsNeitherAnErrorNorCached) {
  const std::string page = "<html>Sign in to this network</html>";
  // In the third pair the hash does match the bytes, which shows that a matching hash is not
  // enough: the bytes must also open as a bundle.
  const std::vector<std::pair<std::string, std::string>> served_and_expected_hash = {
      {ShopBundle("dear"), m_hash}, {page, m_hash}, {page, Bundle::HashOf(page)}, {m_shop, ""}};
  for (const auto& [bytes, hash] : served_and_expected_hash) {
    Publish(bytes);
    const auto load = Finish(BundleLoad::FromUrl(m_url, hash));
    EXPECT_FALSE(load->HasBundle());
    EXPECT_EQ(load->Error(), "");
  }
  // The loop leaves the valid bundle published last. Loading it uncached works without a hash and
  // still creates no cache folder.
  EXPECT_TRUE(Finish(BundleLoad::FromUrlUncached(m_url))->HasBundle());
  EXPECT_FALSE(std::filesystem::exists(DataFolder::Path() / "bundle_cache"));
}

TEST_F(BundleLoadTest, AFailedTransferGivesItsErrorAndStatus) {
  const auto missing = Finish(BundleLoad::FromUrl(m_url + "_gone", m_hash));
  EXPECT_NE(missing->Error(), "");
  EXPECT_EQ(missing->Status(), 404);

  const RawServer truncating(RawServer::CutShort(m_shop, 50), RawServer::Then::HangUp);
  const auto truncated = Finish(BundleLoad::FromUrl(truncating.Url("/shop"), m_hash));
  EXPECT_NE(truncated->Error(), "");
  // A connection lost part way reports status 0, unlike the 404 above, where the server did
  // answer.
  EXPECT_EQ(truncated->Status(), 0);
  EXPECT_FALSE(BundleCache::Contains("shop", m_hash));
}

TEST_F(BundleLoadTest, PurgingRemovesOnlyWhatItNames) {
  const auto is_cached = [](const char* name, const char* bytes) {
    return BundleCache::Contains(name, Bundle::HashOf(bytes));
  };
  // Copies are filed under the last part of the name and the hash of their bytes, so "ui/shop" is
  // found as "shop" and can hold several versions.
  BundleCache::Store("ui/shop", "old");
  BundleCache::Store("ui/shop", "new");
  BundleCache::Store("ui/kit", "old");
  for (const char* hostile : {"", "ui/", "..", "ui/.", "http://host/"}) {
    EXPECT_FALSE(BundleCache::Store(hostile, "old"));
    BundleCache::PurgeAllVersions(hostile);
  }
  // Joined to the shop folder as a path, this would reach the kit copy that does exist, so the
  // hash must be checked as well as the name.
  EXPECT_FALSE(BundleCache::Contains("shop", "../kit/" + Bundle::HashOf("old")));

  BundleCache::PurgeOtherVersions("shop", Bundle::HashOf("new"));
  BundleCache::PurgeOtherVersions("never_cached", m_hash);
  EXPECT_FALSE(is_cached("shop", "old"));
  EXPECT_TRUE(is_cached("shop", "new"));
  BundleCache::PurgeAllVersions("shop");
  EXPECT_FALSE(is_cached("shop", "new"));
  EXPECT_TRUE(is_cached("kit", "old"));
  BundleCache::Clear();
  EXPECT_FALSE(is_cached("kit", "old"));
}

}  // namespace
}  // namespace lh
