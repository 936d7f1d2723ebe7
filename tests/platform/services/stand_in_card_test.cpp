/*
 * Puts up question cards and answers them by taps, typing and the back key, then signs in to Play
 * Games through such a card. A card pauses the game, and its callback gets the choice and the
 * field texts. Cards stack with the newest on top, and the game goes on after the last has
 * answered. The fixture records the pause reports, and the Play Games fixture builds on it.
 */
#include "platform/services/stand_in_card.h"
#include "platform/input/input.h"
#include "platform/scene/loop.h"
#include "platform/scene/node.h"
#include "platform/services/play_games.h"
#include "platform/ui/input_field.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {
namespace {

using namespace testing;

class StandInCardTest : public EngineTest {
 protected:
  StandInCardTest() {
    Loop::OnPause().Add(&m_listener, [this](bool paused) { m_pauses.push_back(paused); });
    // The first frame reports the starting state; it is run and cleared here, so that a test sees
    // only the changes its cards cause.
    RunFrames(1);
    m_pauses.clear();
  }

  // The first text of a choice comes back as the answer and names its button, as in ButtonSignIn;
  // the last text of a field is what it holds until edited.
  static StandInQuestion SignInQuestion(const std::string& service) {
    return {.service = service,
            .question = "May we?",
            .fields = {{"Id", "Id", "g1"}, {"Name", "Name", "Player"}},
            .choices = {{"SignIn", "Sign in"}, {"Cancel", "Cancel"}}};
  }

  // Cards are listed oldest first, so the last is on top; at least one must be showing.
  static Ref<Node> OnTop(const std::string& name) { return StandInCard::Showing().back()->Find(name); }

  std::vector<bool> m_pauses;
  /// Outlives no test.
  Tracked m_listener;
};

TEST_F(StandInCardTest, WaitsForATapHoweverLongWithTheGamePausedAndAnswersWithTheFields) {
  std::vector<StandInAnswer> answers;
  StandInCard::Ask(SignInQuestion("Play Games"), [&](const StandInAnswer& answer) { answers.push_back(answer); });
  RunSeconds(120);
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_TRUE(Loop::IsPaused());
  ASSERT_THAT(StandInCard::Showing(), SizeIs(1));
  EXPECT_FALSE(OnTop("Button3")->IsActive()) << "only the buttons asked for show";

  const Ref<Node> name = OnTop("FieldName")->Find("Input");
  ASSERT_TRUE(Tap(name));
  // The tap gave the field the focus that Type needs, and the old text is emptied so that just Ada
  // remains.
  name->Get<InputField>()->SetValue("");
  Input::Type("Ada");
  RunFrames(1);
  ASSERT_TRUE(Tap(OnTop("ButtonSignIn")));

  ASSERT_THAT(answers, SizeIs(1));
  EXPECT_EQ(answers[0].choice, "SignIn");
  EXPECT_EQ(answers[0].Field("Id"), "g1");
  EXPECT_EQ(answers[0].Field("Name"), "Ada");
  EXPECT_THAT(StandInCard::Showing(), IsEmpty());
  EXPECT_THAT(m_pauses, ElementsAre(true, false));
}

TEST_F(StandInCardTest, ALaterCardCoversAnEarlierOneAndThePauseLastsUntilBothAnswer) {
  std::vector<std::string> answers;
  const auto note = [&](const StandInAnswer& answer) { answers.push_back(answer.choice); };
  StandInCard::Ask(SignInQuestion("First"), note);
  StandInCard::Ask(SignInQuestion("Second"), note);
  RunFrames(1);
  // Looked up while covered and used twice: the tap fails as long as the second card lies over the
  // button and works once that has gone.
  const Ref<Node> firstCancel = StandInCard::Showing().front()->Find("ButtonCancel");
  EXPECT_FALSE(Tap(firstCancel)) << "the second card lies over it";

  ASSERT_TRUE(Tap(OnTop("ButtonSignIn")));
  EXPECT_TRUE(Loop::IsPaused());
  ASSERT_TRUE(Tap(firstCancel));
  EXPECT_THAT(answers, ElementsAre("SignIn", "Cancel"));
  EXPECT_THAT(m_pauses, ElementsAre(true, false));
}

TEST_F(StandInCardTest, TheBackKeyLeavesTheTopCardByItsWayOutAndNeverReachesTheGame) {
  std::vector<std::string> answers;
  const auto note = [&](const StandInAnswer& answer) { answers.push_back(answer.choice); };
  // Returns whether the game sees the key go down in the frame after the press.
  const auto press_back = [] {
    Input::PressKey(Key::Back);
    RunFrames(1);
    return Input::WentDown(Key::Back);
  };
  StandInCard::Ask({.service = "Ad", .choices = {{"Watch", "Watch"}, {"Skip", "Skip"}, {"Fail", "Fail"}}}, note);
  StandInCard::Ask({.service = "Shop", .choices = {{"Buy", "Buy"}, {"Cancel", "Cancel"}}}, note);
  StandInCard::Ask({.service = "Notice", .choices = {{"Ok", "Ok"}}}, note);

  EXPECT_FALSE(press_back()) << "the game under a card that offers no way out";
  EXPECT_THAT(answers, IsEmpty());
  ASSERT_TRUE(Tap(OnTop("ButtonOk")));
  EXPECT_FALSE(press_back());
  EXPECT_FALSE(press_back());
  // Notice lies on top and has no choice that leaves, so back does nothing until Ok is tapped;
  // then back picks Cancel on Shop and Skip, not Fail, on Ad.
  EXPECT_THAT(answers, ElementsAre("Ok", "Cancel", "Skip"));
  EXPECT_FALSE(Loop::IsPaused());
  EXPECT_TRUE(press_back()) << "with no card the key is the game's again";
}

class PlayGamesStandInTest : public StandInCardTest {
 protected:
  /// Signs in by the card, changing the id; returns what the service answered.
  static std::pair<bool, std::string> SignInAs(const std::string& choice, const std::string& id = "") {
    // Stays as it is if the callback never comes, and no expected pair matches it.
    std::pair<bool, std::string> outcome{false, "no answer"};
    PlayGames::Get().SignIn([&](bool success, const std::string& message) { outcome = {success, message}; });
    RunFrames(1);
    if (!id.empty()) {
      OnTop("FieldId")->Find("Input")->Get<InputField>()->SetValue(id);
    }
    EXPECT_TRUE(Tap(OnTop("Button" + choice)));
    return outcome;
  }

