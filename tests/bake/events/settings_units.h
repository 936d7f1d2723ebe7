#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bake/events/event_settings.h"
#include "platform/core/files.h"

namespace lh::bake {

/// A baked data asset, as the checks find it among the units.
inline Unit DataUnit(const std::string& name, std::string text) {
  Unit unit;
  unit.output.AddAsset(NameKind::Data, name, std::move(text), {"settings/" + name + ".json", 1});
  return unit;
}

/// The content's own data asset.
inline Unit ShippedUnit(const std::string& name, const std::string& path) {
  return DataUnit(name, ReadFile(std::filesystem::path(LUMENHALL_CONTENT_SOURCES) / path).value());
}

/// The faults that a check finds, with where each stands.
template <class Check>
std::vector<std::string> FaultsOf(Check check, const std::vector<Unit>& units) {
  Errors errors;
  check(units, errors);
  std::vector<std::string> faults;
  for (const SourceError& error : errors) {
    faults.push_back(error.what());
  }
  return faults;
}

}  // namespace lh::bake
