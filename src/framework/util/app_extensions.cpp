/*
 * Thin static helpers over nodes, pictures, buttons, texts and dates, which hold no state between
 * calls apart from one cached locale. The file-local functions carry the shared logic: one search
 * for nodes, one setter for an axis of a vector, one lookup of sprites by name for both kinds of
 * picture. Several setters first compare with the present value and leave the object untouched
 * when nothing would change.
 */
#include "framework/util/app_extensions.h"

#include <fmt/format.h>

#include <clocale>
#include <cwctype>
#include <numeric>
#include <utility>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr int kDaysPerWeek = 7;

// The whole path is tried at this node before any child is entered, so a direct match wins over a
// deeper one. Among the children, an earlier child's entire subtree is searched before the next
// child.
Ref<Node> FindBelow(const Node& parent, std::string_view name) {
  Ref<Node> found = parent.FindPath(name);
  for (int i = 0; !found && i < parent.ChildCount(); ++i) {
    found = FindBelow(*parent.Child(i), name);
  }
  return found;
}

// Works on a copy, so the caller has to write the result back to the node.
Vec3 With(Vec3 vector, float Vec3::*axis, float value) {
  vector.*axis = value;
  return vector;
}

template <class Picture>
void ShowSprite(Picture& picture, const std::string& name) {
  const std::shared_ptr<Sprite>& shown = picture.GetSprite();
  // A sprite that has lost its texture does not count as shown and is looked up again, even under
  // the same name.
  if (shown && shown->Name() == name && shown->GetTexture()) {
    return;
  }
  picture.SetSprite(name.empty() ? nullptr : GameBundleManager::GetSprite(name));
  // Only a name that was asked for can be missing; an empty one leaves no sprite on purpose.
  if (!name.empty() && !picture.GetSprite()) {
    Log::ContentFault("No loaded atlas has the sprite \"" + name + "\"");
  }
}

char32_t UpperCase(char32_t letter) {
  // The same for every machine, unlike the user's locale.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  // If the locale could not be made, the process's own decides.
  return unicode ? towupper_l(letter, unicode) : std::towupper(letter);
}

}  // namespace

void AppExtensions::SetLayer(Ref<Node> target, int layer) {
  if (target->Layer() == layer) {
    return;
  }
  for (const Ref<Node>& child : target->Children()) {
    // The child's subtree goes first: with its own layer already changed, the recursive call would
    // return at its first test and leave everything below it on the old layer.
    SetLayer(child, layer);
    child->SetLayer(layer);
  }
}

Ref<Node> AppExtensions::FindTransform(Ref<Node> parent, std::string_view name) {
  Ref<Node> found;
  Guarded(name, [&] { found = FindBelow(*parent, name); });
  return found;
}

void AppExtensions::LocalPositionX(Ref<Node> node, float value) {
  node->SetLocalPosition(With(node->LocalPosition(), &Vec3::x, value));
}

void AppExtensions::LocalPositionY(Ref<Node> node, float value) {
  node->SetLocalPosition(With(node->LocalPosition(), &Vec3::y, value));
}

void AppExtensions::LocalPositionZ(Ref<Node> node, float value) {
  node->SetLocalPosition(With(node->LocalPosition(), &Vec3::z, value));
}

void AppExtensions::LocalScaleX(Ref<Node> node, float value) {
  node->SetLocalScale(With(node->LocalScale(), &Vec3::x, value));
}

void AppExtensions::LocalScaleY(Ref<Node> node, float value) {
  node->SetLocalScale(With(node->LocalScale(), &Vec3::y, value));
}

void AppExtensions::LocalScaleZ(Ref<Node> node, float value) {
  node->SetLocalScale(With(node->LocalScale(), &Vec3::z, value));
}

void AppExtensions::DestroyChildren(Ref<Node> node) {
  for (const Ref<Node>& child : node->Children()) {
    // Destruction waits for the end of the frame, so without this a caller that refills the node
    // now would still find the old children among the new.
    child->SetParent(nullptr, Keep::World);
    child->Destroy();
  }
}

void AppExtensions::SetActive(Ref<Node> node, bool active) {
  // Compares the node's own flag, which can be on while an inactive parent hides the node.
  if (node && node->IsActiveSelf() != active) {
    node->SetActive(active);
  }
}

void AppExtensions::SetActive(Ref<Component> component, bool active) {
  if (component) {
    SetActive(component->GetNode(), active);
  }
}

