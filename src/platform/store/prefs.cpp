/*
 * Keeps the saved data in one in-memory Store, opened on first use. Reads see only its values; a
 * write changes them and notes the key in changed. Commit hands both to the file, which then
 * writes just the noted keys.
 */
#include "platform/store/prefs.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/data_folder.h"
#include "platform/store/prefs_file.h"

namespace lh {
namespace {

// The file must stay declared before the values, which are loaded through it. If loading throws,
// the file member is destroyed, so the database is closed before it is set aside.
struct Store {
  explicit Store(const std::filesystem::path& path) : file(path), values(file.Load()) {}

  PrefsFile file;
  PrefsFile::Values values;
  OrderedSet<std::string> changed;
  bool is_failing = false;
  bool is_sealed = false;
};

std::unique_ptr<Store> g_store;

std::unique_ptr<Store> LoadOrStartAfresh(const std::filesystem::path& path) {
  try {
    return std::make_unique<Store>(path);
  } catch (const PrefsFile::Error& error) {
    if (!error.is_damage) {
      throw;
    }
    const std::filesystem::path aside = PrefsFile::SetAside(path);
    Log::Warning(fmt::format("The saved data is damaged ({}). It is kept as {}", error.what(), aside.string()));
    // Tried once more only: an error from the new file goes up to Open.
    return std::make_unique<Store>(path);
  }
}

Store& OpenStore() {
  Prefs::Open();
  return *g_store;
}

template <class T>
const T* FindAs(std::string_view key) {
  // A missing key gives a null pointer, which get_if passes on as null, so it looks the same as a
  // value of another kind.
  return std::get_if<T>(OpenStore().values.Find(key));
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
  return OpenStore().values.Contains(key);
}

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) {
  const auto* value = FindAs<int32_t>(key);
  return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  const auto* value = FindAs<float>(key);
  return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  const auto* value = FindAs<std::string>(key);
  return value ? *value : std::string(fallback);
}

std::optional<PrefValue> Prefs::Get(std::string_view key) {
  const PrefValue* value = OpenStore().values.Find(key);
  return value ? std::optional(*value) : std::nullopt;
}

void Prefs::Set(std::string_view key, PrefValue value) {
  Store& store = OpenStore();
  if (store.is_sealed) {
    return;
  }
  // Setting an equal value costs no disk write. The kind counts too: the integer 1 over the float
  // 1 is a change.
  if (const PrefValue* old = store.values.Find(key); !old || *old != value) {
    store.values[std::string(key)] = std::move(value);
    store.changed.Add(std::string(key));
  }
}

void Prefs::DeleteKey(std::string_view key) {
  if (Store& store = OpenStore(); !store.is_sealed && store.values.Remove(key)) {
    store.changed.Add(std::string(key));
  }
}

void Prefs::DeleteAll() {
  Store& store = OpenStore();
  // The keys are noted before the map is emptied, because the file deletes only rows whose keys
  // are in changed.
  for (const auto& [key, value] : store.values) {
    store.changed.Add(key);
  }
  store.values.clear();
}

void Prefs::Seal() {
  OpenStore();
  // Must come before the seal is set. If it fails, the changes stay noted, and a later Commit
  // still tries them.
  Commit();
  g_store->is_sealed = true;
}

bool Prefs::IsSealed() {
  return g_store && g_store->is_sealed;
}

void Prefs::Open() {
  if (g_store) {
    return;
  }
  const std::filesystem::path path = DataFolder::Path() / "prefs.sqlite";
  try {
    g_store = LoadOrStartAfresh(path);
  } catch (const std::runtime_error& error) {
    throw StartupError(fmt::format("The saved data {} cannot be opened ({})", path.string(), error.what()));
  }
}

void Prefs::Commit() {
  if (!g_store || g_store->changed.empty()) {
    return;
  }
  try {
    g_store->file.Save(g_store->values, g_store->changed);
    g_store->changed.clear();
    g_store->is_failing = false;
  } catch (const PrefsFile::Error& error) {
    // Logs the first failure of a run; a successful save arms the message again.
    if (!std::exchange(g_store->is_failing, true)) {
      Log::Error(fmt::format("The game cannot be saved ({})", error.what()));
    }
  }
}

void Prefs::Close() {
  Commit();
  g_store.reset();
}

}  // namespace lh
