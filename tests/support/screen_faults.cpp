#include "support/screen_faults.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

/// Less than this many pixels each way is where two edges meet, not an overlap.
constexpr float kTouching = 2;
/// A part larger than this share of the screen is a mask or a backdrop.
constexpr float kBackdropShare = 0.6f;
/// Fainter than this, a part is not seen.
constexpr float kUnseen = 0.05f;
/// A mask at least this opaque sets what lies behind it apart from what lies in front.
constexpr float kMasking = 0.3f;
/// How far a letter's ink reaches above and below its baseline, in shares of its size: a capital, and the top of a
/// currency sign.
constexpr float kInkAbove = 0.85f;
constexpr float kInkBelow = 0.15f;

enum class Kind { Words, Picture, Control, Board };

/// A part of the window as it shows on the screen.
struct Part {
  Ref<Node> node;
  Kind kind;
  Rect rect;
  float opacity = 1;
  /// How many masks lie behind it.
  int depth = 0;
};

Rect OnScreen(const Node& node, const std::array<Vec2, 4>& local_corners) {
  const Ref<Canvas> canvas = Canvas::Of(node);
  const Ref<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const Vec2 corner : local_corners) {
    const DVec3 world = node.ToWorld(DVec3(corner, 0));
    const Vec2 point = camera ? Vec2(camera->WorldToScreen(world)) : Vec2(world);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

std::array<Vec2, 4> CornersOf(const Rect& rect) {
  return {rect.Min(), Vec2(rect.x, rect.Max().y), rect.Max(), Vec2(rect.Max().x, rect.y)};
}

Rect BoxOnScreen(const Node& node) {
  return OnScreen(node, CornersOf(node.Get<Box>()->LocalRect()));
}

/// Where the letters' ink lies, which is less than the text's box; nothing for a text without letters.
std::optional<Rect> InkOnScreen(const Node& node, Text& text) {
  const TextLayout& layout = text.GetLayout();
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const TextLayout::Letter& letter : layout.letters) {
    if (letter.character == ' ') {
      continue;
    }
    const Vec2 at = text.GetBox()->LocalRect().Min() + letter.position;
    min = glm::min(min, at - Vec2(0, kInkBelow * letter.size));
    max = glm::max(max, at + Vec2(letter.glyph.advance * letter.size, kInkAbove * letter.size));
  }
  if (min.x > max.x) {
    return std::nullopt;
  }
  const Vec2 outline(text.Decoration().outline_width * layout.scale);
  return OnScreen(node, CornersOf(Rect::FromCorners(min - outline, max + outline)));
}

/// What the scrolling views above it leave of a rectangle.
Rect Clipped(Rect rect, const Node& node) {
  for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
    if (const Ref<ClipRect> clip = above->Get<ClipRect>(); clip && clip->IsEnabled()) {
      rect = rect.Intersection(BoxOnScreen(*above));
    }
  }
  return rect;
}

float Opacity(const Node& node, const Graphic& graphic) {
  return graphic.GetColor().a * OpacityGroup::EffectOn(node).opacity;
}

bool IsBackdrop(const Rect& rect) {
  const float screen = static_cast<float>(Screen::Width() * Screen::Height());
  return rect.width * rect.height > kBackdropShare * screen;
}

/// A glow is light laid over what is below it, and hides nothing.
bool IsLight(const Sprite& sprite) {
  return sprite.Name().find("glow") != std::string::npos;
}

std::optional<Part> ImagePart(const Node& node) {
  const Ref<Image> image = node.Get<Image>();
  if (!image || !image->GetSprite() || IsLight(*image->GetSprite())) {
    return std::nullopt;
  }
  const bool sliced = !image->GetSprite()->GetShape().border.IsNone();
  return Part{node.FindPath(""), sliced ? Kind::Board : Kind::Picture, BoxOnScreen(node), Opacity(node, *image)};
}

std::optional<Part> PartOf(const Node& node) {
  if (!node.Get<Box>()) {
    return std::nullopt;
  }
  if (const Ref<Text> text = node.Get<Text>()) {
    // A field's placeholder is switched off, not hidden, while the field holds text.
    const bool seen = text->IsEnabled() && Opacity(node, *text) > kUnseen;
    const std::optional<Rect> ink = seen ? InkOnScreen(node, *text) : std::nullopt;
    return ink ? std::optional(Part{node.FindPath(""), Kind::Words, *ink}) : std::nullopt;
  }
  if (node.Get<Button>()) {
    const Ref<Image> face = node.Get<Image>();
    return Part{node.FindPath(""), Kind::Control, BoxOnScreen(node), face ? Opacity(node, *face) : 0};
  }
  const Ref<Image> image = node.Get<Image>();
  return image && Opacity(node, *image) > kUnseen ? ImagePart(node) : std::nullopt;
}

/// The parts that show, in the order in which they are drawn. Masks and backdrops are left out, but count.
std::vector<Part> ShownParts(const Node& root) {
  std::vector<Part> parts;
  int depth = 0;
  root.Visit(Inactive::Skip, [&](const Node& node) {
    std::optional<Part> part = PartOf(node);
    if (!part) {
      return;
    }
    part->rect = Clipped(part->rect, node);
    if (IsBackdrop(part->rect)) {
      depth += part->opacity >= kMasking ? 1 : 0;
    } else if (!part->rect.IsEmpty()) {
      part->depth = depth;
      parts.push_back(*part);
    }
  });
  return parts;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = a.Intersection(b);
  return both.width > kTouching && both.height > kTouching;
}

