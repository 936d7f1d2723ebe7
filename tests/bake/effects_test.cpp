/*
 * Compiles effect sources in memory and checks the templates, the uses and the errors that come
 * out. Compile supplies a small set of hues beside the source under test, so colours can be given
 * by name. The first test follows sizes, times and colours into the particle attributes, and the
 * second checks the line and reason of each fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/effects/effect_compiler.h"
#include "platform/assets/template.h"

namespace lh::bake {
namespace {

using testing::Contains;
using testing::Field;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Pair;

// Only the effect is compiled; the other file is there to be looked up, so "wood.dark" gives
// #6e3c15.
Output Compile(const std::string& text) {
  const SourceFiles files = {{"kit/look.defs", R"(<svg><hue id="wood" fill="#d9944a" dark="#6e3c15"/>
                                                  <hue id="cream" fill="#fff4dc"/></svg>)"},
                             {"board/crate.effect", text}};
  Output output;
  CompileEffects(Source(files, "board/crate.effect"), output);
  return output;
}

TEST(Effects, ALineAdjustsItsFamilyAndIndentedLinesAddToIt) {
  const Output output = Compile(
      "Effect_Crate shards sprite=plank size=50,100 scale=2 color=wood.dark,#ffffff life=1\n"
      "  shards name=late delay=0.5 life=2 at=100,-50\n"
      "Effect_Other shards\n");
  ASSERT_EQ(output.entries.size(), 2u);
  // The compiler does not need a sprite "plank" to exist; it only records the use.
  EXPECT_THAT(output.uses, Contains(Field(&Mention::name, "plank")));

  const TemplateNode root = Template::Decode(output.entries[0].bytes)->Root();
  // The root lasts until its latest part has ended: a delay of 0.5 plus a life of 2 is 2.5, longer
  // than the first line's 1.
  EXPECT_THAT(root.components.at(0).attributes, Contains(Pair("duration", "2.5")));
  // Each of the two lines adds a puff and its particles, which makes four children.
  ASSERT_EQ(root.children.size(), 4u);
  EXPECT_THAT(root.children[0].components.at(0).attributes,
              IsSupersetOf({Pair("sprite", "particle_puff"), Pair("color", "#6e3c15 #ffffff")}));
  EXPECT_EQ(root.children[1].name, "particles");
  // Sizes are scaled and divided by 100: 50 * 2 / 100 = 1 and 100 * 2 / 100 = 2. The place 100,-50
  // of the late part shrinks in the same way to 1, -0.5.
  EXPECT_THAT(root.children[1].components.at(0).attributes,
              IsSupersetOf({Pair("sprite", "plank"), Pair("size", "1 2"), Pair("duration", "1")}));
  EXPECT_EQ(root.children[3].name, "late");
  EXPECT_THAT(root.children[3].position, testing::ElementsAre(1, -0.5f, 0));
}

TEST(Effects, FaultsNameTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"Effect_A", "a family"},
      {"Effect_A fizz", "unknown effect family \"fizz\""},
      {"Effect_A shards cuont=3", "unknown parameter \"cuont\""},
      {"Effect_A shards color=mauve", "unknown hue \"mauve\""},
      {"Effect_A shards life=0", "life"},
      {"Effect_A shards count=0", "would show nothing"},
      {"Effect_A shards loudly", "loudly"},
      {"  shards", "there is none"},
  };
  for (const auto& [line, reason] : cases) {
    // EXPECT_THROW could not look at the place and the reason, so the error is caught by hand.
    try {
      Compile("# Crates\n" + line);
      ADD_FAILURE() << "accepted " << line;
    } catch (const SourceError& error) {
      EXPECT_EQ(error.Where().ToString(), "board/crate.effect:2") << line;
      EXPECT_THAT(error.Reason(), HasSubstr(reason));
    }
  }
}

}  // namespace
}  // namespace lh::bake
