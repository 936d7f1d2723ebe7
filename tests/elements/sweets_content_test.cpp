// The sweets' content: every effect, sound and template that the cake, the cookie, the hat, the virus, the pudding and
// the under-cream with its tin ask for at the hit points that play reaches, in both sound sets, and the clips that
// their templates play. Their pictures are checked with the other obstacles'.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/app_skin.h"
#include "framework/framework_test.h"
#include "framework/util/app_extensions.h"
#include "platform/anim/clip_player.h"
#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/audio/sound.h"
#include "platform/scene/node.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

constexpr E kSweets[] = {E::Cake, E::Incense, E::Hat, E::Virus, E::Pudding, E::UnderCream, E::UnderCreamCan};

/// The soap's sound, which the under-cream borrows in the first sound set, comes with the soap.
bool IsBorrowed(const std::string& sound) {
  return sound == "sound_eatcream";
}

class SweetsContentTest : public FrameworkTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    m_changeBuild = [](BuildSettings& build) { build.Skin = GetParam() ? &AppSkin::Skin1() : &AppSkin::Starloft(); };
    StartApp();
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    LoadBundle("audio/game_sound");
    LoadBundle("effect/game_animation");
  }

  /// The clips of the player on `path` of the kind's template.
  static void ExpectClips(const std::string& templateName, const std::string& path,
                          const std::vector<std::string>& clips) {
    SCOPED_TRACE(templateName);
    const auto found = Assets::TryFind<Template>(templateName);
    ASSERT_TRUE(found);
    const Ref<Node> view = found->Instantiate();
    const Ref<ClipPlayer> player = AppExtensions::FindComponent<ClipPlayer>(view, path);
    ASSERT_TRUE(player) << path;
    for (const std::string& clip : clips) {
      EXPECT_GT(player->Length(clip), 0) << clip;
    }
  }
};

TEST_P(SweetsContentTest, EveryEffectSoundAndTemplateTheSweetsComposeIsInTheContent) {
  for (const E kind : kSweets) {
    SCOPED_TRACE(EnumName(kind));
    if (!GameUitil::IsGridElement(kind)) {
      EXPECT_TRUE(Assets::TryFind<Template>(GameUitil::GetElementPrefabName(kind)));
    }
    for (int hp = 1; hp <= GameUitil::GetElementMaxHp(kind); ++hp) {
      if (const std::string effect = GameUitil::GetEatEffectStr(kind, C::None, hp); !effect.empty()) {
        EXPECT_TRUE(Assets::TryFind<Template>(effect)) << effect;
      }
      if (const std::string sound = GameUitil::GetEatAudioStr(kind, hp); !sound.empty() && !IsBorrowed(sound)) {
        EXPECT_TRUE(Assets::TryFind<Sound>(sound)) << sound;
      }
    }
  }
}

TEST_P(SweetsContentTest, TheTinOpensWithItsLidAndTheTemplatesCarryTheirClips) {
  EXPECT_TRUE(Assets::TryFind<Template>("Effect_CreamCanOpen"));
  EXPECT_TRUE(Assets::TryFind<Template>("Effect_CanOpen"));
  ExpectClips("UnderCreamCanPrefab", "Ani", {"CreamCanOpen", "CreamCanOil"});
  ExpectClips("HatPrefab", "Ani", {"HatDoor"});
  ExpectClips("VirusPrefab", "G-PIC", {"Penguin_Idle1", "Penguin_Idle2", "Penguin_Idle3"});
}

INSTANTIATE_TEST_SUITE_P(SoundSets, SweetsContentTest, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("New") : std::string("First"); });

}  // namespace
}  // namespace lh
