/*
 * Bakes small sources of several kinds and checks what the compilers make of them: templates from
 * layouts, a window's schema, the tween tables from animations and the text tables per language.
 * Each test writes its source over the fixture's content, bakes it cleanly and loads the asset
 * from the bundle where the game data is expected. Templates are compared as one-line outlines,
 * the tables as JSON.
 */
#include "bake/bake_fixture.h"
#include "platform/assets/template.h"

namespace lh::bake {
namespace {

using Compilers = BakeFixture;

/// "Name:Type(key=value)[children]"
std::string Outline(const TemplateNode& node) {
  std::string text = node.name;
  for (const TemplateComponent& component : node.components) {
    text += ":" + component.type;
    for (const auto& [key, value] : component.attributes) {
      text += "(" + key + "=" + value + ")";
    }
  }
  for (const TemplateNode& child : node.children) {
    text += "[" + Outline(child) + "]";
  }
  return text;
}

TEST_F(Compilers, LayoutsExpandPiecesAndShareOutAttributes) {
  // In the first case the empty title and icon leave no Title node and no sprite attribute. In the
  // second, X goes into Body, Y replaces the Icon in the footer, and fontSize reaches both
  // components that declare it. In the third, each attribute goes to its own component, and
  // "Image.color" brings in an Image. In the fourth, n='2' overrides the default 0, {i} counts
  // from 1, and Last is appended because the piece has no slot.
  const std::pair<std::string, std::string> cases[] = {
      {"<card name='A'/>", "A:Box(size=10 10)[Body][Icon:Box:Image]"},
      {"<card name='A' size='2 3' title='hello'><node name='X'/><node name='Y' slot='footer'/></card>",
       "A:Box(size=2 3)[Title:Box:Text(fontSize=40):UILocalization(key=hello)(fontSize=40)][Body[X]][Y]"},
      {"<Text name='A' text='{0} left' color='#111111' Image.color='#222222' size='1'/>",
       "A:Box(size=1):Text(text={0} left)(color=#111111):Image(color=#222222)"},
      {"<piece name='p' n='0'><node><repeat count='{n}'><node name='S{i}'/></repeat></node></piece>"
       "<p name='A' n='2'><node name='Last'/></p>",
       "A[S1][S2][Last]"},
  };
  for (const auto& [source, outline] : cases) {
    // The same file is replaced for each case, so the name "A" is never taken twice.
    Write("shop/a.layout", source);
    BakeCleanly();
    EXPECT_EQ(Outline(Load<Template>("ui/ui_shop", "A")->Root()), outline);
  }
}

TEST_F(Compilers, AWindowGivesItsTemplateAndItsSchema) {
  // Gift has no id of its own, so it gets "Gift#1" from its name, and the same id must appear in
  // the template and in the schema. It names no hide animation, which leaves HideSubs empty.
  Write("shop/a.layout", R"(<window name="UIShop" idle="breathe">
    <Box name="Gift" show="appear" idle="breathe" active="false" position="3 4" rotation="90" scale="2"/>
  </window>)");
  BakeCleanly();

  const TemplateNode root = Load<Template>("ui/ui_shop", "UIShop")->Root();
  EXPECT_EQ(
      Outline(root),
      "UIShop:Box:UIWindowAnimation(id=UIShop)[Gift:Box:OpacityGroup:UIAgileObject(id=Gift#1)(fixOriginal=true)]");
  const TemplateNode& gift = root.children.at(0);
  EXPECT_FALSE(gift.active);
  // The layer is set only on the root by the window piece, and the child takes it over.
  EXPECT_EQ(gift.layer, 5);
  // Short values are filled up: a position gets z = 0, a single rotation turns about z, and a
  // single scale covers x and y with z = 1.
  EXPECT_THAT(gift.position, testing::ElementsAre(3, 4, 0));
  EXPECT_THAT(gift.rotation, testing::ElementsAre(0, 0, 90));
  EXPECT_THAT(gift.scale, testing::ElementsAre(2, 2, 1));
  EXPECT_EQ(LoadJson("datas/gamedatas", "WindowSchema"), ParseJson(R"({"values": [{
    "objectId": "UIShop", "window": "UIShop", "Show": "appear", "Hide": "vanish", "Idle": "breathe",
    "ShowSubs": [{"objectId": "Gift#1", "agile": "appear"}], "HideSubs": [],
    "IdleSubs": [{"objectId": "Gift#1", "agile": "breathe"}]}]})"));
}

TEST_F(Compilers, AnAnimationSpreadsOverTheTablesUnderItsStepNames) {
  // "then" opens a second step, named collect#2, and "and" adds the tint to that same step. The
  // three families fill the scale, position and colour tables, so the rotation and alpha tables
  // stay empty.
  Write("kit/kit.anim", R"(
collect pop time=0.5 delay=0.25
  then arc bend=0,200 onEnd=Hud:collect
  and tint to=#ff000080 style=loop)");
  BakeCleanly();

  // The lambda returns a copy of the array, so the rows outlive the document they were parsed
  // from.
  const auto rows = [this](const char* table) { return LoadJson("datas/gamedatas", table).at("values").as_array(); };
  EXPECT_EQ(rows("Agile").at(0).at("datas"), ParseJson(R"([{"name": "collect", "useScale": true},
    {"name": "collect#2", "usePos": true, "useColor": true,
     "endTriggerObj": ["Hud"], "endTrigger": ["collect"], "endTriggerCount": 1}])"));
  const Json scale = rows("TweenerScale").at(0);
  EXPECT_EQ(scale.at("id"), "collect");
  EXPECT_EQ(scale.at("duration"), 0.5);
  EXPECT_EQ(scale.at("dely"), 0.25);
  EXPECT_EQ(scale.at("to").at("z"), 1.0);
  const Json move = rows("TweenerPos").at(0);
  EXPECT_EQ(move.at("id"), "collect#2");
  EXPECT_EQ(move.at("posType"), 1);
  EXPECT_EQ(move.at("useCurve"), true);
  EXPECT_EQ(move.at("curveMoves").at("y"), 200.0);
  const Json color = rows("TweenerColor").at(0);
  EXPECT_EQ(color.at("type"), 1);
  // The alpha byte 80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(FromJson<float>(color.at("to").at("a")), 0.5f, 0.01f);
  EXPECT_THAT(rows("TweenerRotate"), testing::IsEmpty());
  EXPECT_THAT(rows("TweenerAlpha"), testing::IsEmpty());
}

TEST_F(Compilers, EachLanguageGetsItsTableAndTheBuiltInTextsGoToTheBuiltInOnes) {
  // A built-in text goes into both tables, so "wait" also appears next to "hello" in the Russian
  // one, while the built-in Korean table holds "wait" alone. The backslash and n in the source
  // become a real line break.
  Write("builtin/boot.text", EveryLanguage("wait = Wait {0}", {{"ru", "wait = Ждите\\n{0}"}}));
  BakeCleanly();

  EXPECT_EQ(LoadJson("language/lang_ru", "Russian"), ParseJson(R"({"LocalizationItems": [
    {"Key": "hello", "Value": "Hello"}, {"Key": "wait", "Value": "Ждите\n{0}"}]})"));
  EXPECT_EQ(LoadJson("builtin", "Language/Local_Korean"),
            ParseJson(R"({"LocalizationItems": [{"Key": "wait", "Value": "Wait {0}"}]})"));
}

}  // namespace
}  // namespace lh::bake
