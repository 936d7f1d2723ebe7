#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace lh {

/// An attribute whose text is not what its reader needs. The message names both.
class AttributeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The named texts with which a template sets up a component. Each `Read` leaves its target alone and answers false
/// when the attribute is absent, and throws `AttributeError` when it is malformed. What was never asked for is
/// remembered, so that a misspelt name can be reported.
class Attributes {
 public:
  using Pair = std::pair<std::string, std::string>;

  Attributes() = default;
  Attributes(std::initializer_list<Pair> pairs);

  void Set(std::string name, std::string value);
  bool Has(std::string_view name) const;
  std::optional<std::string> Text(std::string_view name) const;

  bool Read(std::string_view name, std::string& target) const;
  /// "true" or "false".
  bool Read(std::string_view name, bool& target) const;
  bool Read(std::string_view name, int& target) const;
  bool Read(std::string_view name, float& target) const;
  /// Numbers apart by spaces. One number fills every axis; two leave the z of a `Vec3` alone.
  bool Read(std::string_view name, Vec2& target) const;
  bool Read(std::string_view name, Vec3& target) const;
  /// Two numbers "a b" stand for "a b a b".
  bool Read(std::string_view name, Vec4& target) const;
  bool Read(std::string_view name, std::vector<float>& target) const;
  bool Read(std::string_view name, Color& target) const;

  /// One of a few words: `Read("fill", m_fill, {{"none", Fill::None}, {"radial", Fill::Radial}})`.
  template <class T>
  bool Read(std::string_view name, T& target, std::initializer_list<std::pair<std::string_view, T>> choices) const {
    const std::optional<std::string> text = Text(name);
    if (!text) {
      return false;
    }
    std::string words;
    for (const auto& [word, value] : choices) {
      if (word == *text) {
        target = value;
        return true;
      }
      words.append(" ").append(word);
    }
    Reject(name, "one of:" + words);
  }

  /// The attribute's value, or `fallback` when it is absent.
  template <class T>
  T Get(std::string_view name, T fallback) const {
    Read(name, fallback);
    return fallback;
  }

  [[noreturn]] void Reject(std::string_view name, std::string_view expected) const;

  std::vector<std::string> Unread() const;
  std::vector<Pair> All() const;

 private:
  struct Entry {
    std::string name;
    std::string value;
    mutable bool read = false;
  };

  const Entry* Find(std::string_view name) const;

  std::vector<Entry> m_entries;
};

}  // namespace lh
