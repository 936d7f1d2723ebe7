/*
 * Checks the byte-level helpers: text encodings, gzip, content hashing, file replacement and the
 * test for names that may be used as relative paths. Bad input to a decoder gives an empty result,
 * while a failed write throws.
 */
#include <gtest/gtest.h>

#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"
#include "platform/device/data_folder.h"

namespace lh {
namespace {

using namespace std::string_literals;

TEST(Encoding, MatchesTheStandardForms) {
  EXPECT_EQ(ToBase64("\0\xFF\xFE!"s), "AP/+IQ==");
  // A line break inside Base64 is skipped, but any other foreign character, as in the next case,
  // refuses the whole text.
  EXPECT_EQ(FromBase64("AP/+\nIQ=="), "\0\xFF\xFE!"s);
  EXPECT_EQ(FromBase64("AP*+"), std::nullopt);
  EXPECT_EQ(Gunzip(*FromBase64("H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==")), "hello");
  EXPECT_EQ(PercentEncode("a b&я~"), "a%20b%26%D1%8F~");
  EXPECT_EQ(ContentHash(""), "cae66941d9efbd404e4d88758ea67670");
}

TEST(Encoding, GunzipRefusesDamageAndBombs) {
  const std::string large(100'000, 'x');
  std::string packed = Gzip(large);
  // The limit is inclusive: exactly 100,000 bytes pass, and a limit one lower refuses the same
  // data.
  EXPECT_EQ(Gunzip(packed, large.size()), large);
  EXPECT_EQ(Gunzip(Gzip("")), "");
  EXPECT_FALSE(Gunzip(packed, large.size() - 1));
  EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 1)));
  EXPECT_FALSE(Gunzip(""));
  // A gzip file ends with a four-byte checksum and a four-byte length, so this damages the
  // checksum only. The data still unpacks, and nothing but that comparison can notice.
  packed[packed.size() - 6] ^= 1;
  EXPECT_FALSE(Gunzip(packed));
}

TEST(Files, AreReplacedWholeOrNotAtAll) {
  const std::filesystem::path folder = DataFolder::Path() / "files";
  WriteFileAtomically(folder / "inner/note", "a longer first text");
  // The second text is shorter and contains a zero byte, so leftovers of the first or a cut at the
  // zero would show.
  WriteFileAtomically(folder / "inner/note", "a\0b"s);
  EXPECT_EQ(ReadFile(folder / "inner/note"), "a\0b"s);
  EXPECT_EQ(ReadFile(folder / "inner"), std::nullopt);
  EXPECT_THROW(WriteFileAtomically(folder / "inner", "in a folder's place"), std::system_error);
  // Only "inner" may remain here; a temporary file left behind by the failed write would make it
  // two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(Files, NamesFromOutsideStayInTheirFolder) {
  // Two dots inside a longer name are harmless; as a whole path part they are refused.
  EXPECT_TRUE(IsSafeRelativeName("ui/ui_login..v2"));
  for (const std::string& name :
       {""s, "/etc"s, ".."s, "a/../../b"s, "a/./b"s, "a//b"s, "a/"s, "..\\b"s, "c:x"s, "a\0b"s}) {
    EXPECT_FALSE(IsSafeRelativeName(name)) << name;
  }
}

}  // namespace
}  // namespace lh
