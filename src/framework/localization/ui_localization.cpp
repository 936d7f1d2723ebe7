/*
 * Components that show their node's text or image in the current language. Each refreshes itself
 * on waking and again at every `ON_LANGUAGE_CHANGE`, reading the language from
 * `LocalizationManager` each time.
 */
#include "framework/localization/ui_localization.h"

#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "platform/core/text.h"
#include "platform/render/text/world_text.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

// A `Text` wins over a `WorldText`; with neither the result is null. The node keeps the component,
// so the pointer is not the caller's to free.
Lettering* LetteringOn(const Node& node) {
  if (const Ref<Text> text = node.Get<Text>()) {
    return text.Get();
  }
  return node.Get<WorldText>().Get();
}

}  // namespace

void UILocalization::Configure(const Attributes& attributes) {
  attributes.Read("key", key);
  attributes.Read("fontSize", fontSize);
}

void UILocalization::OnWake() {
  // The message tells only of later changes, so the first refresh is made by hand.
  RefreshText();
  MessageCenter::Instance().AddListener(MessageName::ON_LANGUAGE_CHANGE, Callback(this, &UILocalization::RefreshText));
}

void UILocalization::RefreshText() {
  Lettering* lettering = LetteringOn(*GetNode());
  // Done before the key is looked at, so that wording set by the game gets the language's font
  // too.
  if (lettering) {
    RefreshFont(*lettering);
  }
  if (IsBlank(key)) {
    return;
  }
  if (lettering) {
    lettering->SetText(LocalizationManager::GetLocalizationStr(key));
  } else {
    GameDebug::LogError("UILocalization", "Add a text component to " + GetNode()->Path());
  }
}

void UILocalization::RefreshFont(Lettering& lettering) const {
  const std::string font = LocalizationManager::GetLanguageFont();
  // While the font stays the same, the size is left alone as well.
  if (!lettering.GetFont() || lettering.GetFont()->Name() != font) {
    lettering.SetFont(GameBundleManager::GetAsset<Font>(font));
    lettering.SetFontSize(fontSize);
  }
}

void ImageLocalization::Configure(const Attributes& attributes) {
  attributes.Read("key", key);
}

void ImageLocalization::OnWake() {
  RefreshImage();
  MessageCenter::Instance().AddListener(MessageName::ON_LANGUAGE_CHANGE,
                                        Callback(this, &ImageLocalization::RefreshImage));
}

void ImageLocalization::RefreshImage() {
  // Key "title" in `ChineseSimplified` asks for "title_chinesesimplified".
  AppExtensions::SetSprite(GetNode()->Get<Image>(), key + "_" + ToLower(EnumName(LocalizationManager::CurLanguage())));
}

}  // namespace lh
