#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "home/story/text_mesh_writer_effect.h"
#include "platform/scene/node.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

using testing::ElementsAreArray;

/// A label with the typewriter on it, at the default 0.2 s between steps.
class TypewriterTest : public FrameworkTest {
 protected:
  TypewriterTest() {
    Boot();
    node = Node::Create("DialogTxt");
    label = node->Add<Text>();
    writer = node->Add<TextMeshWriterEffect>();
  }

  void Start(const std::string& text) {
    label->SetText(text);
    writer->StartEffect();
  }

  /// What the label shows after each step, until the typing ends; at most `limit` steps.
  std::vector<std::string> Steps(size_t limit = 20) {
    std::vector<std::string> shown;
    while (writer->IsActive() && shown.size() < limit) {
      RunSeconds(TextMeshWriterEffect::kDefaultPeriod);
      shown.push_back(label->GetText());
    }
    return shown;
  }

  Ref<Node> node;
  Ref<Text> label;
  Ref<TextMeshWriterEffect> writer;
};

struct Typing {
  std::string text;
  std::vector<std::string> steps;
};

TEST_F(TypewriterTest, TypesVisibleCharactersAndKeepsEveryStepWellFormed) {
  const std::vector<Typing> cases = {
      {"ab", {"ab"}},
      {"<b>ab</b>c", {"<b>ab</b>", "<b>ab</b>c"}},
      {"abc<b>de</b>", {"ab", "abc", "abc<b>d</b>", "abc<b>de</b>"}},
      // By code point, never by byte.
      {"日本語だ", {"日本", "日本語", "日本語だ"}},
      // A name that came out empty leaves a pair with nothing between: the typing still ends on the last letter.
      {"Hi <color=#007794></color>!", {"Hi", "Hi ", "Hi <color=#007794></color>!"}},
      {"ok<color=#007794></color>", {"ok<color=#007794></color>"}},
      // What the markup does not read is typed as it stands, however it would confuse a tag reader.
      {"a<b c", {"a<", "a<b", "a<b ", "a<b c"}},
      {"x<color=red>yz", {"x<color=red>y</color>", "x<color=red>yz"}},
      {"", {""}},
  };
  for (const Typing& typing : cases) {
    Start(typing.text);
    EXPECT_EQ(label->GetText(), "");
    EXPECT_THAT(Steps(), ElementsAreArray(typing.steps)) << typing.text;
    EXPECT_FALSE(writer->IsActive());
  }
}

TEST_F(TypewriterTest, WaitsForAnOpaqueLabelAndForItsDelay) {
  writer->delay = 0.5f;
  label->SetColor({1, 1, 1, 0.5f});
  Start("abc");
  RunSeconds(2);
  EXPECT_EQ(label->GetText(), "");
  label->SetColor({1, 1, 1, 1});
  RunSeconds(0.6f);
  EXPECT_EQ(label->GetText(), "");
  RunSeconds(0.2f);
  EXPECT_EQ(label->GetText(), "ab");
}

TEST_F(TypewriterTest, FinishShowsTheWholeLineAndCallsBackOnce) {
  int finished = 0;
  writer->SetOnFinished([&finished] { ++finished; });
  Start("<b>Hello</b> there");
  RunSeconds(0.5f);
  writer->Finish();
  EXPECT_EQ(label->GetText(), "<b>Hello</b> there");
  EXPECT_FALSE(writer->IsActive());
  writer->Finish();
  RunSeconds(1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace lh
