#include "cloud/filter_word.h"

#include <string>

#include "support/engine_test.h"

namespace lh {
namespace {

/// The shipped list, and a few words of our own whose effects the cases below know.
class FilterWordTest : public EngineTest {
 protected:
  FilterWordTest() { m_filter.LoadDictionary({"abc", "你好", "ＸＹＺ", "坏ab", "", "a😀"}); }

  FilterWord m_filter;
};

TEST_F(FilterWordTest, TextsAreJudgedByEveryRunOfThem) {
  struct Case {
    std::string text;
    bool passes;
  };
  const Case cases[] = {
      {"", true},
      {"Lumen", true},
      {"xxABCxx", false},         // a run starting with a Latin letter is compared in lower case
      {"ＡＢＣ", true},           // the tested text is not folded, and full-width runs keep their case
      {"xyz", false},             // the list's full-width entry is folded
      {"XyZ!", false},            //
      {"你好", false},            //
      {"A你-好", false},          // the ideographs alone spell the word, however far apart
      {"你 long gap 好", false},  // no bound on the length of the run
      {"好你", true},             //
      {"坏ab", false},            //
      {"坏AB", true},             // a run starting with an ideograph keeps its case
      {"a😀", false},              //
      {"A😀", false},              //
      {"😀a", true},               // runs cut through the pair, harmlessly
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(m_filter.IsIllegal(each.text), each.passes);
  }
}

TEST_F(FilterWordTest, ARunIsJudgedAloneByItsPlaceAndLengthInUtf16Units) {
  EXPECT_FALSE(m_filter.IsIllegal("xxABCxx", 2, 3));
  EXPECT_TRUE(m_filter.IsIllegal("xxABCxx", 2, 4));
  EXPECT_FALSE(m_filter.IsIllegal("😀a😀", 2, 3));  // "a" and the whole pair after it
  EXPECT_TRUE(m_filter.IsIllegal("😀a😀", 1, 2));   // half a pair and "a"
  EXPECT_THROW(m_filter.IsIllegal("abc", 2, 2), std::out_of_range);
}

TEST_F(FilterWordTest, MaskingOverwritesEveryBadRunUpToTheLongestWord) {
  struct Case {
    std::string text;
    std::string masked;
  };
  const Case cases[] = {
      {"clean", "clean"},
      {"你-好", "***"},          // through the residue, the hyphen between goes too
      {"zABCabcz", "z******z"},  // overlapping and neighbouring runs
      {"😀a😀", "😀***"},           // one mark per unit
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(m_filter.ReplaceBadWord(each.text, u'*'), each.masked);
  }
  // The longest run that is tried ends between the halves of a pair; the low half that stays alone reads as the
  // replacement character.
  const int longest = m_filter.MaxLength();
  const std::string cut = "你" + std::string(longest - 3, 'x') + "好😀";
  EXPECT_EQ(m_filter.ReplaceBadWord(cut, u'*'), std::string(longest, '*') + "\xEF\xBF\xBD");
}

TEST_F(FilterWordTest, TheListIsFoldedAndMeasuredInUtf16Units) {
  EXPECT_EQ(FilterWord::ToDBC("ＡＢＣ　ｄ！Ä"), "abc d!ä");
  FilterWord::Instance = nullptr;
  FilterWord fresh;
  const int shipped = fresh.MaxLength();
  fresh.LoadDictionary({std::string(40, 'q'), "🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍🐍"});
  EXPECT_GT(shipped, 0);
  EXPECT_EQ(fresh.MaxLength(), 42);
}

TEST_F(FilterWordTest, TheShippedListHoldsLatinAndIdeographWordsAndSparesCommonNames) {
  for (const std::string_view bad : {"xXIdiotXx", "傻-逼", "Bitch", "王八蛋123"}) {
    EXPECT_FALSE(m_filter.IsIllegal(bad)) << bad;
  }
  for (const std::string_view fine : {"Cassandra", "Scunthorpe", "Computation", "Lumenhall", "小明", "Émilie"}) {
    EXPECT_TRUE(m_filter.IsIllegal(fine)) << fine;
  }
}

TEST_F(FilterWordTest, ASecondInstanceIsRefused) {
  EXPECT_THROW(FilterWord(), std::logic_error);
}

}  // namespace
}  // namespace lh