void AppExtensions::SetSprite(Ref<SpriteRenderer> renderer, const std::string& sprite) {
  ShowSprite(*renderer, sprite);
}

void AppExtensions::SetSprite(Ref<SpriteRenderer> renderer, std::shared_ptr<Sprite> sprite) {
  renderer->SetSprite(std::move(sprite));
}

void AppExtensions::SetAlpha(Ref<SpriteRenderer> renderer, float value) {
  Color color = renderer->GetColor();
  color.a = value;
  renderer->SetColor(color);
}

void AppExtensions::SetSprite(Ref<Image> image, const std::string& sprite) {
  ShowSprite(*image, sprite);
}

void AppExtensions::SetSprite(Ref<Image> image, std::shared_ptr<Sprite> sprite) {
  image->SetSprite(std::move(sprite));
}

void AppExtensions::SetAlpha(Ref<Image> image, float value) {
  image->SetAlpha(value);
}

void AppExtensions::AddListener(Ref<Button> button, Action action) {
  button->OnClick().Add(std::move(action));
}

void AppExtensions::RemoveListener(Ref<Button> button, const Action& action) {
  button->OnClick().Remove(action);
}

int32_t AppExtensions::ToInt(std::string_view text) {
  return Parse<int32_t>(text);
}

int64_t AppExtensions::ToInt64(std::optional<std::string_view> text) {
  return text ? Parse<int64_t>(*text) : 0;
}

float AppExtensions::ToSingle(std::optional<std::string_view> text) {
  return text ? Parse<float>(*text) : 0;
}

DateTime AppExtensions::ToDate(std::optional<std::string_view> text) {
  return text ? DateTime::Parse(*text) : DateTime::Min();
}

DateTime AppExtensions::ToMongoDate(DateTime date) {
  // Cuts the fraction off and does not round: 08:15:30.9 becomes 08:15:30.
  return DateTime(date.Ticks() - date.Ticks() % kTicksPerSecond).AsUtc();
}

std::string AppExtensions::ToChallengeDay(DateTime date) {
  return date.ToString("yyyy_MM_dd");
}

int AppExtensions::WeekOfYear(DateTime date) {
  const int newYear = static_cast<int>(DateTime(date.Year(), 1, 1).DayOfWeek());
  // Adding a week before the remainder keeps it from going negative when the year starts on a day
  // numbered below Monday. A year that starts on a Monday gives 0, so day 7 is (6 + 0) / 7 + 1 =
  // week 1 and day 8 is week 2. One that starts on a Sunday gives 6, so day 2 is already (1 + 6) /
  // 7 + 1 = week 2.
  const int daysAfterMonday = (newYear - static_cast<int>(Weekday::Monday) + kDaysPerWeek) % kDaysPerWeek;
  return (date.DayOfYear() - 1 + daysAfterMonday) / kDaysPerWeek + 1;
}

bool AppExtensions::IsNullOrWhiteSpace(std::string_view text) {
  // An empty text has no such character either, and so gives true.
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string AppExtensions::ToFirstUper(std::string_view text) {
  std::string result;
  size_t rest = 0;
  if (!text.empty()) {
    // `rest` moves past the whole first character, however many bytes it takes; what follows is
    // copied unchanged.
    AppendCodePoint(result, UpperCase(NextCodePoint(text, rest)));
  }
  return result.append(text.substr(rest));
}

bool AppExtensions::Has(const JsonObject& object, std::string_view key) {
  return object.contains(key);
}

int32_t AppExtensions::Sum(std::span<const int32_t> values) {
  return std::accumulate(values.begin(), values.end(), 0);
}

std::string AppExtensions::GetCountdownStr(TimeSpan span) {
  // A span of exactly zero is not below this and reads "00:00" from the last line.
  if (span < TimeSpan()) {
    return "00:00:00";
  }
  // The largest unit that is not zero picks the form, and smaller ones are cut off: 2 days, 5
  // hours and 40 minutes read "2d 5h".
  if (span.Days() > 0) {
    return fmt::format("{}d {}h", span.Days(), span.Hours());
  }
  if (span.Hours() > 0) {
    return fmt::format("{}h {}m", span.Hours(), span.Minutes());
  }
  return fmt::format("{:02}:{:02}", span.Minutes(), span.Seconds());
}

}  // namespace lh
