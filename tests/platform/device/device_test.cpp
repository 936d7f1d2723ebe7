/*
 * Checks how a start of the program settles on its data folder, device id and settings, and how it
 * refuses to start. Launch takes a command line through parsing and Apply, and several launches in
 * one process stand for successive starts, each leaving the folder of the one before. The
 * remaining tests cover the language taken from a locale and the addresses that may be opened.
 */
#include "platform/device/device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "platform/core/files.h"
#include "platform/device/data_folder.h"
#include "platform/device/launch_options.h"
#include "platform/device/settings.h"
#include "platform/store/prefs.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using namespace testing;

class LaunchTest : public EngineTest {
 protected:
  void TearDown() override {
    // The preferences keep their database inside the data folder, so they are closed before the
    // folder is given up.
    Prefs::Close();
    DataFolder::Close();
  }

  std::string In(const std::string& name) const { return m_folder.Path() / name; }

  // Parses into new options on each call, so nothing carries over from an earlier command line.
  // Without --data-dir the launch gets a new folder of its own.
  static void Launch(const std::string& arguments) {
    CLI::App app;
    LaunchOptions options;
    options.AddTo(app);
    app.parse(arguments);
    options.Apply(LaunchOptions::DefaultData::Fresh);
  }

  // Gives the message of a StartupError, or an empty text if the launch went through. Other
  // exceptions, such as those of the command line parser, pass on to the caller.
  static std::string RefusalOf(const std::string& arguments) {
    try {
      Launch(arguments);
    } catch (const StartupError& error) {
      return error.what();
    }
    return "";
  }

  TempFolder m_folder;
};

TEST_F(LaunchTest, DataAndDeviceIdBelongToTheFolder) {
  Launch("--develop --data-dir " + In("a/b"));
  EXPECT_TRUE(LaunchOptions::Current().develop);
  const std::string id = Device::Id();
  // Wiping the preferences must not change the id, which is compared after the return to this
  // folder.
  Prefs::DeleteAll();
  Prefs::SetInt("coins", 5);

  Launch("");
  const std::filesystem::path fresh = DataFolder::Path();
  EXPECT_FALSE(Prefs::HasKey("coins"));
  EXPECT_NE(Device::Id(), id);

  Launch("--data-dir " + In("a/b"));
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  EXPECT_EQ(Device::Id(), id);
  // The folder made for the launch without --data-dir is gone once another launch has replaced it.
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(LaunchTest, ASetDeviceIdStaysWithTheFolderAndTheSettingWins) {
  Launch("--data-dir " + In("a"));
  Device::SetId(Device::kNoId);
  Launch("--data-dir " + In("a"));
  EXPECT_EQ(Device::Id(), Device::kNoId);
  Settings::Set("device.id", "from-the-settings");
  EXPECT_EQ(Device::Id(), "from-the-settings");
  Launch("--data-dir " + In("b"));
  EXPECT_NE(Device::Id(), Device::kNoId);
}

TEST_F(LaunchTest, RefusesAFolderThatAnotherGameHolds) {
  Launch("--data-dir " + In("data"));
  // flock locks belong to an open file description, so a second open of the lock file competes
  // with the first even within one process.
  const int other_game = open(In("data/lock").c_str(), O_RDWR);
  EXPECT_NE(flock(other_game, LOCK_EX | LOCK_NB), 0);
  // Moves this game to another folder, which must let go of the lock so that the next line can
  // take it.
  Launch("");
  ASSERT_EQ(flock(other_game, LOCK_EX | LOCK_NB), 0);
  EXPECT_THAT(RefusalOf("--data-dir " + In("data")), HasSubstr("already running"));
  close(other_game);
  EXPECT_EQ(RefusalOf("--data-dir " + In("data")), "");
}

TEST_F(LaunchTest, SaysInOneLineWhyItCannotStart) {
  // The unquoted value makes the JSON invalid. The refusal has to name the line without repeating
  // the value, since settings may hold secrets.
  WriteFileAtomically(In("file"), R"({"key": hunter2})");
  // A directory where the database file belongs keeps it from being opened.
  std::filesystem::create_directories(In("blocked/prefs.sqlite"));
  const std::pair<std::string, const char*> cases[] = {
      {"--data-dir " + In("file/data"), "cannot be written"},
      {"--data-dir " + In("blocked"), "cannot be opened"},
      {"--config " + In("absent"), "cannot be read"},
      {"--config " + In("file"), "line 1"},
  };
  for (const auto& [arguments, reason] : cases) {
    EXPECT_THAT(RefusalOf(arguments), AllOf(HasSubstr(reason), Not(HasSubstr("\n")), Not(HasSubstr("hunter2"))));
  }
  EXPECT_THROW(Launch("--server file:///etc"), CLI::ValidationError);
}

TEST_F(LaunchTest, TheEnvironmentWinsOverTheSettingsFile) {
  WriteFileAtomically(In("settings.json"), R"({"test.first": "file", "test.second": 2})");
  setenv("LUMENHALL_CONFIG", In("settings.json").c_str(), 1);
  // The setting test.first is looked up under this name: prefix, capitals, and an underscore for
  // the dot.
  setenv("LUMENHALL_TEST_FIRST", "environment", 1);
  Launch("");
  unsetenv("LUMENHALL_CONFIG");
  EXPECT_EQ(Settings::Get("test.first"), "environment");
  EXPECT_EQ(Settings::Get("test.second"), "2");
  EXPECT_EQ(Settings::Get("test.third", "usual"), "usual");
}

TEST(Device, TellsTheLanguageFromTheLocale) {
  using enum SystemLanguage;
  // In a list the first language counts, a script such as Hans outweighs the region, and "kok"
  // must not pass for Korean by its first two letters.
  const std::pair<const char*, SystemLanguage> cases[] = {{"C.UTF-8", English},
                                                          {"pt_BR.UTF-8", Portuguese},
                                                          {"de:en", German},
                                                          {"zh_TW", ChineseTraditional},
                                                          {"zh-Hans-HK", ChineseSimplified},
                                                          {"zh", Chinese},
                                                          {"cs_CZ", Unknown},
                                                          {"kok_IN", Unknown}};
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
  }
  setenv("LANGUAGE", "ja", 1);
  EXPECT_EQ(Device::Language(), Japanese);
  EXPECT_GT(Device::Facts().memory_megabytes, 0);
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
  EXPECT_TRUE(Device::OpenUrl("mailto:help@example.org?subject=a%20b"));
  for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh", "https://example.org/\nx"}) {
    EXPECT_FALSE(Device::OpenUrl(url)) << url;
  }
  // Still the first address, so the refused ones were not recorded.
  EXPECT_THAT(Device::LastOpenedUrl(), StartsWith("mailto:"));
}

}  // namespace
}  // namespace lh
