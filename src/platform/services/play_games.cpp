/*
 * Signs a player in through a card and remembers the result in a file. The constructor loads the
 * saved player into `m_player`, from which the silent sign-in and the getters answer. `SignIn` and
 * `Authenticate` both go through `Ask` to show the card and `Take` to judge the answer, and differ
 * only in what they report. Each change to `m_player` is written out at once, so the next run
 * starts from it.
 */
#include "platform/services/play_games.h"

#include "platform/core/files.h"
#include "platform/core/guid.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/device/data_folder.h"
#include "platform/scene/loop.h"
#include "platform/services/stand_in_card.h"

namespace lh {
namespace {

constexpr int kIdDigits = 12;

/// The player whom the service knows on this device.
struct Player {
  std::string id;
  std::string name;
};

std::filesystem::path PlayerFile() {
  return DataFolder::Path() / "play_games.json";
}

std::optional<Player> ReadPlayer() {
  const std::optional<Json> saved = TryParseJson(ReadFile(PlayerFile()).value_or(""));
  // A signed-out player is saved as JSON null, which is no object and so reads back as nobody.
  if (!saved || !saved->is_object()) {
    return std::nullopt;
  }
  return Player{.id = MemberOr<std::string>(*saved, "id"), .name = MemberOr<std::string>(*saved, "name")};
}

void WritePlayer(const std::optional<Player>& player) {
  JsonObject saved;
  if (player) {
    saved["id"] = player->id;
    saved["name"] = player->name;
  }
  // A failed write is only logged: the player in memory stays as set, and just the next run may
  // not know of it.
  try {
    WriteFileAtomically(PlayerFile(), WriteJson(player ? Json(saved) : Json(nullptr)), FileAccess::OwnerOnly);
  } catch (const std::system_error& error) {
    Log::Warning(std::string("The games service's stand-in forgets the player: ") + error.what());
  }
}

/// A new player's id: a "g" and digits, as the service's ids look.
std::string NewPlayerId() {
  std::string id = "g";
  for (const char c : Guid::New()) {
    // The "g" counts towards the size, so the loop stops at 13 characters: the letter and 12
    // digits.
    if (id.size() > kIdDigits) {
      break;
    }
    if (c != '-') {
      // Folds a hexadecimal digit into a decimal one: "7" stays 7, and "c" is 12 and gives 2.
      id += std::to_string(std::stoi(std::string(1, c), nullptr, 16) % 10);
    }
  }
  return id;
}

class LocalPlayGames final : public PlayGames {
 public:
  LocalPlayGames() : m_player(ReadPlayer()) {}

  void SetDebugLog(bool /*on*/) override {}

  void SignIn(Callback<void(bool, const std::string&)> done) override {
    Ask(Callback<void(const StandInAnswer&)>(this, [this, done](const StandInAnswer& answer) {
      const bool signedIn = Take(answer);
      // On failure the message is the key of the choice, such as "Cancel".
      done(signedIn, signedIn ? "" : answer.choice);
    }));
  }

  void SignInSilently(Callback<void(SignInStatus)> done) override {
    // Looks at the player when the action runs, so a sign-in or sign-out made in the meantime
    // counts.
    Loop::Post(Action(this, [this, done] { done(m_player ? SignInStatus::Success : SignInStatus::SignInRequired); }));
  }

  void Authenticate(Callback<void(bool)> done) override {
    Ask(Callback<void(const StandInAnswer&)>(this, [this, done](const StandInAnswer& answer) { done(Take(answer)); }));
  }

  void SignOut() override {
    m_player.reset();
    WritePlayer(m_player);
  }

  bool IsAuthenticated() const override { return m_player.has_value(); }
  std::string PlayerId() const override { return m_player ? m_player->id : ""; }
  std::string DisplayName() const override { return m_player ? m_player->name : ""; }
  // The stand-in has no pictures.
  std::string AvatarUrl() const override { return ""; }

 private:
  void Ask(Callback<void(const StandInAnswer&)> answered) const {
    // Offers the signed-in player for editing, or else a fresh id. That id becomes the player's
    // only once `Take` accepts the answer.
    const Player shown = m_player.value_or(Player{.id = NewPlayerId(), .name = "Player"});
    StandInCard::Ask({.service = "Play Games",
                      .question = "Sign in to keep your progress with your games account.",
                      .fields = {{"Id", "Player id", shown.id}, {"Name", "Name", shown.name}},
                      .choices = {{"SignIn", "Sign in"}, {"Fail", "Fail"}, {"Cancel", "Cancel"}}},
                     std::move(answered));
  }

  /// Whether the answer signed the player in.
  bool Take(const StandInAnswer& answer) {
    // Any other choice leaves `m_player` alone, so someone already signed in stays so after "Fail"
    // or "Cancel".
    if (answer.choice != "SignIn") {
      return false;
    }
    m_player = Player{.id = answer.Field("Id"), .name = answer.Field("Name")};
    WritePlayer(m_player);
    return true;
  }

  std::optional<Player> m_player;
};

}  // namespace

std::unique_ptr<PlayGames> PlayGames::MakeStandIn() {
  return std::make_unique<LocalPlayGames>();
}

}  // namespace lh
