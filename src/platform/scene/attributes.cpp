/*
 * Keeps the attributes as a flat list of named texts and parses a text only when it is read. Every
 * `Read` fetches its text through `Text`, which marks the entry as read, so that `Unread` can list
 * the rest afterwards. Vectors are built on the reader for lists of floats, and text that does not
 * parse ends in `Reject`, which throws.
 */
#include "platform/scene/attributes.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace lh {
namespace {

// `from_chars` stops at the first character that does not fit, so the comparison with `end`
// refuses "12px", and an empty text fails with an error code. "inf" and "nan" do parse as floats;
// the finite check refuses them.
template <class Number>
bool ParseWhole(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(static_cast<double>(number));
}

/// Fills the axes of the target from as many numbers, or from fewer by repeating them.
template <class Vector>
bool ReadVector(const Attributes& attributes, std::string_view name, Vector& target) {
  std::vector<float> numbers;
  if (!attributes.Read(name, numbers)) {
    return false;
  }
  constexpr size_t kAxes = Vector::length();
  // Two numbers for a `Vec3` fill x and y only. Otherwise the count must divide the axes: "1 2"
  // for a `Vec4` gives 1 2 1 2, as 4 % 2 is 0, while three numbers leave 1 and are rejected. The
  // test for an empty list comes first because it would divide by zero.
  const size_t axes = kAxes == 3 && numbers.size() == 2 ? 2 : kAxes;
  if (numbers.empty() || axes % numbers.size() != 0) {
    attributes.Reject(name, fmt::format("{} numbers", kAxes));
  }
  for (size_t axis = 0; axis < axes; ++axis) {
    target[static_cast<int>(axis)] = numbers[axis % numbers.size()];
  }
  return true;
}

// The answer says whether the attribute is there; a text that does not parse never gets that far,
// since `Reject` throws.
template <class Number>
bool ReadNumber(const Attributes& attributes, std::string_view name, Number& target, std::string_view kind) {
  const std::optional<std::string> text = attributes.Text(name);
  if (text && !ParseWhole(*text, target)) {
    attributes.Reject(name, kind);
  }
  return text.has_value();
}

}  // namespace

Attributes::Attributes(std::initializer_list<Pair> pairs) {
  for (const auto& [name, value] : pairs) {
    Set(name, value);
  }
}

void Attributes::Set(std::string name, std::string value) {
  // A name occurs at most once: setting it again drops the old entry, and the new one goes to the
  // end, not yet read. This must come before the name is moved from.
  std::erase_if(m_entries, [&name](const Entry& entry) { return entry.name == name; });
  m_entries.push_back({std::move(name), std::move(value)});
}

const Attributes::Entry* Attributes::Find(std::string_view name) const {
  const auto found = std::ranges::find(m_entries, name, &Entry::name);
  return found == m_entries.end() ? nullptr : &*found;
}

bool Attributes::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

std::optional<std::string> Attributes::Text(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry) {
    return std::nullopt;
  }
  // `Has` goes through `Find` alone, so asking whether an attribute exists does not count as
  // reading it.
  entry->read = true;
  return entry->value;
}

bool Attributes::Read(std::string_view name, std::string& target) const {
  target = Text(name).value_or(target);
  return Has(name);
}

bool Attributes::Read(std::string_view name, bool& target) const {
  return Read(name, target, {{"true", true}, {"false", false}});
}

bool Attributes::Read(std::string_view name, int& target) const {
  return ReadNumber(*this, name, target, "a whole number");
}

bool Attributes::Read(std::string_view name, float& target) const {
  return ReadNumber(*this, name, target, "a number");
}

bool Attributes::Read(std::string_view name, Vec2& target) const {
  return ReadVector(*this, name, target);
}

bool Attributes::Read(std::string_view name, Vec3& target) const {
  return ReadVector(*this, name, target);
}

bool Attributes::Read(std::string_view name, Vec4& target) const {
  return ReadVector(*this, name, target);
}

bool Attributes::Read(std::string_view name, std::vector<float>& target) const {
  const std::optional<std::string> text = Text(name);
  if (!text) {
    return false;
  }
  // Cleared only now, so that an absent attribute keeps the old list. A present but empty text
  // gives an empty list and true.
  target.clear();
  std::istringstream words(*text);
  for (std::string word; words >> word;) {
    if (!ParseWhole(word, target.emplace_back())) {
      Reject(name, "numbers apart by spaces");
    }
  }
  return true;
}

bool Attributes::Read(std::string_view name, Color& target) const {
  const std::optional<std::string> text = Text(name);
  if (!text) {
    return false;
  }
  const std::optional<Color> color = Color::Parse(*text);
  if (!color) {
    Reject(name, "a colour such as #ffcc00");
  }
  target = *color;
  return true;
}

// A `Vec2` read from "1 2 3" under the name size gives: size="1 2 3" should be 2 numbers.
void Attributes::Reject(std::string_view name, std::string_view expected) const {
  throw AttributeError(fmt::format("{}=\"{}\" should be {}", name, Text(name).value_or(""), expected));
}

std::vector<std::string> Attributes::Unread() const {
  std::vector<std::string> names;
  for (const Entry& entry : m_entries) {
    if (!entry.read) {
      names.push_back(entry.name);
    }
  }
  return names;
}

std::vector<Attributes::Pair> Attributes::All() const {
  std::vector<Pair> pairs;
  for (const Entry& entry : m_entries) {
    pairs.emplace_back(entry.name, entry.value);
  }
  return pairs;
}

}  // namespace lh
