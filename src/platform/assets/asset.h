#pragma once

#include <memory>
#include <string>
#include <utility>

namespace lh {

/// A piece of baked content: a text, a sprite, a clip, a template. Assets are held by `std::shared_ptr` and keep
/// everything they need, so one that is in use outlives the bundle it came from.
class Asset {
 public:
  Asset() = default;
  explicit Asset(std::string name) : m_name(std::move(name)) {}
  virtual ~Asset() = default;

  /// For an asset from a bundle: its file name there, without folders or extension, in the case it was baked with.
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

 protected:
  Asset(const Asset&) = default;
  Asset& operator=(const Asset&) = default;

 private:
  std::string m_name;
};

/// Lets code that is not a template search for assets of one type.
using AssetTypeTest = bool (*)(const Asset&);

template <class T>
bool IsAssetOfType(const Asset& asset) {
  const T* match = dynamic_cast<const T*>(&asset);
  return match != nullptr;
}

/// A table, a language file, a level: bytes that the game parses itself.
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_text(std::move(text)) {}

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

}  // namespace lh
