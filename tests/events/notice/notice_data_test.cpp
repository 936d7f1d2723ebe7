/*
 * Checks who gets to see a message. Each case takes a message that is available, changes it and
 * asks IsAvailable() again, against a fixed clock, the running build and a player in chapter 3,
 * room 2. A last test covers the type that a message gets when its JSON names none.
 */
#include "events/notice/ui_notice_data.h"
#include "framework/framework_test.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

using Type = UINoticeData::NoticeType;

/// It is Saturday, 31 January 2026, at nine.
class NoticeDataTest : public FrameworkTest {
 protected:
  NoticeDataTest() {
    StartApp();
    WallClock::Set(DateTime(2026, 1, 31, 9));
  }

  // Sets what an available message needs and leaves the other conditions at their defaults, so
  // that a case fails through its own change.
  static UINoticeData Notice() {
    UINoticeData notice;
    notice.id = "n1";
    notice.content = "Hello";
    notice.type = Type::Normal;
    return notice;
  }
};

TEST_F(NoticeDataTest, EachConditionNarrowsWhoSeesTheMessage) {
  LocalUser::Current().SetAvailableChapterRoomOrder(3, 2);
  const int build = App::BuildVersionNum();
  struct Case {
    const char* what;
    // A plain function pointer takes no capturing lambda, so the build number is passed as an
    // argument.
    void (*change)(UINoticeData&, int build);
    bool available;
  };
  // The version limits include their own value: maxVersion equal to the build still passes. A room
  // counts only together with a chapter, so room 1 alone does not exclude the player in room 2. A
  // date that cannot be read hides the message instead of being ignored.
  const Case cases[] = {
      {"as it is", [](UINoticeData&, int) {}, true},
      {"no id", [](UINoticeData& n, int) { n.id.clear(); }, false},
      {"blank content", [](UINoticeData& n, int) { n.content = "  "; }, false},
      {"an older build wanted", [](UINoticeData& n, int b) { n.maxVersion = b - 1; }, false},
      {"this build at most", [](UINoticeData& n, int b) { n.maxVersion = b; }, true},
      {"a newer build wanted", [](UINoticeData& n, int b) { n.minVersion = b + 1; }, false},
      {"another install", [](UINoticeData& n, int) { n.userType = App::InstallState::Upgrade; }, false},
      {"the chapter, any room", [](UINoticeData& n, int) { n.chapter = 3; }, true},
      {"another chapter", [](UINoticeData& n, int) { n.chapter = 2; }, false},
      {"the chapter and room", [](UINoticeData& n, int) { n.chapter = 3, n.room = 2; }, true},
      {"another room", [](UINoticeData& n, int) { n.chapter = 3, n.room = 1; }, false},
      {"a room without a chapter", [](UINoticeData& n, int) { n.room = 1; }, true},
      {"started", [](UINoticeData& n, int) { n.startTime = "2026-01-31 08:00:00"; }, true},
      {"not started", [](UINoticeData& n, int) { n.startTime = "2026-01-31 10:00:00"; }, false},
      {"ended", [](UINoticeData& n, int) { n.endTime = "2026/01/30"; }, false},
      {"a start that does not read", [](UINoticeData& n, int) { n.startTime = "soon"; }, false},
      {"an end that does not read", [](UINoticeData& n, int) { n.endTime = "31.31.2026"; }, false},
      {"an address to open", [](UINoticeData& n, int) { n.type = Type::OpenUrl, n.url = "https://a.b"; }, true},
      {"no address to open", [](UINoticeData& n, int) { n.type = Type::OpenUrl; }, false},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    // A new message for each case keeps earlier changes out.
    UINoticeData notice = Notice();
    entry.change(notice, build);
    EXPECT_EQ(notice.IsAvailable(), entry.available);
  }
}

TEST_F(NoticeDataTest, AMessageWithoutATypeOpensItsAddress) {
  const auto notice = FromJson<UINoticeData>(ParseJson(R"({"id": "n", "content": "c"})"));
  // The default type needs an address, so a message with neither stays hidden.
  EXPECT_EQ(notice.type, Type::OpenUrl);
  EXPECT_FALSE(notice.IsAvailable());
}

}  // namespace
}  // namespace lh