bool Contains(const Rect& outer, const Rect& inner) {
  const Vec2 slack(kTouching);
  return glm::all(glm::lessThanEqual(outer.Min() - slack, inner.Min())) &&
         glm::all(glm::greaterThanEqual(outer.Max() + slack, inner.Max()));
}

bool Related(const Part& a, const Part& b) {
  return a.node == b.node || a.node->IsWithin(b.node) || b.node->IsWithin(a.node);
}

float Area(const Rect& rect) {
  return rect.width * rect.height;
}

/// The nearest board that the words lie on, if any.
Ref<Node> SurfaceOf(const Part& words) {
  for (Ref<Node> above = words.node->Parent(); above; above = above->Parent()) {
    const std::optional<Part> part = ImagePart(*above);
    if (part && part->kind == Kind::Board) {
      return above;
    }
  }
  return nullptr;
}

/// Words that overlap the edge of a board or a picture are at fault where it covers them, where the picture is a small
/// one set on them, or where the board lies on the same surface as the words; a board of its own may stand over
/// another.
bool Crosses(const Part& words, const Part& other, bool wordsFirst) {
  if (other.kind == Kind::Picture) {
    return wordsFirst || Area(other.rect) < Area(words.rect);
  }
  const Ref<Node> surface = SurfaceOf(words);
  return !surface || other.node->IsWithin(surface);
}

/// The same words drawn again in the same place in another look, such as a name in honey over the plain one.
bool IsRedrawn(const Part& earlier, const Part& later) {
  const Ref<Text> first = earlier.node->Get<Text>();
  const Ref<Text> second = later.node->Get<Text>();
  return first->GetText() == second->GetText() &&
         (Contains(earlier.rect, later.rect) || Contains(later.rect, earlier.rect));
}

/// A fault between two parts: the one that does wrong, what it does, and to which.
struct Clash {
  const Part* subject;
  std::string_view verb;
  const Part* object;
};

/// What is wrong where `later` is drawn after `earlier`, if anything.
std::optional<Clash> ClashBetween(const Part& earlier, const Part& later) {
  const Part* words = earlier.kind == Kind::Words ? &earlier : later.kind == Kind::Words ? &later : nullptr;
  const Part* other = words == &earlier ? &later : &earlier;
  if (words && other->kind == Kind::Control) {
    return Clash{other, "covers", words};
  }
  if (words && other->kind == Kind::Words && !IsRedrawn(earlier, later)) {
    return Clash{&later, "covers", &earlier};
  }
  if (words && !Contains(other->rect, words->rect) && Crosses(*words, *other, words == &earlier)) {
    return Clash{words, "run across the edge of", other};
  }
  if (earlier.kind == Kind::Picture && later.kind == Kind::Control && !Contains(earlier.rect, later.rect)) {
    return Clash{&later, "covers", &earlier};
  }
  return std::nullopt;
}

std::string NameIn(const Node& root, const Part& part) {
  const std::string path = part.node->Path();
  const std::string prefix = root.Path() + "/";
  return root.Name() + "/" + (path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

void AddOverlaps(const Node& root, const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (size_t i = 0; i < parts.size(); ++i) {
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const bool apart = parts[i].depth != parts[j].depth || Related(parts[i], parts[j]);
      if (apart || !Overlap(parts[i].rect, parts[j].rect)) {
        continue;
      }
      if (const std::optional<Clash> clash = ClashBetween(parts[i], parts[j])) {
        faults.push_back(NameIn(root, *clash->subject) + " " + std::string(clash->verb) + " " +
                         NameIn(root, *clash->object));
      }
    }
  }
}

/// What a scrolling view holds may run off the screen, to be scrolled to.
bool Scrolls(const Part& part) {
  for (Ref<Node> above = part.node->Parent(); above; above = above->Parent()) {
    if (above->Get<ScrollView>()) {
      return true;
    }
  }
  return false;
}

bool Frames(const Part& part) {
  return part.kind != Kind::Picture;
}

void AddOffScreen(const Node& root, const std::vector<Part>& parts, std::vector<std::string>& faults) {
  const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (const Part& part : parts) {
    if (Frames(part) && !Scrolls(part) && !Contains(screen, part.rect)) {
      faults.push_back(NameIn(root, part) + " lies partly off the screen");
    }
  }
}

void AddUnder(const Node& root, const std::vector<Part>& parts, const Ref<Node>& over,
              std::vector<std::string>& faults) {
  for (const Part& above : ShownParts(*over)) {
    if (above.kind != Kind::Control) {
      continue;
    }
    for (const Part& part : parts) {
      if (Frames(part) && Overlap(above.rect, part.rect)) {
        faults.push_back(NameIn(root, part) + " lies under " + NameIn(*over, above));
      }
    }
  }
}

}  // namespace

std::vector<std::string> CoverFaultsOf(const Node& top, const Node& below) {
  std::vector<std::string> faults;
  const std::vector<Part> covering = ShownParts(top);
  for (const Part& control : ShownParts(below)) {
    if (control.kind != Kind::Control) {
      continue;
    }
    for (const Part& part : covering) {
      if (Overlap(part.rect, control.rect)) {
        faults.push_back(NameIn(top, part) + " covers " + NameIn(below, control));
      }
    }
  }
  return faults;
}

std::vector<std::string> ScreenFaultsOf(const Node& root, const std::vector<Ref<Node>>& over) {
  const std::vector<Part> parts = ShownParts(root);
  std::vector<std::string> faults;
  AddOverlaps(root, parts, faults);
  AddOffScreen(root, parts, faults);
  for (const Ref<Node>& node : over) {
    if (node && node->IsActive()) {
      AddUnder(root, parts, node, faults);
    }
  }
  return faults;
}

}  // namespace lh
