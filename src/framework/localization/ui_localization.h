#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lh {

class Lettering;

/// Keeps the text on its node in the current language and that language's font.
class UILocalization final : public Component {
 public:
  void RefreshText();
  void Configure(const Attributes& attributes) override;

  /// While it is blank the wording is left to the game.
  std::string key;
  /// Set whenever the font changes.
  float fontSize = 36;

 private:
  void OnWake() override;
  void RefreshFont(Lettering& lettering) const;
};

/// Keeps the image on its node in the current language: it shows the sprite "KEY_english", "KEY_french" and so on.
class ImageLocalization final : public Component {
 public:
  void RefreshImage();
  void Configure(const Attributes& attributes) override;

  std::string key;

 private:
  void OnWake() override;
};

}  // namespace lh
