#pragma once

#include <optional>
#include <string>

#include "framework/game_debug.h"
#include "platform/assets/built_in.h"
#include "platform/core/json_record.h"
#include "shell/flags/cloud_flag.h"

namespace lh {

/// A JSON table that is built into the game and that a remote flag may replace. `Table` has `kName` (the flag and the
/// log tag), `kResource` and `IsUsable()`. What cannot be loaded is logged, and tried again at the next use.
template <class Table>
class TunableTable {
 public:
  /// The remote table if there is such a flag, or else the built-in one. None if that one is no good.
  const Table* Get() {
    if (!m_chosen) {
      const std::string remote = CloudFlag::Instance().GetStringFlag(Table::kName);
      m_chosen = remote.empty() ? LoadBuiltIn() : Parse(remote, "远程配置加载失败");
    }
    return m_chosen ? &*m_chosen : nullptr;
  }

  /// The same, but a bad remote table gives way to the built-in one. The flag outlives the run, so without this it
  /// would spoil every later start.
  Table GetOrBuiltIn() {
    const Table* table = Get();
    return table ? *table : LoadBuiltIn().value_or(Table());
  }

 private:
  static std::optional<Table> LoadBuiltIn() {
    const auto resource = BuiltIn::Load<TextAsset>(Table::kResource);
    return Parse(resource ? resource->Text() : "", "本地配置加载失败");
  }

  static std::optional<Table> Parse(std::string_view text, std::string_view failure) {
    std::optional<Table> table = TryFromJsonText<std::optional<Table>>(text).value_or(std::nullopt);
    if (table && table->IsUsable()) {
      return table;
    }
    GameDebug::LogError(Table::kName, std::string(Table::kName).append(failure));
    return std::nullopt;
  }

  std::optional<Table> m_chosen;
};

}  // namespace lh
