#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "framework/localization/localization_manager.h"
#include "platform/core/json_record.h"

namespace lh {

/// The base of the game's main settings asset.
struct AppData {
  virtual ~AppData() = default;

  /// The asset "AppData" as a `T`, read on first use. Throws while its bundle is not loaded, or if it is malformed.
  template <std::derived_from<AppData> T>
  static std::shared_ptr<T> Instance() {
    if (!std::dynamic_pointer_cast<T>(m_instance)) {
      const auto settings = std::make_shared<T>();
      ReadJsonText(ReadAsset(), *settings);
      m_instance = settings;
    }
    return std::static_pointer_cast<T>(m_instance);
  }

  GameLanguage EditorLanguage = GameLanguage::English;

  LH_JSON_FIELDS(EditorLanguage);

 private:
  static std::string ReadAsset();

  static inline std::shared_ptr<AppData> m_instance;
};

}  // namespace lh
