/*
 * Checks how portrait and frame numbers become sprite names. A portrait number above its kind's
 * count gives a fresh draw at each call, while other numbers go into the name unchanged. Draws are
 * tested by gathering many results and comparing them with the full set of names, so a missing
 * name and one out of range both fail.
 */
#include "cloud/portarit_manager.h"

#include <set>
#include <string>

#include "platform/core/random.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using Type = PortaritManager::EPortaritType;
using PortraitTest = EngineTest;

/// The names that many calls give.
template <class F>
std::set<std::string> NamesOf(F call) {
  std::set<std::string> names;
  for (int i = 0; i < 400; ++i) {
    names.insert(call());
  }
  return names;
}

std::set<std::string> AllOf(const std::string& prefix, int count) {
  std::set<std::string> names;
  for (int id = 1; id <= count; ++id) {
    names.insert(prefix + std::to_string(id));
  }
  return names;
}

TEST_F(PortraitTest, ThePlayerStartsWithPortraitThreeInFrameTwoAndKeepsAChoice) {
  EXPECT_EQ(PortaritManager::GetUserPortraitString(), "portrait3");
  EXPECT_EQ(PortaritManager::GetUserPortraitFrameString(), "portrait_frame2");
  PortaritManager::SetUserPortrait(7);
  PortaritManager::SetUserPortraitFrame(4);
  EXPECT_EQ(PortaritManager::GetUserPortrait(), 7);
  EXPECT_EQ(PortaritManager::GetUserPortraitString(), "portrait7");
  EXPECT_EQ(PortaritManager::GetUserPortraitFrameString(), "portrait_frame4");
}

TEST_F(PortraitTest, NumbersAboveTheKindsCountDrawAnyOfItAtEachCall) {
  // With 62 equally likely names, 400 calls miss a given one about 0.15% of the time, so roughly
  // one unseeded run in eleven would lack some name.
  Random::SetSeed(5);
  PortaritManager::SetUserPortrait(11);
  EXPECT_EQ(NamesOf(PortaritManager::GetUserPortraitString), AllOf("portrait", 10));
  EXPECT_EQ(PortaritManager::GetUserPortrait(), 11);  // the draw is not stored
  EXPECT_EQ(NamesOf([] { return PortaritManager::GetPortraitString(Type::FB, 63); }), AllOf("portrait_", 62));
  EXPECT_EQ(NamesOf([] { return PortaritManager::GetPortraitFrameString(PortaritManager::GetRandomPortraitFrame()); }),
            AllOf("portrait_frame", 4));
  // Minus one for a Normal portrait is drawn too, though as a plain number below the count it
  // might be expected to stay.
  EXPECT_EQ(NamesOf([] { return "p" + std::to_string(PortaritManager::Portarit(Type::Normal, -1).id); }),
            AllOf("p", 10));
}

TEST_F(PortraitTest, OtherNumbersAreTakenAsTheyAre) {
  struct Case {
    Type type;
    int id;
    std::string name;
  };
  // The count itself is still kept, as 10 and 62 show, and FB 11 shows that each kind has its own
  // limit.
  const Case cases[] = {
      {Type::Normal, 10, "portrait10"}, {Type::Normal, 0, "portrait0"}, {Type::Normal, -4, "portrait-4"},
      {Type::FB, 62, "portrait_62"},    {Type::FB, 11, "portrait_11"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(PortaritManager::GetPortraitString(each.type, each.id), each.name);
  }
  // Frame numbers are not limited by the count of four when a name is made.
  EXPECT_EQ(PortaritManager::GetPortraitFrameString(9), "portrait_frame9");
  EXPECT_EQ(PortaritManager::Portarit(Type::FB, -2).id, -2);
}

}  // namespace
}  // namespace lh
