#include "bake_fixture.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Views of pieces, a line each: one ready for the home, and one broken in each way that the home cannot bear.
constexpr std::string_view kViews =
    R"(<node name="ready" with="ClipPlayer"><node name="Hit" with="ChapterEvent BoxCollider" layer="8"/></node>
<node name="still"><node name="Hit" with="ChapterEvent BoxCollider" layer="8"/></node>
<node name="elsewhere" with="ClipPlayer"><node name="Hit" with="ChapterEvent BoxCollider" layer="5"/></node>
<node name="nameless" with="ClipPlayer"><node name="Part"><node name="Hit" with="BoxCollider" layer="8"/></node></node>)";

class RoomViewsTest : public BakeFixture {
 protected:
  RoomViewsTest() {
    Write("rooms/bundles.txt", "* room/room1");
    Write("rooms/rooms.components", "ChapterEvent\nBoxCollider size=vec2\nPolygonCollider points=numbers");
    Write("rooms/rooms.layout", kViews);
  }

  /// Room 1, whose pieces show these views, a base view standing before piece 1 is built; and room 2, which has no
  /// art yet.
  std::vector<std::string> Faults(std::string_view baseView, std::string_view styles) {
    Write("shop/RoomSetting.json", fmt::format(R"({{"rooms": [{{"id": 1, "furnitures": [
  {{"id": 1, "baseObj": true, "baseView": {{"resName": "{}"}}, "iconDatas": [{{"id": 1, "view": {{"resName": "READY"}}}}]}},
  {{"id": 2, "baseView": {{"resName": "nowhere"}}, "iconDatas": [
{}
]}}]}},
  {{"id": 2, "furnitures": [{{"id": 1, "iconDatas": [{{"id": 1, "view": {{"resName": "unwritten"}}}}]}}]}}]}})",
                                               baseView, styles));
    std::vector<std::string> faults;
    for (const SourceError& error : Bake({Sources(), Baked(), ""}).errors) {
      faults.push_back(error.what());
    }
    return faults;
  }
};

TEST_F(RoomViewsTest, TakesViewsThatPlayAndAnswerTaps) {
  // Names are matched ignoring case, as the game does; a base view counts only for a piece that has a base object,
  // and a room only once its bundle has something.
  EXPECT_THAT(Faults("ready", R"({"id": 1, "view": {"resName": "ready"}})"), ElementsAre());
}

TEST_F(RoomViewsTest, BlamesEachFaultOnItsLayoutOrOnTheCatalogueLine) {
  const std::vector<std::string> faults = Faults("", R"({"id": 1, "view": {"resName": "still"}},
{"id": 2, "view": {"resName": "elsewhere"}},
{"id": 3, "view": {"resName": "nameless"}},
{"id": 4, "view": {"resName": "still"}},
{"id": 5, "view": {"resName": "gone"}})");
  EXPECT_THAT(faults,
              ElementsAre(HasSubstr("rooms/rooms.layout:2: \"still\", style 1 of piece 2 of room 1, has no ClipPlayer"),
                          HasSubstr("rooms/rooms.layout:3: \"elsewhere\", style 2 of piece 2 of room 1, has no "
                                    "ChapterEvent beside a collider on layer 8"),
                          HasSubstr("rooms/rooms.layout:4: \"nameless\", style 3 of piece 2 of room 1, has a collider "
                                    "on layer 8 without a ChapterEvent at nameless/Part/Hit"),
                          HasSubstr("rooms/rooms.layout:4: \"nameless\", style 3 of piece 2 of room 1, has no "
                                    "ChapterEvent"),
                          HasSubstr("shop/RoomSetting.json:2: what stands before piece 1 of room 1 is built shows "
                                    "\"\", which no layout defines"),
                          HasSubstr("shop/RoomSetting.json:8: style 5 of piece 2 of room 1 shows \"gone\"")));
}

}  // namespace
}  // namespace lh::bake
