/*
 * Feeds the baker one broken source at a time and checks that it names the right file, line and
 * reason and writes no output. The first test walks a table of faults over the fixture's clean
 * content, adding one file, baking and taking the file away again. The other two cover names
 * shared between types of asset, and a cached source whose use of a name stops being valid. They
 * call Bake directly where errors are expected, since BakeCleanly would turn those into test
 * failures.
 */
#include "bake/bake_fixture.h"
#include "platform/assets/template.h"

namespace lh::bake {
namespace {

using BrokenSources = BakeFixture;

// One broken source and the single error it must cause. The line counts from 1 within the file,
// and the reason needs to be only a part of the message.
struct Fault {
  std::string file;
  std::string text;
  int line;
  std::string reason;
};

const Fault kFaults[] = {
    {"shop/a.layuot", "", 1, "knows no source with this extension"},
    {"loose.json", "{}", 1, "no bundles.txt names a bundle"},
    {"home/bundles.txt", "\n* ../outside", 2, "not a bundle name"},
    {"shop/a.json", "{\n\"a\": 1,\n}", 3, "not valid JSON"},
    {"shop/a.layout", "<Box name='SPARK'/>", 1, "taken by the layout \"Spark\" at kit/kit.layout:1"},
    {"shop/agile.json", "{}", 1, "taken by the data \"Agile\""},

    {"shop/a.layout", "<Box name='A'>\n<Box>\n</Text>", 3, "not valid XML"},
    {"shop/a.layout", "<Box name='A'>\n<Imgae/></Box>", 2, "unknown piece or component \"Imgae\""},
    {"shop/a.layout", "<Box name='A'\n sise='1'/>", 2, "no attribute \"sise\""},
    {"shop/a.layout", "<Box name='A' size='wide'/>", 1, "wide"},
    {"shop/a.layout", "<Text name='A' align='up'/>", 1, "one of left|right"},
    {"shop/a.layout", "\n<Box/>", 2, "needs a name"},
    {"shop/a.layout", "<card name='A'\n icon='nothing'/>", 2, "unknown sprite \"nothing\""},
    {"shop/a.layout", "<Image name='A' sprite='Spark'/>", 1, "unknown sprite \"Spark\""},
    {"shop/a.layout", "<node name='A' with='ClipPlayer' clips='Spark=Nothing'/>", 1, "unknown clip \"Nothing\""},
    {"shop/a.layout", "<card name='A'\n\n title='Hello'/>", 3, "unknown text key \"Hello\""},
    {"shop/a.layout", "<card name='A'>\n<Box slot='header'/></card>", 2, "no slot \"header\""},
    {"shop/a.layout", "<piece name='p'>\n<Box size='{x}'/></piece><p name='A'/>", 2, "unknown parameter \"x\""},
    {"shop/a.layout", "<piece name='p'>\n<Box><p/></Box></piece>\n<p name='A'/>", 2, "contains itself"},
    {"shop/a.layout", "<Spawner name='A' under='Nowhere'/>", 1, "no node \"Nowhere\""},
    {"builtin/a.layout", "<Text name='A' key='hello'/>", 1, "is not built in"},

    {"shop/a.layout", "<window name='A'>\n<Box show='nothing'/></window>", 2, "unknown animation \"nothing\""},
    {"shop/a.layout", "<window name='A'>\n<Box hide='breathe'/></window>", 2, "for ever: \"breathe\" loops"},
    {"shop/a.layout", "<window name='A' show='travel'/>", 1, "needs a target"},
    {"shop/a.layout", "<window name='A' show=''>\n<Box show='appear'/></window>", 2, "needs a \"show\" of its own"},
    {"shop/a.layout", "<window name='A'><Box id='x'/>\n<Box id='x'/></window>", 2, "used twice"},
    {"shop/a.layout", "<window name='A' id='B'/>", 1, "takes no other id"},
    {"shop/a.layout", "<Box name='A'>\n<window/></Box>", 2, "must be a top-level element"},

    {"shop/a.anim", "# a comment\na bounce", 2, "unknown family \"bounce\""},
    {"shop/a.anim", "a", 1, "a family is missing"},
    {"shop/a.anim", "a pop tmie=1", 1, "unknown parameter \"tmie\""},
    {"shop/a.anim", "a pop time=fast", 1, "not a number"},
    {"shop/a.anim", "a pop time=0", 1, "must be above 0"},
    {"shop/a.anim", "a pop\n  then move", 2, "changes nothing"},
    {"shop/a.anim", "a pop\n  and pulse", 2, "tweens this property already"},
    {"shop/a.anim", "a pulse\n  then pop", 2, "nothing can follow"},
    {"shop/a.anim", "a pop ease=wild", 1, "neither an easing"},
    {"shop/a.anim", "a pop sound=ding", 1, "unknown sound \"ding\""},
    {"shop/a.anim", "a pop onEnd=Hud:nothing", 1, "unknown animation \"nothing\""},
    {"shop/a.anim", "\nappear pop", 2, "taken by the animation \"appear\" at kit/kit.anim:1"},

    {"shop/a.text", "a = A", 1, "heading"},
    {"shop/a.text", "[xx]", 1, "unknown language"},
    {"shop/a.text", "[en]\nhello = Hi", 2, "taken by the text key"},
    {"shop/a.text", "[fr]\nbye = Adieu", 2, "no English text"},
    {"shop/a.text", "[fr]\nhello = Salut", 2, "translated already"},
    {"shop/a.text", EveryLanguage("bye = Bye", {{"fr", "bye = Salut {0}"}}), 10, "placeholder"},
    {"shop/a.text", "[en]\nbye = Bye\n[fr]\nbye = Au revoir", 2,
     "\"bye\" is not translated into zh-Hans ja ru de zh-Hant pt es ko"},
    {"shop/a.text", "[en]\ncafe = Caf\xe9 au lait", 2, "not valid UTF-8"},
    // A word takes the forms that its language gives it by its number: two in English, three in Russian, none in
    // Chinese.
    {"shop/a.text",
     EveryLanguage("bye = {0} {0:day|days}", {{"ru", "bye = {0} {0:день|дня}"},
                                              {"zh-Hans", "bye = {0}"},
                                              {"ja", "bye = {0}"},
                                              {"zh-Hant", "bye = {0}"},
                                              {"ko", "bye = {0}"}}),
     8, "gives a word 2 forms, where ru has 3"},
    {"shop/a.text",
     EveryLanguage(
         "bye = {0} {0:day|days}",
         {{"ru", "bye = {0} {0:день|дня|дней}"}, {"ja", "bye = {0}"}, {"zh-Hant", "bye = {0}"}, {"ko", "bye = {0}"}}),
     4, "gives a word 2 forms, where zh-Hans has no forms"},
    {"shop/a.text", EveryLanguage("bye = {0}", {{"en", "bye = {0} {0:day|days|days}"}}), 2, "where en has 2 forms"},
};

TEST_F(BrokenSources, StopTheBakeWithFileLineAndReason) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.text);
    Write(fault.file, fault.text);
    const BakeReport report = Bake({Sources(), Baked()});
    // The file has to go before the next row, or its fault would be reported again and the count
    // of one would no longer hold.
    std::filesystem::remove(Sources() / fault.file);