  static SignInStatus SilentStatus() {
    // Failed is neither status the tests expect, so a missing answer cannot pass for one.
    SignInStatus status = SignInStatus::Failed;
    PlayGames::Get().SignInSilently([&](SignInStatus answer) { status = answer; });
    RunFrames(1);
    return status;
  }
};

TEST_F(PlayGamesStandInTest, RemembersThePlayerSignedInAcrossRunsUntilSignedOut) {
  EXPECT_EQ(SilentStatus(), SignInStatus::SignInRequired);
  EXPECT_EQ(SignInAs("SignIn", "g42"), std::pair(true, std::string()));
  EXPECT_EQ(PlayGames::Get().PlayerId(), "g42");

  // Drops the live services as the end of a run would; the player is still known afterwards
  // because the sign-in was stored.
  Services::Clear();
  EXPECT_TRUE(PlayGames::Get().IsAuthenticated());
  EXPECT_EQ(PlayGames::Get().PlayerId(), "g42");
  EXPECT_EQ(PlayGames::Get().DisplayName(), "Player");
  EXPECT_EQ(SilentStatus(), SignInStatus::Success);

  PlayGames::Get().SignOut();
  // Clearing again shows that the sign-out was stored too.
  Services::Clear();
  EXPECT_FALSE(PlayGames::Get().IsAuthenticated());
  EXPECT_EQ(PlayGames::Get().PlayerId(), "");
}

TEST_F(PlayGamesStandInTest, FailAndCancelSignNobodyIn) {
  for (const std::string choice : {"Fail", "Cancel"}) {
    EXPECT_EQ(SignInAs(choice), std::pair(false, choice));
    EXPECT_FALSE(PlayGames::Get().IsAuthenticated());
  }
}

}  // namespace
}  // namespace lh
