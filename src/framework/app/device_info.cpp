/*
 * Rates the device once from the platform's facts and the screen height. The constructor finds the
 * GPU first, then rates by Adreno model number or, without one, by processor, screen and memory.
 * Brand rules may then raise the result to High, and low memory finally overrides everything with
 * VeryLow. Each step reads fields set by the ones before it, so their order matters.
 */
#include "framework/app/device_info.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/screen.h"
#include "platform/services/device_plugins.h"

namespace lh {
namespace {

using Level = DeviceInfo::PerformanceLevel;
using Maker = DeviceInfo::GPUCompany;

constexpr int kDefaultApiLevel = 30;
constexpr int kMediumMegabytes = 1500;
constexpr int kHighMegabytes = 2100;
constexpr int kFlagshipMegabytes = 3501;
constexpr int kAdequateMegahertz = 1451;
constexpr int kFastMegahertz = 1951;
constexpr int kAdequateCores = 4;
constexpr int kFlagshipCores = 8;
// The two heights are exclusive limits, unlike the minimums above: 700 still counts as small, and
// 1000 is not yet large.
constexpr int kSmallScreenHeight = 700;
constexpr int kLargeScreenHeight = 1000;

/// The first word found decides.
constexpr std::pair<std::string_view, Maker> kMakerWords[] = {
    {"adreno", Maker::Adreno}, {"mali", Maker::Mali},  {"powervr", Maker::PowerVR}, {"intel", Maker::Intel},
    {"amd", Maker::AMD},       {"radeon", Maker::AMD}, {"nvdia", Maker::Nvdia},     {"geforce", Maker::Nvdia},
};

// Kept in lower case because `model` is lowered before the search; a code may stand anywhere in
// it.
constexpr std::string_view kStrongHuaweiModels[] = {"vtr", "vky", "duk", "stf"};

/// Each band runs from its number up to the next one's.
Level LevelInBands(int number, std::initializer_list<std::pair<int, Level>> bands) {
  // Stands for numbers below the first band. The last band reached wins, so bands must be listed
  // in ascending order.
  Level level = Level::VeryLow;
  for (const auto& [from, bandLevel] : bands) {
    if (number >= from) {
      level = bandLevel;
    }
  }
  return level;
}

Level RateAdreno(int model) {
  // From this series on, the last two digits alone tell the tier.
  constexpr int kFirstTieredSeries = 600;
  // For example, 612 gives 12 and so Medium, while 640 gives 40 and so High.
  if (model >= kFirstTieredSeries) {
    return LevelInBands(model % 100, {{0, Level::Low}, {10, Level::Medium}, {30, Level::High}});
  }
  // Neighbouring bounds single out one model: 330 is Low but 331 to 409 are VeryLow, and 430 alone
  // is Medium between two Low bands.
  return LevelInBands(model, {{330, Level::Low},
                              {331, Level::VeryLow},
                              {410, Level::Low},
                              {430, Level::Medium},
                              {431, Level::Low},
                              {500, Level::VeryLow},
                              {506, Level::Low},
                              {510, Level::Medium},
                              {530, Level::High}});
}

DeviceInfo::MemoryLevel RateMemory(int megabytes) {
  if (megabytes < kMediumMegabytes) {
    return DeviceInfo::MemoryLevel::Low;
  }
  return megabytes < kHighMegabytes ? DeviceInfo::MemoryLevel::Medium : DeviceInfo::MemoryLevel::High;
}

void LogFacts(const DeviceFacts& facts) {
  DeviceInfo::Log(Format("processorType = {0}", facts.processor_type));
  DeviceInfo::Log(Format("processorCount  = {0}", facts.processor_count));
  DeviceInfo::Log(Format("graphicsDeviceName  = {0}", facts.graphics_name));
  DeviceInfo::Log(Format("processorFrequency = {0}", facts.processor_megahertz));
  DeviceInfo::Log(Format("operatingSystem  = {0}", facts.operating_system));
  DeviceInfo::Log(Format("systemMemorySize  = {0}", facts.memory_megabytes));
}

}  // namespace

// Built on the first call; later calls return the same ratings even if the screen height has
// changed since.
DeviceInfo& DeviceInfo::Instance() {
  static DeviceInfo instance(Device::Facts(), Screen::Height());
  return instance;
}

DeviceInfo::DeviceInfo(const DeviceFacts& facts, int screenHeight)
    : Memory(RateMemory(facts.memory_megabytes)),
      processorFrequency(facts.processor_megahertz),
      systemMemorySize(facts.memory_megabytes),
      processorCount(facts.processor_count),
      model(ToLower(facts.model)),
      brand(ToLower(facts.brand)),
      product(ToLower(facts.product)),
      m_graphicsName(facts.graphics_name),
      m_operatingSystem(facts.operating_system) {
  LogFacts(facts);
  adrenoGpu = GetArenoGpuNum();
  gpuCompany = GetGpuCompany();
  // Zero means that no Adreno number was read, which covers other makers as well as unreadable
  // Adreno names.
  Performance = adrenoGpu != 0 ? RateAdreno(adrenoGpu) : RateByHardware(screenHeight);
  ApplyBrandRules();
  // Comes last so that little memory beats the brand rules. expfHuawei can therefore be true while
  // Performance is VeryLow.
  if (Memory == MemoryLevel::Low) {
    Performance = Level::VeryLow;
  }
  Log(Format("Performance  = {0}", Performance));
}

// If "api" is present but no usable number follows, the result is kUnreadableNumber, not the
// default.
int DeviceInfo::GetAndroidAPILevel() const {
  return GetNumInString(m_operatingSystem, "api", kDefaultApiLevel);
}

int DeviceInfo::GetArenoGpuNum() {
  const int number = GetNumInString(m_graphicsName, "adreno", 0);
  if (number == kUnreadableNumber) {
    adrenoGpuNameError = m_graphicsName;
    return 0;
  }
  return number;
}

DeviceInfo::GPUCompany DeviceInfo::GetGpuCompany() const {
  const std::string name = ToLower(m_graphicsName);
  for (const auto& [word, maker] : kMakerWords) {
    if (Contains(name, word)) {
      return maker;
    }
  }
  return Maker::Other;
}

int DeviceInfo::GetNumInString(std::string_view text, std::string_view prefix, int fallback) {
  constexpr std::string_view kDigits = "0123456789";
  // The position found in the lowered copy is applied to the original text, so lowering must keep
  // every character in place.
  const size_t prefixAt = ToLower(text).find(ToLower(prefix));
  if (prefixAt == text.npos) {
    return fallback;
  }
  // Skips whatever stands between prefix and digits: with the prefix "adreno", "Adreno (TM) 640"
  // yields 640.
  const size_t start = text.find_first_of(kDigits, prefixAt + prefix.size());
  if (start == text.npos) {
    return kUnreadableNumber;
  }
  const std::string_view rest = text.substr(start);
  // Takes the unbroken run of digits only; one too large for 32 bits becomes kUnreadableNumber.
  return TryParse<int32_t>(rest.substr(0, rest.find_first_not_of(kDigits))).value_or(kUnreadableNumber);
}

void DeviceInfo::Log(std::string_view text) {
  lh::Log::Info(text);
}

// Needs gpuCompany to be set already. Intel, AMD and Nvdia rate High at once; other makers reach
// Medium at best. With 4 cores, 2000 MHz and 2100 MB, a height of 1080 gives Medium, 1000 gives
// Low and 700 gives VeryLow.
DeviceInfo::PerformanceLevel DeviceInfo::RateByHardware(int screenHeight) const {
  if (gpuCompany == Maker::Intel || gpuCompany == Maker::AMD || gpuCompany == Maker::Nvdia) {
    return Level::High;
  }
  if (processorCount < kAdequateCores || processorFrequency < kAdequateMegahertz ||
      screenHeight <= kSmallScreenHeight || Memory == MemoryLevel::Low) {
    return Level::VeryLow;
  }
  const bool isStrong =
      processorFrequency >= kFastMegahertz && screenHeight > kLargeScreenHeight && Memory == MemoryLevel::High;
  return isStrong ? Level::Medium : Level::Low;
}

void DeviceInfo::ApplyBrandRules() {
  if (brand == "huawei" || brand == "honor") {
    const bool isStrongModel =
        std::ranges::any_of(kStrongHuaweiModels, [this](std::string_view code) { return Contains(model, code); });
    // IsFlagship reads Performance, so both flags are settled before the rating is raised below.
    expfHuawei = isStrongModel || Performance == Level::High || IsFlagship();
  } else if (brand == "samsung" && adrenoGpu == 0) {
    expfSamsung = IsFlagship();
  }
  if (expfHuawei || expfSamsung) {
    Performance = Level::High;
  }
}

// Large memory and a fast processor are both required; after that, either a High rating or eight
// cores is enough.
bool DeviceInfo::IsFlagship() const {
  return systemMemorySize >= kFlagshipMegabytes && processorFrequency >= kFastMegahertz &&
         (Performance == Level::High || processorCount >= kFlagshipCores);
}

void CrashANR::TrySolveSpANR() {
  DevicePlugins::Get().PreventSaveStalls();
}

}  // namespace lh