    // One mistake must not set off further errors. The assertion also guards the use of errors[0]
    // below.
    ASSERT_EQ(report.errors.size(), 1u);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(report.errors[0].Where().ToString(), (Location{fault.file, fault.line}.ToString()));
    EXPECT_THAT(report.errors[0].Reason(), testing::HasSubstr(fault.reason));
    // This works for every row because no bake in this test succeeds, so the output folder never
    // comes into being.
    EXPECT_FALSE(std::filesystem::exists(Baked()));
  }
}

TEST_F(BrokenSources, AssetsOfDifferentTypesMayShareANameThatDiffersInCase) {
  // The fixture has a layout "Spark" already. A second layout named SPARK is refused in the table
  // above, but data may take the name, and it is found as "spark" too.
  Write("shop/SPARK.json", "[1]");
  BakeCleanly();

  EXPECT_TRUE(Load<Template>("ui/ui_common", "Spark"));
  EXPECT_EQ(LoadJson("ui/ui_shop", "spark"), ParseJson("[1]"));
}

TEST_F(BrokenSources, AUseBreaksWhenItsNameGoesThoughItsOwnSourceIsCached) {
  Write("shop/shop.layout", "<Text name='Greeting' key='hello'/>");
  BakeCleanly();
  // Takes away the key "hello" while the layout that uses it stays unchanged, so the layout's uses
  // must be checked even when it is not compiled again.
  Write("kit/kit.text", "");

  // The second round bakes after a failed bake with nothing edited in between; the error must not
  // disappear because of what the first round cached.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const BakeReport report = Bake({Sources(), Baked()});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_STREQ(report.errors[0].what(), "shop/shop.layout:1: unknown text key \"hello\"");
  }
}

}  // namespace
}  // namespace lh::bake
