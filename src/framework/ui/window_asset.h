#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/agile/ui_window_schema.h"

namespace lh {

/// Window schemas in the form in which an editor keeps them. The running game takes its own from `AgileDB`.
struct WindowAsset {
  /// Takes the asset "WindowAsset" from the loaded bundles, unless that has been done. `Instance` stays empty if there
  /// is none.
  static void Load();

  /// Appends a new schema.
  std::shared_ptr<UIWindowSchema> CreateWindowAnimation(std::string window, std::string id);

  static inline std::shared_ptr<WindowAsset> Instance;
  std::vector<std::shared_ptr<UIWindowSchema>> Datas;

  LH_JSON_FIELDS(Datas);
};

}  // namespace lh
