// The clearance check on words that a scrolling view cuts, as a strip's view cuts the cell at its end: what stands
// beyond the view's edge is not beside them, while words that the view shows whole keep clear of its edge.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_fixture.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/screen_faults.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A cream board whose edges are kept as they are drawn, so that it is the ground of the words on it.
std::shared_ptr<Sprite> CreamBoard() {
  constexpr int kSide = 8;
  constexpr float kEdge = 2;
  Sprite::Shape shape;
  shape.rect = {0, 0, kSide, kSide};
  shape.border = {kEdge, kEdge, kEdge, kEdge};
  return std::make_shared<Sprite>("board", Texture::FromBitmap(Bitmap(kSide, kSide, Pixel{255, 240, 200, 255})), shape);
}

/// A view from x 10 to 150 of the dark screen, and in it a cream cell of words that ends `beyond` pixels past the
/// view's right edge, with its words 4 pixels from the cell's right end.
class CutWordsTest : public CanvasFixture {
 protected:
  std::vector<std::string> FaultsOfACellEnding(int beyond) {
    const Ref<ClipRect> view = Add<ClipRect>({{"at", "-20 0"}, {"size", "140 80"}});
    const Ref<Image> cell = Add<Image>({{"at", std::to_string(15 + beyond) + " 0"}, {"size", "110 50"}}, view);
    cell->GetNode()->SetName("Cell");
    cell->SetSprite(CreamBoard());
    const Ref<Text> count = Add<Text>(
        {{"text", "x30"}, {"fontSize", "20"}, {"color", "#402010"}, {"align", "right"}, {"size", "102 30"}}, cell);
    count->GetNode()->SetName("Count");
    return CrowdedWordsFaultsOf(*m_canvas->GetNode());
  }
};

TEST_F(CutWordsTest, WordsThatTheViewCutsAreNotCrowdedByWhatLiesBeyondItsEdge) {
  EXPECT_THAT(FaultsOfACellEnding(20), IsEmpty());
}

TEST_F(CutWordsTest, WordsThatTheViewShowsWholeKeepClearOfItsEdge) {
  EXPECT_THAT(FaultsOfACellEnding(0), ElementsAre(HasSubstr("Count crowds the edge of")));
}

}  // namespace
}  // namespace lh
