// Query answers of any length over real HTTP: one longer than its route can use is refused as it comes, and a long
// one that it can use is read beside the game, so that no frame waits for it.

#include <chrono>

#include "cloud/cloud_user.h"
#include "cloud/rest/cloud_bucket.h"
#include "cloud/rest/cloud_clause.h"
#include "cloud/rest/cloud_object.h"
#include "cloud_test.h"
#include "platform/core/json.h"
#include "platform/engine.h"
#include "platform/net/http.h"
#include "platform/scene/background_work.h"
#include "support/long_answer.h"
#include "support/loopback_server.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using Clock = std::chrono::steady_clock;

constexpr size_t kRecordBytes = 120;
#if defined(__SANITIZE_ADDRESS__)
// The sanitized build takes several times as long over the frame's own work, and makes each long answer slowly.
constexpr auto kLongestFrame = 250ms;
constexpr int kLongReads = 1;
#else
constexpr auto kLongestFrame = 50ms;
constexpr int kLongReads = 3;
#endif

std::string Numbered(size_t n) {
  return fmt::format(R"({{"_id":"r{}","Stage":{}}})", n, n);
}

struct Outcome {
  std::shared_ptr<CloudBucket::Objects> found;
  std::optional<WebRequestResult> result;
  Clock::duration longestFrame{};
};

class AnswerSizes : public CloudTest {
 protected:
  AnswerSizes() {
    Http::UseServer(m_served.Url());
    BackgroundWork::SetPacedByRealTime(true);
  }

  /// Asks the query of a server that answers that many records, running frames on the clock until its outcome.
  Outcome Ask(const CloudQuery& query, size_t records) {
    m_records = records;
    Outcome outcome;
    std::make_shared<CloudBucket>("Scores", BucketScope::Application)
        ->Query(&query, [&](std::shared_ptr<CloudBucket::Objects> found, const CloudRequestState& state) {
          outcome.found = std::move(found);
          outcome.result = state.Result;
        });
    const Clock::time_point deadline = Clock::now() + 30s;
    while (!outcome.result && Clock::now() < deadline) {
      const Clock::time_point start = Clock::now();
      Engine::RunFrame();
      outcome.longestFrame = std::max(outcome.longestFrame, Clock::now() - start);
    }
    return outcome;
  }

  size_t m_records = 0;
  LoopbackServer m_served{[this](const HttpRequest&) { return LongAnswer::Of(m_records, kRecordBytes, Numbered); }};
};

TEST_F(AnswerSizes, ALongAnswerThatTheQueryCanUseIsReadOffTheFrame) {
  // 12 MB, read whole at once in far more than a frame. Of a few reads the one that met the least other load on the
  // machine counts: a read in the frame would be slow every time.
  constexpr size_t kRecords = 100'000;
  CloudQuery query;
  query.Limit(50).ReadAtMost(16 << 20);
  Clock::duration quickest = Clock::duration::max();
  for (int read = 0; read < kLongReads; ++read) {
    const Outcome outcome = Ask(query, kRecords);
    ASSERT_EQ(outcome.result, WebRequestResult::Success);
    ASSERT_TRUE(outcome.found);
    ASSERT_EQ(outcome.found->size(), 50u);
    EXPECT_EQ(outcome.found->back()->Id(), "r49");
    EXPECT_EQ(outcome.found->back()->Get<int32_t>("Stage"), 49);
    quickest = std::min(quickest, outcome.longestFrame);
  }
  EXPECT_LT(quickest, kLongestFrame);
}

TEST_F(AnswerSizes, AnAnswerLongerThanTheQueryCanUseIsRefusedAsItComes) {
  const uint64_t hundred = LongAnswer(100, kRecordBytes, Numbered).Size();
  const struct {
    const char* name;
    CloudQuery query;
    size_t records;
  } cases[] = {
      {"34 MB against what a query reads when it states nothing", CloudQuery(), 300'000},
      {"a byte over what it states", CloudQuery().ReadAtMost(hundred - 1), 100},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const Outcome outcome = Ask(each.query, each.records);
    EXPECT_EQ(outcome.result, WebRequestResult::DataProcessingError);
    EXPECT_FALSE(outcome.found);
    EXPECT_LT(outcome.longestFrame, kLongestFrame);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("refused unread")));
  }
  CloudQuery fits;
  fits.ReadAtMost(hundred);
  EXPECT_EQ(Ask(fits, 100).result, WebRequestResult::Success);
}

TEST_F(AnswerSizes, AnAnswerToAWriteLongerThanItsRouteCanUseIsRefusedThoughItIsNotRead) {
  // 2 MB: within what the backend may answer at all, beyond what a user's or a record's answer may hold.
  m_records = 17'000;
  std::optional<WebRequestResult> result;
  const auto user = [] {
    auto made = std::make_shared<CloudUser>();
    made->SetUserId("a1");
    made->SetAccount("dev-1");
    return made;
  };
  const struct {
    const char* name;
    std::function<void()> send;
  } writes[] = {
      {"a registration", [&] { user()->Register([&](const CloudRequestState& state) { result = state.Result; }); }},
      {"an update of the user",
       [&] {
         const std::shared_ptr<CloudUser> changed = user();
         changed->SetJson("UserCoin", Json(5));
         changed->Update([&](std::shared_ptr<CloudUser>, const CloudRequestState& state) { result = state.Result; });
       }},
      {"a record's deletion",
       [&] {
         auto bucket = std::make_shared<CloudBucket>("GameUserShareData", BucketScope::Application);
         const std::shared_ptr<CloudObject> record = bucket->CreateNewObj();
         record->LoadFromJson(JsonObject{{"_id", "r1"}}, bucket);
         record->Delete([&](std::shared_ptr<CloudObject>, const CloudRequestState& state) { result = state.Result; });
       }},
  };
  for (const auto& [name, send] : writes) {
    SCOPED_TRACE(name);
    result.reset();
    send();
    ASSERT_TRUE(RunUntilAnswered([&] { return result.has_value(); }));
    EXPECT_EQ(result, WebRequestResult::DataProcessingError);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("refused unread")));
  }
}

}  // namespace
}  // namespace lh
