/*
 * Settles which catalogue a run uses and keeps it in one function-local value. `Instance` takes
 * the downloaded text from the preferences if it passes `Parse`, and the built-in asset otherwise.
 * Later calls return the same object, so a text stored meanwhile goes unnoticed until
 * `ResetInstance`. The flag for rebuilding the local version list also lives in the preferences,
 * where `GameBundleManager::Init` reads and clears it.
 */
#include "resources/bundles/bundle_structure.h"

#include <algorithm>

#include "framework/game_debug.h"
#include "platform/assets/built_in.h"
#include "platform/core/files.h"
#include "platform/store/prefs.h"
#include "resources/bundles/bundle_keys.h"

namespace lh {
namespace {

constexpr std::string_view kBuiltInPath = "Data/BundleStructure";

std::optional<BundleStructure>& Current() {
  static std::optional<BundleStructure> current;
  return current;
}

std::optional<BundleStructure> ReadDownloaded() {
  const std::string text = BundleStructure::UpgradedBundleStructure();
  std::optional<BundleStructure> catalogue = BundleStructure::Parse(text);
  if (!catalogue && !text.empty()) {
    GameDebug::LogError(kBundleLogTag, "The downloaded bundle catalogue is unreadable; using the built-in one");
    // Deleted so that the next start does not stumble over the same text.
    Prefs::DeleteKey(bundle_keys::kCatalogue);
  }
  return catalogue;
}

BundleStructure ReadBuiltIn() {
  const std::shared_ptr<TextAsset> asset = BuiltIn::Load<TextAsset>(kBuiltInPath);
  std::optional<BundleStructure> catalogue = asset ? TryFromJsonText<BundleStructure>(asset->Text()) : std::nullopt;
  if (!catalogue) {
    GameDebug::LogError(kBundleLogTag, "The built-in bundle catalogue is missing or unreadable");
    // An empty catalogue still counts as settled: `Find` then returns null for every name, and no
    // further read is tried before a reset.
    return {};
  }
  return std::move(*catalogue);
}

}  // namespace

const BundleStructure& BundleStructure::Instance() {
  std::optional<BundleStructure>& current = Current();
  if (!current) {
    current = ReadDownloaded();
  }
  if (!current) {
    current = ReadBuiltIn();
  }
  return *current;
}

void BundleStructure::ResetInstance() {
  // References from `Instance` and pointers from `Find` dangle after this.
  Current().reset();
}

std::optional<BundleStructure> BundleStructure::Parse(std::string_view text) {
  std::optional<BundleStructure> catalogue = TryFromJsonText<BundleStructure>(text);
  // `all_of` accepts an empty list, hence the separate test. A single unfit name refuses the whole
  // text.
  const bool isSound = catalogue && !catalogue->Bunldes.empty() &&
                       std::ranges::all_of(catalogue->Bunldes, IsSafeRelativeName, &Bundle::name);
  return isSound ? catalogue : std::nullopt;
}

std::string BundleStructure::UpgradedBundleStructure() {
  return Prefs::GetString(bundle_keys::kCatalogue);
}

void BundleStructure::SetUpgradedBundleStructure(std::string_view text) {
  Prefs::SetString(bundle_keys::kCatalogue, text);
}

bool BundleStructure::NeedClearLocalBundleVersion() {
  return Prefs::HasKey(bundle_keys::kRebuildLocalVersions);
}

void BundleStructure::SetNeedClearLocalBundleVersion(bool need) {
  if (need) {
    Prefs::SetInt(bundle_keys::kRebuildLocalVersions, 1);
  } else {
    // The getter asks whether the key exists, so a stored 0 would still read as yes.
    Prefs::DeleteKey(bundle_keys::kRebuildLocalVersions);
  }
}

const BundleStructure::Bundle* BundleStructure::Find(std::string_view name) const {
  const auto found = std::ranges::find(Bunldes, name, &Bundle::name);
  return found == Bunldes.end() ? nullptr : &*found;
}

}  // namespace lh
