/*
 * Keeps a list of bundle versions in memory and in the preferences. Edits to `values` reach the
 * preferences only through `Store`, so whoever changes the list calls it afterwards. The lookups
 * return pointers into `values`, which do not survive adding or removing entries.
 */
#include "resources/bundles/bundle_version.h"

#include <algorithm>

#include "framework/game_debug.h"
#include "platform/assets/bundle.h"
#include "platform/core/format.h"
#include "platform/store/prefs.h"
#include "resources/bundles/bundle_keys.h"

namespace lh {
namespace {

bool IsSound(const BundleVersionItem& item) {
  return Bundle::IsValidName(item.bundle) && Bundle::IsValidHash(item.hash128);
}

bool TryRead(const std::string& text, BundleVersion& list) {
  try {
    ReadJsonText(text, list);
  } catch (const JsonError&) {
    return false;
  }
  // One unsound entry refuses the whole list; an empty list passes.
  return std::ranges::all_of(list.values, IsSound);
}

}  // namespace

void BundleVersion::Load() {
  values.clear();
  if (Prefs::HasKey(m_key) && !TryRead(Prefs::GetString(m_key), *this)) {
    GameDebug::LogError(kBundleLogTag, Format("The stored list {0} is unreadable and has been deleted", m_key));
    Prefs::DeleteKey(m_key);
    // `TryRead` fills this list directly, so a refused text may have left entries in it.
    values.clear();
  }
}

void BundleVersion::Store() const {
  Prefs::SetString(m_key, ToJsonText(*this));
}

BundleVersionItem* BundleVersion::Find(std::string_view bundle) {
  const auto found = std::ranges::find(values, bundle, &BundleVersionItem::bundle);
  return found == values.end() ? nullptr : &*found;
}

const BundleVersionItem* BundleVersion::FindHash(std::string_view hash) const {
  const auto found = std::ranges::find(values, hash, &BundleVersionItem::hash128);
  return found == values.end() ? nullptr : &*found;
}

void BundleVersion::Remove(std::string bundle) {
  std::erase_if(values, [&](const BundleVersionItem& item) { return item.bundle == bundle; });
}

// By value, because a caller may pass the hash of an entry in this very list, which the erase
// overwrites or destroys.
void BundleVersion::RemoveHash(std::string hash) {
  std::erase_if(values, [&](const BundleVersionItem& item) { return item.hash128 == hash; });
}

}  // namespace lh
