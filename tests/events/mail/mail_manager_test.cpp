/*
 * Follows letters through the static mail queue: SetConfig offers one, TakeNext makes the next one
 * current, and Collect credits its rewards and marks it as read. The mark is stored in DB under
 * "Mail_" and the letter's id, and it decides whether a letter shown once may pay again.
 */
#include "events/mail/mail_manager.h"
#include "events/rewards_test.h"
#include "shell/data/db.h"

namespace lh {
namespace {

using Type = UINoticeData::NoticeType;

class MailManagerTest : public RewardsTest {
 protected:
  // The queue is static and outlives the fixture, so a letter left waiting would turn up in the
  // next test.
  ~MailManagerTest() override { MailManager::configs.clear(); }

  static UIMailData Mail(const char* id, Type type, std::optional<std::vector<CommonReward>> rewards = {}) {
    UIMailData mail;
    mail.id = id;
    mail.content = "Thanks for playing";
    mail.url = "https://example.org";
    mail.type = type;
    mail.rewards = std::move(rewards);
    return mail;
  }

  // The second reward leaves its type out and still counts as a gem, so one letter is worth 1 + 1
  // = 2.
  static std::vector<CommonReward> TwoGems() { return {{.type = ResType::Money, .count = 1}, {.count = 1}}; }
};

TEST_F(MailManagerTest, ACopyWhoseIdWaitsIsNotQueuedAgain) {
  for (const Type type : {Type::PopOnce, Type::Normal}) {
    SCOPED_TRACE(EnumName(type));
    MailManager::SetConfig(Mail("gift", type, TwoGems()));
    MailManager::SetConfig(Mail("gift", type, TwoGems()));
    ASSERT_EQ(MailManager::configs.size(), 1u);
    ASSERT_TRUE(MailManager::TakeNext());
    EXPECT_TRUE(MailManager::Collect(MailManager::currentConfig));
    EXPECT_FALSE(MailManager::WaitingPop());
  }
  // Once for the letter shown once ever, and once for the plain one.
  EXPECT_EQ(MoneyGained(), 4);
}

TEST_F(MailManagerTest, ALetterShownOnceEverIsReadOnceAndAPlainOneEveryTime) {
  struct Case {
    Type type;
    int gemsAfterTwoEntries;
  };
  const Case cases[] = {{Type::PopOnce, 2}, {Type::OpenUrl, 2}, {Type::Normal, 4}};
  for (const Case& entry : cases) {
    SCOPED_TRACE(EnumName(entry.type));
    // The types share one id, so the mark of the previous case has to go first.
    DB::DeleteKey("Mail_gift");
    const int before = MoneyGained();
    for (int entries = 0; entries < 2; ++entries) {
      MailManager::SetConfig(Mail("gift", entry.type, TwoGems()));
      // A letter already read may not be queued again, so an empty queue is allowed here. Two gems
      // in total mean one paid entry, four mean two.
      if (MailManager::TakeNext()) {
        MailManager::Collect(MailManager::currentConfig);
      }
    }
    EXPECT_EQ(MoneyGained() - before, entry.gemsAfterTwoEntries);
    // A plain letter is marked too, but the mark does not hold it back.
    EXPECT_EQ(DB::GetInt("Mail_gift"), 1);
  }
}

TEST_F(MailManagerTest, AQueuedCopyOfALetterReadMeanwhilePaysNothing) {
  MailManager::SetConfig(Mail("gift", Type::PopOnce, TwoGems()));
  // The mark comes after queueing, so Collect has to check it again itself.
  DB::SetInt("Mail_gift", 1);
  ASSERT_TRUE(MailManager::TakeNext());
  EXPECT_FALSE(MailManager::Collect(MailManager::currentConfig));
  EXPECT_EQ(MoneyGained(), 0);
}

TEST_F(MailManagerTest, ALetterWithoutRewardsIsMarkedAndAnEmptyListCreditsNothing) {
  // False means that nothing was credited; the letter is marked all the same.
  EXPECT_FALSE(MailManager::Collect(Mail("note", Type::PopOnce)));
  EXPECT_EQ(DB::GetInt("Mail_note"), 1);
  EXPECT_FALSE(MailManager::Collect(Mail("empty", Type::PopOnce, std::vector<CommonReward>{})));
  EXPECT_EQ(DB::GetInt("Mail_empty"), 1);
  EXPECT_EQ(MoneyGained(), 0);
}

TEST_F(MailManagerTest, AnUnavailableLetterBecomesCurrentButWaitsForNothing) {
  UIMailData mail = Mail("late", Type::Normal);
  mail.startTime = "2026-02-01 00:00";
  MailManager::SetConfig(mail);
  EXPECT_EQ(MailManager::currentConfig.id, "late");
  EXPECT_FALSE(MailManager::WaitingPop());
}

}  // namespace
}  // namespace lh
