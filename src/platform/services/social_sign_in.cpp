#include "platform/services/social_sign_in.h"

#include "platform/core/guid.h"
#include "platform/core/json.h"
#include "platform/scene/loop.h"
#include "platform/services/stand_in_card.h"

namespace lh {
namespace {

constexpr std::string_view kProfilePath = "me?fields=id,name";
constexpr std::string_view kFriendsPath = "me/friends";

class LocalSocialSignIn final : public SocialSignIn {
 public:
  void SetAutoLogging(bool /*appEvents*/, bool /*advertiserId*/) override {}
  void SetOnGameViewHidden(Callback<void(bool)> listener) override { m_onGameViewHidden = std::move(listener); }

  void LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                Callback<void(const LoginResult&)> done) override {
    // Asking comes before the listener hears true, so if the card cannot be built, the throw
    // leaves the game view reported as visible.
    StandInCard::Ask(
        {.service = "Facebook",
         .question = "Lumenhall asks for your public profile.",
         .fields = {{"Id", "User id", m_token ? m_token->userId : "10" + Digits()}, {"Name", "Name", m_name}},
         .choices = {{"SignIn", "Sign in"}, {"Fail", "Fail"}, {"Cancel", "Cancel"}}},
        Callback<void(const StandInAnswer&)>(this, [this, done](const StandInAnswer& answer) {
          m_onGameViewHidden(false);
          // Take runs before done is called, so the callback already finds the new token.
          done(Take(answer));
        }));
    m_onGameViewHidden(true);
  }

  std::optional<AccessToken> CurrentAccessToken() const override { return m_token; }

  void GraphGet(const std::string& path, Callback<void(const GraphResult&)> done) override {
    // The login is looked at when the posted step runs, so a LogOut in between gives "Not logged
    // in".
    Loop::Post(Action(this, [this, path, done] { done(Answer(path)); }));
  }

  bool IsLoggedIn() const override { return m_token.has_value(); }
  // The name stays, so the next card offers it again, but with a new user id.
  void LogOut() override { m_token.reset(); }

 private:
  static std::string Digits() {
    std::string digits;
    for (const char c : Guid::New().substr(0, 8)) {
      // Turns any character into one digit: 'a' is 97 and gives 7, '0' is 48 and gives 8.
      digits += std::to_string(static_cast<unsigned char>(c) % 10);
    }
    return digits;
  }

  LoginResult Take(const StandInAnswer& answer) {
    // Cancelling or failing leaves an earlier login as it was, since only "SignIn" writes the
    // members.
    if (answer.choice == "Cancel") {
      return {.cancelled = true};
    }
    if (answer.choice != "SignIn") {
      return {.error = "The stand-in was told to fail"};
    }
    m_token = AccessToken{.token = Guid::New(), .userId = answer.Field("Id")};
    m_name = answer.Field("Name");
    return {.raw = "{}"};
  }

  GraphResult Answer(const std::string& path) const {
    if (!m_token) {
      return {.error = "Not logged in"};
    }
    // The whole path must match, so the same fields in another order get the error below.
    if (path == kProfilePath) {
      return {.raw = WriteJson(JsonObject{{"id", m_token->userId}, {"name", m_name}})};
    }
    if (path == kFriendsPath) {
      return {.raw = R"({"data":[]})"};
    }
    return {.error = "The stand-in has no " + path};
  }

  std::optional<AccessToken> m_token;
  std::string m_name = "Player";
  Callback<void(bool)> m_onGameViewHidden;
};

}  // namespace

std::unique_ptr<SocialSignIn> SocialSignIn::MakeStandIn() {
  return std::make_unique<LocalSocialSignIn>();
}

}  // namespace lh
