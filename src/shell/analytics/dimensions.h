#pragma once

#include <string>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// Cohorts of players who get another set of level files. The rules come from a remote flag.
struct Dimensions {
  struct DimensionItem {
    /// A player can join only while at `startStage`, and belongs until past `endStage`.
    bool IsActive(bool& joinedNow) const;

    /// The code of the cohort's level files.
    int dimension = 1;
    std::string analyticsTag;
    int startStage = 0;
    int endStage = 0;
    /// Who may join; of these three only the last one that is set counts. Texts are in lower case.
    int install = 0;  ///< 1 for new installs, 2 for upgrades.
    std::string mediaSource;
    std::string campaign;
    /// If not 0, joining is not reported.
    int activeToAll = 0;

    LH_JSON_FIELDS(dimension, analyticsTag, startStage, endStage, mediaSource, campaign, install, activeToAll);
  };

  std::vector<DimensionItem> dimensions;

  LH_JSON_FIELDS(dimensions);
};

}  // namespace lh
