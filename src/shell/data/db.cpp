/*
 * Puts typed values on top of the preference store: 64-bit integers become text, and lists become
 * text joined by a separator. `SetInt`, `SetLong`, `SetFloat` and `SetIntArray` first ask whether
 * the key is a core resource; if so, the difference from the stored value is added to a sum under
 * a second key, and then the value is overwritten. The sums live in the store too, and the list of
 * core keys is the only state held in memory. That list must be filled before the first write to
 * such a key, or the change goes uncounted.
 */
#include "shell/data/db.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

constexpr char kValueSeparator = '|';

// "Gold" gives "Gold_Change". The result should not be registered as a core resource itself,
// because each write of the sum would then be counted in turn.
std::string ChangeKey(std::string_view key) {
  return std::string(key) + "_Change";
}

// Clamps before the cast: -3 would otherwise become an enormous unsigned size. Both -3 and 0 give
// 1, and 5 stays 5.
size_t AtLeastOne(int size) {
  return static_cast<size_t>(std::max(size, 1));
}

// The list 3, 0, 7 is stored as "3|0|7". An empty list leaves the earlier one in place, so a
// caller who wants it gone must use `DeleteKey`.
template <class T>
bool WriteList(std::string_view key, char separator, const std::vector<T>& values) {
  if (values.empty()) {
    return false;
  }
  Prefs::SetString(key, Join(values, std::string(1, separator)));
  return true;
}

// Splits at `kValueSeparator`, so it can read only lists that were written with it.
template <class T>
std::vector<T> ReadList(std::string_view key) {
  std::vector<T> values;
  for (const std::string& entry : DB::GetStringArray(key, kValueSeparator)) {
    values.push_back(Parse<T>(entry));
  }
  return values;
}

// The key's presence decides, not the length: with a default size of 5, a stored "1|2" still comes
// back as two entries.
template <class T>
std::vector<T> ReadListOrFill(std::string_view key, T value, int size) {
  return DB::HasKey(key) ? ReadList<T>(key) : std::vector<T>(AtLeastOne(size), value);
}

}  // namespace

bool DB::HasKey(std::string_view key) {
  return Prefs::HasKey(key);
}

void DB::DeleteKey(std::string_view key) {
  Prefs::DeleteKey(key);
}

void DB::DeleteAll() {
  Prefs::DeleteAll();
}

void DB::DeleteAllBeforeQuit() {
  Prefs::DeleteAll();
  Prefs::Seal();
}

int DB::GetInt(std::string_view key, int defaultValue) {
  return Prefs::GetInt(key, defaultValue);
}

void DB::SetInt(std::string_view key, int value) {
  // The sum must be updated before the write, because the step is measured against the stored
  // value. Going from 100 to 130 adds 30; after the write it would be 130 - 130, and the change
  // would be lost.
  if (CheckSyncKey(key)) {
    SaveIntChanges(key, value);
  }
  Prefs::SetInt(key, value);
}

int64_t DB::GetLong(std::string_view key, int64_t defaultValue) {
  // An absent key reads as empty text, which does not parse, so it needs no test of its own.
  return TryParse<int64_t>(GetString(key)).value_or(defaultValue);
}

void DB::SetLong(std::string_view key, int64_t value) {
  if (CheckSyncKey(key)) {
    SaveLongChanges(key, value);
  }
  SetString(key, ToText(value));
}

float DB::GetFloat(std::string_view key, float defaultValue) {
  return Prefs::GetFloat(key, defaultValue);
}

void DB::SetFloat(std::string_view key, float value) {
  if (CheckSyncKey(key)) {
    SaveFloatChanges(key, value);
  }
  Prefs::SetFloat(key, value);
}

std::string DB::GetString(std::string_view key, std::string_view defaultValue) {
  return Prefs::GetString(key, defaultValue);
}

void DB::SetString(std::string_view key, std::string_view value) {
  Prefs::SetString(key, value);
}

bool DB::SetIntArray(std::string_view key, const std::vector<int>& intArray) {
  // `WriteList` refuses an empty list, so it must not be counted either; the sum would otherwise
  // record a loss that was never stored.
  if (!intArray.empty() && CheckSyncKey(key)) {
    SaveIntArrayChanges(key, intArray);
  }
  return WriteList(key, kValueSeparator, intArray);
}

std::vector<int> DB::GetIntArray(std::string_view key) {
  // Empty text counts as no list, which keeps it away from the parser.
  return GetString(key).empty() ? std::vector<int>() : ReadList<int>(key);
}

std::vector<int> DB::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
  std::vector<int> values = GetIntArray(key);
  // Only ever lengthens. With a size of 4, a stored "4|5" gives 4, 5, 0, 0, and a list of six
  // stays at six. An absent key with default 1 and size 3 gives 1, 1, 1.
  values.resize(std::max(values.size(), AtLeastOne(defaultSize)), HasKey(key) ? 0 : defaultValue);
  return values;
}

