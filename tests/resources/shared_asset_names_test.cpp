#include "framework/framework_test.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

class SharedAssetNamesTest : public FrameworkTest {};

// A room's stand-in pieces are a picture and a layout of one name, and the picture comes first in the bundle.
TEST_F(SharedAssetNamesTest, ALayoutIsFoundBesideAPictureOfItsName) {
  Boot();
  LoadBundle("room/room1_initial");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_TRUE(GameBundleManager::GetPrefab("b_r1_rug"));
    EXPECT_TRUE(GameBundleManager::GetPrefab("B_R1_Rug"));
  }
}

}  // namespace
}  // namespace lh
