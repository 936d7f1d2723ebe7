/*
 * Keeps the last server text in the saved data and parses it into a map that answers reads,
 * converting to an integer at each integer read.
 */
#include "shell/flags/torvinex_flag.h"

#include "platform/core/text.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

constexpr std::string_view kStoreKey = "ServerExtend";

}  // namespace

void TorvinexFlag::LoadServerFlag(std::string_view serverData, Action onComplete) {
  if (IsBlank(serverData)) {
    LoadServerExtend();
    return;
  }
  Prefs::SetString(kStoreKey, serverData);
  LoadServerExtend();
  if (onComplete) {
    onComplete();
  }
}

int TorvinexFlag::GetIntFlag(std::string_view key, int defaultValue) const {
  return TryParse<int>(GetStringFlag(key)).value_or(defaultValue);
}

std::string TorvinexFlag::GetStringFlag(std::string_view key) const {
  return m_serverExtend.GetOr(key);
}

void TorvinexFlag::LoadServerExtend() {
  // Without this, keys missing from the new text would keep their old values.
  m_serverExtend.clear();
  for (const std::string& pair : Split(Prefs::GetString(kStoreKey), '|', EmptyPieces::Drop)) {
    const std::vector<std::string> parts = Split(pair, ',');
    // A piece without a comma is skipped: "a,1|b|c,2,3" gives a = 1 and c = 2.
    if (parts.size() >= 2) {
      m_serverExtend.TryAdd(parts[0], parts[1]);
    }
  }
}

}  // namespace lh
