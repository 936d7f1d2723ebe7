#pragma once

#include <string>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/device/device.h"

namespace lh {

/// Sorts the device into a performance class and a memory class, once a run, so that costly effects can be left out on
/// weak ones.
class DeviceInfo {
 public:
  LH_NESTED_ENUM(PerformanceLevel, High, Medium, Low, VeryLow);
  LH_NESTED_ENUM(MemoryLevel, High, Medium, Low);
  LH_NESTED_ENUM(GPUCompany, Adreno, Mali, PowerVR, Intel, AMD, Nvdia, Other);

  /// What `GetNumInString` gives when no number that fits follows the prefix.
  static constexpr int kUnreadableNumber = -9999;

  /// This device.
  static DeviceInfo& Instance();

  DeviceInfo(const DeviceFacts& facts, int screenHeight);

  /// 30 where the system names none.
  int GetAndroidAPILevel() const;
  /// 0 when there is none, or it cannot be read; the name then goes to `adrenoGpuNameError`.
  int GetArenoGpuNum();
  GPUCompany GetGpuCompany() const;
  static std::string GetIOSVersion() { return {}; }
  static int GetIOSVersionID() { return 0; }

  /// The first number after the prefix, whatever the case; `fallback` when the prefix is not there.
  static int GetNumInString(std::string_view text, std::string_view prefix, int fallback);
  static void Log(std::string_view text);

  PerformanceLevel Performance = PerformanceLevel::High;
  MemoryLevel Memory = MemoryLevel::High;
  GPUCompany gpuCompany = GPUCompany::Other;
  std::string adrenoGpuNameError;
  int adrenoGpu = 0;
  int processorFrequency = 0;  ///< MHz.
  int systemMemorySize = 0;    ///< MB.
  int processorCount = 0;
  std::string model;  ///< In lower case, as are the next two.
  std::string brand;
  std::string product;
  /// The rule for that brand has ranked the device `High`.
  bool expfHuawei = false;
  bool expfSamsung = false;

 private:
  PerformanceLevel RateByHardware(int screenHeight) const;
  void ApplyBrandRules();
  bool IsFlagship() const;

  std::string m_graphicsName;
  std::string m_operatingSystem;
};

/// Keeps a phone from declaring the game unresponsive while saved data is flushed.
class CrashANR {
 public:
  static void TrySolveSpANR();
};

}  // namespace lh