bool DB::SetFloatArray(std::string_view key, const std::vector<float>& floatArray) {
  return WriteList(key, kValueSeparator, floatArray);
}

std::vector<float> DB::GetFloatArray(std::string_view key) {
  return ReadList<float>(key);
}

std::vector<float> DB::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
  return ReadListOrFill(key, defaultValue, defaultSize);
}

bool DB::SetBoolArray(std::string_view key, const std::vector<bool>& boolArray) {
  return WriteList(key, kValueSeparator, boolArray);
}

std::vector<bool> DB::GetBoolArray(std::string_view key) {
  return ReadList<bool>(key);
}

std::vector<bool> DB::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
  return ReadListOrFill(key, defaultValue, defaultSize);
}

bool DB::SetVector3(std::string_view key, Vec3 vector) {
  return SetFloatArray(key, {vector.x, vector.y, vector.z});
}

Vec3 DB::GetVector3(std::string_view key) {
  const std::vector<float> values = GetFloatArray(key);
  // Numbers after the third are ignored.
  return values.size() < 3 ? Vec3(0) : Vec3(values[0], values[1], values[2]);
}

bool DB::SetStringArray(std::string_view key, const std::vector<std::string>& stringArray) {
  return SetStringArray(key, kLineSeparator, stringArray);
}

bool DB::SetStringArray(std::string_view key, char separator, const std::vector<std::string>& stringArray) {
  return WriteList(key, separator, stringArray);
}

std::vector<std::string> DB::GetStringArray(std::string_view key, char separator) {
  return HasKey(key) ? Split(GetString(key), separator) : std::vector<std::string>();
}

std::vector<std::string> DB::GetStringArray(std::string_view key, std::string_view defaultValue, int defaultSize) {
  return GetStringArray(key, kLineSeparator, defaultValue, defaultSize);
}

std::vector<std::string> DB::GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                            int defaultSize) {
  if (HasKey(key)) {
    return GetStringArray(key, separator);
  }
  return std::vector<std::string>(AtLeastOne(defaultSize), std::string(defaultValue));
}

void DB::InitCoreResourcesSyncField(const std::vector<std::string>& fields) {
  // Adds to the keys already there. A repeated call lists a key twice, which `CheckSyncKey` does
  // not notice but a walk over `CoreResourceKeys` would.
  m_coreResourceKeys.insert(m_coreResourceKeys.end(), fields.begin(), fields.end());
}

bool DB::CheckSyncKey(std::string_view key) {
  return std::ranges::find(m_coreResourceKeys, key) != m_coreResourceKeys.end();
}

void DB::ClearCoreResourceChange(std::string_view key) {
  if (CheckSyncKey(key)) {
    DeleteKey(ChangeKey(key));
  }
}

int DB::GetCoreResourceChange(std::string_view key) {
  return GetInt(ChangeKey(key));
}

void DB::TakeCoreResourceChange(std::string_view key, int taken) {
  // Subtracts instead of clearing, so that changes made after the cloud took its share survive: a
  // sum of 50 with 30 taken leaves 20.
  if (CheckSyncKey(key) && taken != 0) {
    SetInt(ChangeKey(key), GetInt(ChangeKey(key)) - taken);
  }
}

void DB::SaveIntChanges(std::string_view key, int value) {
  // The new sum is the old sum plus the new value less the stored one: with a sum of 5, going from
  // 100 to 80 gives -15. `SetInt` is entered again here, but with the sum's key, which is not a
  // core resource, so it goes straight to the store.
  SetInt(ChangeKey(key), GetInt(ChangeKey(key)) + value - GetInt(key));
}

void DB::SaveLongChanges(std::string_view key, int64_t value) {
  SetLong(ChangeKey(key), GetLong(ChangeKey(key)) + value - GetLong(key));
}

void DB::SaveFloatChanges(std::string_view key, float value) {
  SetFloat(ChangeKey(key), GetFloat(ChangeKey(key)) + value - GetFloat(key));
}

void DB::SaveIntArrayChanges(std::string_view key, const std::vector<int>& array) {
  const std::vector<int> old = GetIntArray(key);
  // With no earlier list there is nothing to compare with, so the first list stored under a key
  // leaves no sum.
  if (old.empty()) {
    return;
  }
  // The longer list sets the size, so that removed elements are counted too. Going from 5, 3 to 7,
  // 3, 4 with sums 1, 0 gives 3, 0, 4. Going from 5, 3 to 7 with no sums gives 2, -3, as the
  // missing element counts as 0.
  const size_t size = std::max(old.size(), array.size());
  // The padding reader returns at least `size` entries, which the loop's indexing relies on.
  std::vector<int> changes = GetIntArray(ChangeKey(key), 0, static_cast<int>(size));
  for (size_t i = 0; i < size; ++i) {
    const int value = i < array.size() ? array[i] : 0;
    // An element that is new starts its sum afresh.
    changes[i] = i < old.size() ? changes[i] + value - old[i] : value;
  }
  SetIntArray(ChangeKey(key), changes);
}

}  // namespace lh
