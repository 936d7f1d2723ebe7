/*
 * Builds DeviceInfo from made-up hardware facts and checks the performance level it derives, as
 * well as how it reads numbers out of device texts. Rate turns a Phone into the facts that
 * DeviceInfo expects. Numbered Adreno graphics are rated by their number; other devices by cores,
 * clock, memory, screen height and brand. The tables hold values close to the limits.
 */
#include "framework/app/device_info.h"

#include "support/engine_test.h"

namespace lh {
namespace {

using DeviceInfoTest = EngineTest;
using enum DeviceInfo::PerformanceLevel;

// The defaults describe a phone that rates Medium. A case names just the fields it changes, in the
// order of declaration, as designated initializers require.
struct Phone {
  std::string graphics = "Mali-G72";
  std::string brand = "Acme";
  std::string model = "One";
  int cores = 8;
  int megahertz = 2000;
  int megabytes = 4000;
  int height = 1080;
};

DeviceInfo Rate(const Phone& phone) {
  DeviceFacts facts;
  facts.graphics_name = phone.graphics;
  facts.brand = phone.brand;
  facts.model = phone.model;
  facts.processor_count = phone.cores;
  facts.processor_megahertz = phone.megahertz;
  facts.memory_megabytes = phone.megabytes;
  return DeviceInfo(facts, phone.height);
}

TEST_F(DeviceInfoTest, RatesNumberedGraphicsByTheNumber) {
  // The limits differ from series to series, so a higher number can rate lower: 430 is Medium but
  // 431 is Low, and 530 is High while 629 is Medium.
  const std::pair<int, DeviceInfo::PerformanceLevel> cases[] = {
      {730, High},    {629, Medium}, {610, Medium},  {609, Low}, {530, High},
      {510, Medium},  {506, Low},    {505, VeryLow}, {431, Low}, {430, Medium},
      {409, VeryLow}, {410, Low},    {331, VeryLow}, {330, Low}, {308, VeryLow}};
  for (const auto& [number, level] : cases) {
    EXPECT_EQ(Rate({.graphics = "Adreno (TM) " + std::to_string(number)}).Performance, level) << number;
  }
}

TEST_F(DeviceInfoTest, RatesOtherDevicesByHardwareAndBrand) {
  // A known graphics name or model can lift a phone with two cores to High, where three cores
  // alone mean VeryLow, but too little memory still pulls it down. The last case shows that an
  // Adreno number outweighs the brand.
  const std::pair<Phone, DeviceInfo::PerformanceLevel> cases[] = {
      {{}, Medium},
      {{.megabytes = 2000}, Low},
      {{.megahertz = 1950}, Low},
      {{.height = 1000}, Low},
      {{.height = 700}, VeryLow},
      {{.megahertz = 1450}, VeryLow},
      {{.cores = 3}, VeryLow},
      {{.graphics = "GeForce 9", .cores = 2}, High},
      {{.graphics = "GeForce 9", .megabytes = 1499}, VeryLow},
      {{.brand = "HUAWEI", .model = "VTR-L09", .cores = 2}, High},
      {{.brand = "HUAWEI", .model = "VTR-L09", .megabytes = 1400}, VeryLow},
      {{.brand = "honor"}, High},
      {{.brand = "honor", .megabytes = 3500}, Medium},
      {{.brand = "samsung"}, High},
      {{.graphics = "Adreno 610", .brand = "samsung"}, Medium},
  };
  // The entry must be a reference into the table, as the message below gets the index of the case
  // from its address.
  for (const auto& entry : cases) {
    EXPECT_EQ(Rate(entry.first).Performance, entry.second) << "case " << &entry - cases;
  }
}

TEST_F(DeviceInfoTest, CopesWithNumbersThatCannotBeRead) {
  const DeviceInfo info = Rate({.graphics = "Adreno (TM)"});
  EXPECT_EQ(info.adrenoGpu, 0);
  EXPECT_EQ(info.adrenoGpuNameError, "Adreno (TM)");
  EXPECT_EQ(info.GetAndroidAPILevel(), 30);
  // The tag is found in any case, and the first number after it counts: 28, neither the 9 before
  // it nor the 1 behind. In the next line eleven digits don't fit an int, which gives the marker
  // value instead of the fallback 30.
  EXPECT_EQ(DeviceInfo::GetNumInString("OS 9 / API-28 (1)", "api", 30), 28);
  EXPECT_EQ(DeviceInfo::GetNumInString("api 99999999999", "api", 30), DeviceInfo::kUnreadableNumber);
}

}  // namespace
}  // namespace lh
