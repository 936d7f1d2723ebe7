#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace lh {

/// Keeps the game's small values between runs. The preference store holds integers, floats and texts; this adds
/// 64-bit integers and lists, which it stores as text.
///
/// For the core resources (the balances) it also sums up every change under the key followed by "_Change", so that
/// the cloud save can replay what happened on this device onto the value that it downloads.
class DB {
 public:
  static constexpr char kLineSeparator = '\n';

  static bool HasKey(std::string_view key);
  /// The sum of a core resource's changes stays.
  static void DeleteKey(std::string_view key);
  /// Everything in the store, whoever wrote it.
  static void DeleteAll();
  /// Everything, at once and for good: the store takes no more writes before the game quits.
  static void DeleteAllBeforeQuit();
  /// Does nothing: every write is already in the store.
  static void Save() {}

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  /// A stored text that is no number gives the default too.
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
  static void SetLong(std::string_view key, int64_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  // Lists. A setter refuses an empty list and returns false. An absent key reads as an empty list, or as
  // `defaultSize` (at least one) times `defaultValue`. An entry that does not parse throws `std::invalid_argument`.

  static bool SetIntArray(std::string_view key, const std::vector<int>& intArray);
  static std::vector<int> GetIntArray(std::string_view key);
  /// The only reader that pads a stored list which is too short, and it pads with zeros.
  static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);

  static bool SetFloatArray(std::string_view key, const std::vector<float>& floatArray);
  static std::vector<float> GetFloatArray(std::string_view key);
  static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);

  static bool SetBoolArray(std::string_view key, const std::vector<bool>& boolArray);
  static std::vector<bool> GetBoolArray(std::string_view key);
  static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

  static bool SetVector3(std::string_view key, Vec3 vector);
  /// Zero unless three numbers are stored.
  static Vec3 GetVector3(std::string_view key);

  static bool SetStringArray(std::string_view key, const std::vector<std::string>& stringArray);
  static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& stringArray);
  static std::vector<std::string> GetStringArray(std::string_view key, char separator = kLineSeparator);
  static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                 int defaultSize);

  // The core resources.

  static void InitCoreResourcesSyncField(const std::vector<std::string>& fields);
  static bool CheckSyncKey(std::string_view key);
  /// Forgets the sum of the changes. Does nothing for any other key.
  static void ClearCoreResourceChange(std::string_view key);
  static const std::vector<std::string>& CoreResourceKeys() { return m_coreResourceKeys; }
  /// The sum of the changes that the cloud has not taken yet.
  static int GetCoreResourceChange(std::string_view key);
  /// Takes that much from the sum: the cloud has it now.
  static void TakeCoreResourceChange(std::string_view key, int taken);

  /// Add the step from the stored value to this one to the sum. The setters call them before they write.
  static void SaveIntChanges(std::string_view key, int value);
  static void SaveLongChanges(std::string_view key, int64_t value);
  static void SaveFloatChanges(std::string_view key, float value);
  static void SaveIntArrayChanges(std::string_view key, const std::vector<int>& array);

 private:
  static inline std::vector<std::string> m_coreResourceKeys;
};

}  // namespace lh
