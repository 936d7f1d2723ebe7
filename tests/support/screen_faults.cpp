#include "support/screen_faults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/effect_graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/recycling_grid.h"
#include "platform/ui/recycling_list.h"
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

/// The least contrast at which large words are read at a glance.
constexpr double kReadableContrast = 3;
/// The least contrast at which small words are read.
constexpr double kSmallWordsContrast = 4.5;
/// Where the middle pixel of what lies behind words is found, in shares of those pixels by brightness; and the
/// middles of its darker and its lighter half, for a ground that is shaded.
constexpr double kMiddle = 0.5;
constexpr double kDarkerHalf = 0.25;
constexpr double kLighterHalf = 0.75;
/// An outline narrower than this many pixels blurs into the letters instead of setting them apart: the letters are
/// seen in a colour between their fill and the outline.
constexpr float kSeenOutline = 1.5f;

/// Words set smaller than this many pixels on the screen are too small to read.
constexpr float kLeastLetterPixels = 10;
/// Words of a control that their box shrinks below this share of the size of the words beside them read as smaller.
constexpr float kLeastFit = 0.75f;
/// Words of a card that their box shrinks below this share of their size read as squeezed into it.
constexpr float kLeastCardFit = 0.8f;
/// The share of a card's width that its words keep clear of each side, inside its rim.
constexpr float kCardSideShare = 0.09f;

/// An effect is a particle of a particle effect, which hides what it is drawn over.
enum class Kind { Words, Picture, Control, Board, Effect };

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

/// How many pixels of the screen a unit of the node's own measures spans.
float PixelsPerUnit(const Node& node) {
  constexpr float kSpan = 100;
  return OnScreen(node, CornersOf(Rect{0, 0, kSpan, kSpan})).width / kSpan;
}

/// The size on the screen of the words' largest letters.
float LetterPixels(const Part& words) {
  float largest = 0;
  for (const TextLayout::Letter& letter : words.node->Get<Text>()->GetLayout().letters) {
    largest = std::max(largest, letter.size);
  }
  return largest * PixelsPerUnit(*words.node);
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

/// What the scrolling views above the node show of the screen; nothing where no view holds it.
std::optional<Rect> ViewOver(const Node& node) {
  std::optional<Rect> view;
  for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
    if (const Ref<ClipRect> clip = above->Get<ClipRect>(); clip && clip->IsEnabled()) {
      const Rect box = BoxOnScreen(*above);
      view = view ? view->Intersection(box) : box;
    }
  }
  return view;
}

/// What the scrolling views above it leave of a rectangle.
Rect Clipped(Rect rect, const Node& node) {
  const std::optional<Rect> view = ViewOver(node);
  return view ? rect.Intersection(*view) : rect;
}

float Opacity(const Node& node, const Graphic& graphic) {
  return graphic.GetColor().a * OpacityGroup::EffectOn(node).opacity;
}

bool IsBackdrop(const Rect& rect) {
  const float screen = static_cast<float>(Screen::Width() * Screen::Height());
  return rect.width * rect.height > kBackdropShare * screen;
}

/// A glow, its rays, a flash or a ring is light laid over what is below it, and hides nothing.
bool IsLight(const Sprite& sprite) {
  constexpr std::string_view kLights[] = {"glow", "rays", "flash", "ring"};
  return std::ranges::any_of(kLights,
                             [&](std::string_view light) { return sprite.Name().find(light) != std::string::npos; });
}

/// The particles in the air of an effect drawn among the window's nodes, each a part.
void AddEffectParts(const Node& node, std::vector<Part>& parts) {
  const Ref<EffectGraphic> effect = node.Get<EffectGraphic>();
  if (!effect || !effect->IsEnabled() || Opacity(node, *effect) <= kUnseen) {
    return;
  }
  for (const Ref<Particles>& emitter : node.GetAllBelow<Particles>()) {
    if (!emitter->GetSprite() || IsLight(*emitter->GetSprite())) {
      continue;
    }
    for (const Rect& particle : emitter->ParticleRects()) {
      parts.push_back(
          Part{emitter->GetNode()->FindPath(""), Kind::Effect, OnScreen(*emitter->GetNode(), CornersOf(particle))});
    }
  }
}

/// Whether the emitter is drawn among the nodes of its canvas, by an effect piece on it or above it; an emitter that is
/// not is drawn by the camera, over the whole canvas.
bool DrawnInCanvas(const Particles& emitter) {
  for (Ref<Node> node = emitter.GetNode(); node; node = node->Parent()) {
    if (node->Get<EffectGraphic>()) {
      return true;
    }
  }
  return false;
}

/// The particles in the air of the effects below the root that the camera draws over it, such as those that a window
/// makes as it plays, each a part.
void AddEffectsDrawnOver(const Node& root, std::vector<Part>& parts) {
  for (const Ref<Particles>& emitter : root.GetAllBelow<Particles>()) {
    if (DrawnInCanvas(*emitter) || !emitter->GetSprite() || IsLight(*emitter->GetSprite())) {
      continue;
    }
    for (const Rect& particle : emitter->ParticleRects()) {
      parts.push_back(
          Part{emitter->GetNode()->FindPath(""), Kind::Effect, OnScreen(*emitter->GetNode(), CornersOf(particle))});
    }
  }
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

/// A backdrop this opaque hides what lies below it.
constexpr float kOpaqueBackdrop = 0.99f;

/// The opaque pictures and boards of the root that cover most of the screen, such as a large window's panel, which
/// `ShownParts` leaves out with the masks: they hide what lies below them all the same.
std::vector<Part> OpaqueBackdropsOf(const Node& root) {
  std::vector<Part> backdrops;
  root.Visit(Inactive::Skip, [&](const Node& node) {
    std::optional<Part> part = PartOf(node);
    const bool covers = part && (part->kind == Kind::Picture || part->kind == Kind::Board) &&
                        part->opacity >= kOpaqueBackdrop && IsBackdrop(Clipped(part->rect, node));
    if (covers) {
      backdrops.push_back(*part);
    }
  });
  return backdrops;
}

/// The parts that show, in the order in which they are drawn. Masks and backdrops are left out, but count.
std::vector<Part> ShownParts(const Node& root) {
  std::vector<Part> parts;
  int depth = 0;
  root.Visit(Inactive::Skip, [&](const Node& node) {
    const size_t before = parts.size();
    AddEffectParts(node, parts);
    for (size_t i = before; i < parts.size(); ++i) {
      parts[i].rect = Clipped(parts[i].rect, node);
      parts[i].depth = depth;
    }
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
  const size_t drawnOver = parts.size();
  AddEffectsDrawnOver(root, parts);
  for (size_t i = drawnOver; i < parts.size(); ++i) {
    parts[i].depth = depth;
  }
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

/// Words drawn over the edge of a board or a picture are at fault where the picture is a small one set on them, or
/// where the board lies on the same surface as the words; a board of its own may stand over another.
bool Crosses(const Part& words, const Part& other) {
  if (other.kind == Kind::Picture) {
    return Area(other.rect) < Area(words.rect);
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

/// Points spread evenly over an area of the screen, at which what is drawn over it is looked at.
std::vector<Vec2> PointsOver(const Rect& area) {
  constexpr int kSamples = 5;
  std::vector<Vec2> points;
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) {
      points.push_back(area.Min() + area.Size() * (Vec2(i, j) + 0.5f) / static_cast<float>(kSamples));
    }
  }
  return points;
}

/// Whether a picture is opaque at a point of the screen.
bool OpaqueAt(const Node& node, const Image& image, Vec2 point) {
  constexpr float kOpaque = 0.5f;
  const Ref<Canvas> canvas = Canvas::Of(node);
  const Ref<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
  const Rect local = node.Get<Box>()->LocalRect();
  const DVec3 world = camera ? camera->ScreenToWorld(point) : DVec3(point, 0);
  const Vec2 at = (Vec2(node.ToLocal(world)) - local.Min()) / local.Size();
  return image.GetSprite()->AlphaAt(at) >= kOpaque;
}

/// Whether a part is drawn over a point of the screen: a picture where it is opaque, every other part all over its
/// rectangle.
bool DrawsOver(const Part& part, Vec2 point) {
  const Ref<Image> image = part.node->Get<Image>();
  const bool picture = part.kind == Kind::Picture && image && image->GetSprite();
  return part.rect.Contains(point) && (!picture || OpaqueAt(*part.node, *image, point));
}

/// The share of an area of the screen that a picture is drawn over, by its opacity at points spread over the area;
/// every other part is drawn all over its rectangle.
float DrawnShare(const Part& part, const Rect& area) {
  const Ref<Image> image = part.node->Get<Image>();
  if (part.kind != Kind::Picture || !image || !image->GetSprite()) {
    return 1;
  }
  const std::vector<Vec2> points = PointsOver(area);
  const auto drawn = std::ranges::count_if(points, [&](Vec2 point) { return OpaqueAt(*part.node, *image, point); });
  return static_cast<float>(drawn) / static_cast<float>(points.size());
}

/// Whether a point of the screen lies among the parts of a window drawn over another: with one of them on each side of
/// it, across or up and down, as between a pop-up's title and its picture. Beside a panel, below the close button
/// that juts from its corner, it does not.
bool AmongParts(const std::vector<Part>& parts, Vec2 point) {
  const auto any = [&parts](const auto& is) { return std::ranges::any_of(parts, is); };
  const auto across = [&](const Part& part) { return part.rect.y <= point.y && point.y <= part.rect.Max().y; };
  const auto upright = [&](const Part& part) { return part.rect.x <= point.x && point.x <= part.rect.Max().x; };
  const bool left = any([&](const Part& part) { return across(part) && part.rect.x <= point.x; });
  const bool right = any([&](const Part& part) { return across(part) && part.rect.Max().x >= point.x; });
  const bool under = any([&](const Part& part) { return upright(part) && part.rect.y <= point.y; });
  const bool over = any([&](const Part& part) { return upright(part) && part.rect.Max().y >= point.y; });
  return (left && right) || (under && over);
}

bool DrawnWithin(const Part& part, const Rect& area) {
  return DrawnShare(part, area) > 0;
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
  // A particle hides the words that it is drawn over, and is drawn over whatever else it meets on purpose.
  if (earlier.kind == Kind::Effect || later.kind == Kind::Effect) {
    return words == &earlier && later.kind == Kind::Effect ? std::optional(Clash{&later, "covers", words})
                                                           : std::nullopt;
  }
  // A picture hides only where it is drawn: the clear middle of a ring, or the corners about a turned wheel, hide
  // nothing.
  const Rect both = earlier.rect.Intersection(later.rect);
  if (!DrawnWithin(earlier, both) || !DrawnWithin(later, both)) {
    return std::nullopt;
  }
  if (words && other->kind == Kind::Control) {
    return Clash{other, "covers", words};
  }
  // Whatever is drawn after words and over them hides them, even where it holds them whole.
  if (words == &earlier && other->kind != Kind::Words) {
    return Clash{other, "covers", words};
  }
  if (words && other->kind == Kind::Words && !IsRedrawn(earlier, later)) {
    return Clash{&later, "covers", &earlier};
  }
  if (words && !Contains(other->rect, words->rect) && Crosses(*words, *other)) {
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
      const std::optional<Clash> clash = ClashBetween(parts[i], parts[j]);
      const std::string fault =
          clash ? NameIn(root, *clash->subject) + " " + std::string(clash->verb) + " " + NameIn(root, *clash->object)
                : "";
      // The particles of one effect are one fault.
      if (clash && std::ranges::find(faults, fault) == faults.end()) {
        faults.push_back(fault);
      }
    }
  }
}

/// The nearest picture or control that the words are drawn on, if it is a board or a control's face, which frame their
/// words; a control without a face of its own draws its frame beside them.
std::optional<Part> GroundOf(const Part& words) {
  for (Ref<Node> above = words.node->Parent(); above; above = above->Parent()) {
    const Ref<Image> image = above->Get<Image>();
    const bool drawn = image && image->GetSprite() && Opacity(*above, *image) > kUnseen;
    if (!drawn && !above->Get<Button>()) {
      continue;
    }
    const std::optional<Part> ground = !drawn                 ? std::nullopt
                                       : above->Get<Button>() ? PartOf(*above)
                                                              : ImagePart(*above);
    const bool frames = ground && (ground->kind == Kind::Board || ground->kind == Kind::Control);
    return frames ? std::optional(Part{above, ground->kind, Clipped(ground->rect, *above)}) : std::nullopt;
  }
  return std::nullopt;
}

/// Whether a picture beside the words, drawn before them, holds them whole: they are drawn on it, as a count on the
/// icon at a counter's end is.
bool OnAPictureBeside(const std::vector<Part>& parts, size_t words) {
  for (size_t i = 0; i < words; ++i) {
    const bool beside = parts[i].node->Parent() == parts[words].node->Parent();
    if (beside && parts[i].kind == Kind::Picture && Contains(parts[i].rect, parts[words].rect)) {
      return true;
    }
  }
  return false;
}

/// Whether the words stand within the frame of a picture drawn whole (not sliced): the middle of each edge of the
/// words, moved out by the width of a frame's edge, still falls on the drawing rather than on the clear margin about
/// it.
bool WithinItsFrame(const Part& words, const Node& ground) {
  constexpr float kOpaque = 0.5f;
  // The edge of a frame, in shares of the picture's size.
  constexpr float kFrameEdge = 0.06f;
  const Ref<Image> image = ground.Get<Image>();
  const std::shared_ptr<Sprite>& sprite = image ? image->GetSprite() : nullptr;
  if (!sprite || !sprite->GetShape().border.IsNone()) {
    return true;
  }
  const Rect box = BoxOnScreen(ground);
  const Rect& ink = words.rect;
  const Vec2 middle = ink.Center();
  const Vec2 edge = kFrameEdge * box.Size();
  const Vec2 edges[] = {{middle.x, ink.y - edge.y},
                        {middle.x, ink.Max().y + edge.y},
                        {ink.x - edge.x, middle.y},
                        {ink.Max().x + edge.x, middle.y}};
  return std::ranges::all_of(edges,
                             [&](Vec2 point) { return sprite->AlphaAt((point - box.Min()) / box.Size()) >= kOpaque; });
}

/// Words set on a board or a control stand within it: words partly off it hang over its edge.
void AddOffTheirGround(const Node& root, const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& words = parts[i];
    const std::optional<Part> ground = words.kind == Kind::Words ? GroundOf(words) : std::nullopt;
    const bool partly = ground && Overlap(ground->rect, words.rect) &&
                        (!Contains(ground->rect, words.rect) || !WithinItsFrame(words, *ground->node));
    if (partly && !IsBackdrop(ground->rect) && !OnAPictureBeside(parts, i)) {
      faults.push_back(NameIn(root, words) + " stands partly off " + NameIn(root, *ground) + ", which it is drawn on");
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
  return part.kind != Kind::Picture && part.kind != Kind::Effect;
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

/// The picture that a list's row is drawn on: its own, or that of the first of its children that has one. The views
/// of a row of several kinds lie deeper.
std::string RowPicture(const Node& row) {
  const auto pictureOf = [](const Node& node) {
    const Ref<Image> image = node.Get<Image>();
    return image && image->GetSprite() ? image->GetSprite()->Name() : std::string();
  };
  if (std::string own = pictureOf(row); !own.empty()) {
    return own;
  }
  for (const Ref<Node>& child : row.Children()) {
    if (std::string picture = child->IsActive() ? pictureOf(*child) : std::string(); !picture.empty()) {
      return picture;
    }
  }
  return {};
}

/// The list or grid that the node scrolls, if any: those whose rows or cells a window scrolls to.
Ref<ScrollView> RecyclingViewOf(const Node& node) {
  if (const Ref<RecyclingList> list = node.Get<RecyclingList>()) {
    return list;
  }
  return node.Get<RecyclingGrid>();
}

/// The rows of a list, or the cells of a grid, that are drawn on a picture of their own while the others share one:
/// the rows set apart, such as the player's own or the current level. The list shows them whole wherever it shows them.
void AddCutHighlights(const Node& root, std::vector<std::string>& faults) {
  constexpr int kLeastOthers = 2;
  root.Visit(Inactive::Skip, [&](const Node& node) {
    const Ref<ScrollView> list = RecyclingViewOf(node);
    const Ref<ClipRect> clip = node.Get<ClipRect>();
    if (!list || !clip || !clip->IsEnabled() || !list->Content()) {
      return;
    }
    std::vector<std::pair<Ref<Node>, std::string>> rows;
    for (const Ref<Node>& row : list->Content()->Children()) {
      if (row->IsActive() && row->Get<Box>()) {
        rows.emplace_back(row, RowPicture(*row));
      }
    }
    const Rect shown = BoxOnScreen(node);
    for (const auto& [row, picture] : rows) {
      const auto alike = std::ranges::count_if(rows, [&](const auto& other) { return other.second == picture; });
      const bool setApart = !picture.empty() && alike == 1 && static_cast<int>(rows.size()) > kLeastOthers;
      const Rect rect = BoxOnScreen(*row);
      if (setApart && Overlap(shown, rect) && !Contains(shown, rect)) {
        faults.push_back(NameIn(root, Part{row, Kind::Board, rect}) + ", a row set apart, is cut by the edge of " +
                         NameIn(root, Part{node.FindPath(""), Kind::Board, shown}));
      }
    }
  });
}

/// The name of one of a row of like items without its number: "RoomObj" for "RoomObj2"; empty for a name without one.
std::string_view ItemStem(std::string_view name) {
  const size_t digits = name.find_last_not_of("0123456789") + 1;
  return digits < name.size() ? name.substr(0, digits) : std::string_view();
}

/// One of a row of items, with the pictures, boards and controls that it draws.
struct Item {
  Ref<Node> node;
  std::vector<Part> drawn;
};

/// The shown children of the node that are numbered items.
std::vector<Item> NumberedItems(const Node& node) {
  std::vector<Item> items;
  for (const Ref<Node>& child : node.Children()) {
    if (!child->IsActive() || ItemStem(child->Name()).empty()) {
      continue;
    }
    std::vector<Part> drawn = ShownParts(*child);
    std::erase_if(drawn, [](const Part& part) { return part.kind == Kind::Words || part.kind == Kind::Effect; });
    items.push_back(Item{child, std::move(drawn)});
  }
  return items;
}

void AddDrawnOver(const Node& root, const Item& below, const Item& above, std::vector<std::string>& faults) {
  for (const Part& under : below.drawn) {
    for (const Part& over : above.drawn) {
      if (Overlap(under.rect, over.rect)) {
        faults.push_back(NameIn(root, over) + " is drawn over " + NameIn(root, under) + " beside it");
      }
    }
  }
}

void AddTooSmall(const Node& root, const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (const Part& part : parts) {
    if (part.kind != Kind::Words) {
      continue;
    }
    // Markup may set a part of the words smaller on purpose; the words are read at their main size.
    const float pixels = LetterPixels(part);
    if (pixels < kLeastLetterPixels) {
      faults.push_back(NameIn(root, part) + " is set " + std::to_string(std::lround(pixels)) + " px small");
    }
  }
}

/// How far the box of a control's words shrinks them to fit, for a control that a row or column sets beside others;
/// nothing for other words.
std::optional<float> LabelScale(const Part& words) {
  const Ref<Node> control = words.node->Parent();
  const Ref<Node> line = control ? control->Parent() : nullptr;
  if (!line || !control->Get<Button>() || !line->Get<LineLayout>()) {
    return std::nullopt;
  }
  return words.node->Get<Text>()->GetLayout().scale;
}

/// The words of the controls of one row are read at one size: one that its box shrinks well below the others' reads
/// as the lesser choice.
void AddShrunkBeside(const Node& root, const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (const Part& words : parts) {
    const float scale = words.kind == Kind::Words ? LabelScale(words).value_or(0) : 0;
    for (const Part& other : parts) {
      const float beside = other.kind == Kind::Words ? LabelScale(other).value_or(0) : 0;
      const bool siblings = scale > 0 && beside > 0 && words.node->Parent() != other.node->Parent() &&
                            words.node->Parent()->Parent() == other.node->Parent()->Parent();
      if (siblings && scale < kLeastFit * beside) {
        faults.push_back(NameIn(root, words) + " reads at " + std::to_string(std::lround(scale / beside * 100)) +
                         "% of the size of " + NameIn(root, other) + " beside it");
      }
    }
  }
}

/// The characters of the scripts that run on without spaces, and of those after them.
constexpr char32_t kFirstIdeographic = 0x2E80;

/// Whether the last line of the words holds one character of such a script and nothing else but punctuation.
bool EndsWithAStray(const TextLayout& layout) {
  if (layout.line_count < 2) {
    return false;
  }
  const float lastLine = layout.letters.back().position.y;
  int characters = 0;
  bool ideographic = false;
  for (const TextLayout::Letter& letter : layout.letters) {
    const bool punctuation = std::iswpunct(static_cast<wint_t>(letter.character)) != 0 ||
                             (letter.character >= 0x3000 && letter.character <= 0x303F) ||
                             (letter.character >= 0xFF01 && letter.character <= 0xFF0F);
    if (letter.position.y != lastLine || letter.character == ' ' || punctuation) {
      continue;
    }
    ++characters;
    ideographic = letter.character >= kFirstIdeographic;
  }
  return characters == 1 && ideographic;
}

void AddStrays(const Node& root, const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (const Part& part : parts) {
    if (part.kind == Kind::Words && EndsWithAStray(part.node->Get<Text>()->GetLayout())) {
      faults.push_back(NameIn(root, part) + " leaves one character alone on its last line");
    }
  }
}

/// How bright a colour looks, from 0 for black to 1 for white, its channels taken out of their gamma first.
double Luminance(Vec3 rgb) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb.r) + 0.7152 * linear(rgb.g) + 0.0722 * linear(rgb.b);
}

double ContrastBetween(Vec3 a, Vec3 b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Vec3 ColourOf(Pixel pixel) {
  return Vec3(pixel.r, pixel.g, pixel.b) / 255.0f;
}

/// The pixels of a frame that a rectangle of the screen covers, as the frame's columns and rows (which run from the
/// top), clamped to the frame.
struct PixelSpan {
  IVec2 min;
  IVec2 max;
};

PixelSpan SpanOf(const Rect& rect, const Bitmap& frame) {
  const IVec2 size(frame.Width(), frame.Height());
  const IVec2 min = glm::clamp(IVec2(glm::floor(rect.Min())), IVec2(0), size);
  const IVec2 max = glm::clamp(IVec2(glm::ceil(rect.Max())), IVec2(0), size);
  return {{min.x, size.y - max.y}, {max.x, size.y - min.y}};
}

/// The pixel of a span of a frame that is brighter than that share of the others; nothing for an empty span.
std::optional<Vec3> ColourOf(const PixelSpan& span, const Bitmap& frame, double share) {
  std::vector<std::pair<double, Vec3>> colours;
  for (int y = span.min.y; y < span.max.y; ++y) {
    for (int x = span.min.x; x < span.max.x; ++x) {
      const Vec3 colour = ColourOf(frame.At(x, y));
      colours.emplace_back(Luminance(colour), colour);
    }
  }
  if (colours.empty()) {
    return std::nullopt;
  }
  const auto at = colours.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(colours.size()) * share);
  std::ranges::nth_element(colours, at, {}, &std::pair<double, Vec3>::first);
  return at->second;
}

/// The pixel of middle brightness among those of a span of a frame; nothing for an empty span.
std::optional<Vec3> MiddleColourOf(const PixelSpan& span, const Bitmap& frame) {
  return ColourOf(span, frame, 0.5);
}

/// The pixel behind a rectangle of the screen, in a frame of the screen's size, that is brighter than that share of the
/// others; nothing where the rectangle lies off it.
std::optional<Vec3> ColourBehind(const Rect& rect, const Bitmap& behind, double share) {
  return ColourOf(SpanOf(rect, behind), behind, share);
}

/// A colour as it shows over the background, drawn as faint as the words are.
Vec3 SeenOver(Color colour, float strength, Vec3 background) {
  return glm::mix(background, Vec3(colour.r, colour.g, colour.b), std::clamp(colour.a * strength, 0.0f, 1.0f));
}

/// How well a letter stands out. An outline wide enough to be seen sets the letter apart where it stands out from what
/// lies behind it, or where the letter stands out from it, as it then makes the letter's ground; a narrower one tints
/// the letter.
double ContrastOfLetter(Vec3 fill, Vec3 outline, float outlinePixels, Vec3 background) {
  constexpr float kBlurred = 0.5f;
  if (outlinePixels <= 0) {
    return ContrastBetween(fill, background);
  }
  if (outlinePixels < kSeenOutline) {
    return ContrastBetween(glm::mix(fill, outline, kBlurred), background);
  }
  return std::max(
      {ContrastBetween(fill, background), ContrastBetween(fill, outline), ContrastBetween(outline, background)});
}

/// Whether the words are read with their outline, or by their fill alone.
enum class Outline { Counted, LeftOut };

/// How well the words stand out, by their faintest letter.
double ContrastOfWords(const Part& words, Vec3 background, Outline counted) {
  Text& text = *words.node->Get<Text>();
  const float strength = text.GetColor().a * OpacityGroup::EffectOn(*words.node).opacity;
  const Color tint = text.Tint() * text.Glow();
  const TextDecoration& decoration = text.Decoration();
  const bool hasOutline = decoration.outline_color.a > 0 && counted == Outline::Counted;
  const float outlinePixels =
      hasOutline ? decoration.outline_width * text.GetLayout().scale * PixelsPerUnit(*words.node) : 0;
  const Vec3 outline = SeenOver(decoration.outline_color * tint, strength, background);
  double faintest = std::numeric_limits<double>::max();
  for (const TextLayout::Letter& letter : text.GetLayout().letters) {
    const Vec3 fill = SeenOver(letter.color.value_or(text.GetColor().WithAlpha(1)) * tint, strength, background);
    faintest = std::min(faintest, ContrastOfLetter(fill, outline, outlinePixels, background));
  }
  return faintest;
}

std::string Ratio(double contrast) {
  const long tenths = std::lround(contrast * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ":1";
}
/// How words are read: with their outline or by their fill, the least contrast they need, and the shares of what lies
/// behind them at which they need it.
struct Reading {
  Outline counted;
  double least;
  std::vector<double> grounds;
};

std::vector<std::string> ContrastFaultsOf(const Node& root, const Bitmap& behind, const Reading& reading) {
  std::vector<std::string> faults;
  for (const Part& words : ShownParts(root)) {
    if (words.kind != Kind::Words) {
      continue;
    }
    double contrast = std::numeric_limits<double>::max();
    for (const double share : reading.grounds) {
      const std::optional<Vec3> background = ColourBehind(words.rect, behind, share);
      contrast = std::min(contrast, background ? ContrastOfWords(words, *background, reading.counted) : reading.least);
    }
    if (contrast < reading.least) {
      faults.push_back(NameIn(root, words) + " stands out from what lies behind it by " + Ratio(contrast) + " only");
    }
  }
  return faults;
}

/// The screen as it is drawn now with every text left out but those `kept`.
Bitmap FrameWithWordsOf(const std::vector<Ref<Text>>& kept) {
  std::vector<std::pair<Ref<Text>, Color>> hidden;
  for (const Ref<Text>& text : Scene::Each<Text>()) {
    if (std::ranges::find(kept, text) != kept.end()) {
      continue;
    }
    hidden.emplace_back(text, text->GetColor());
    text->SetColor(text->GetColor().WithAlpha(0));
  }
  Bitmap frame = Renderer::CaptureScreen();
  for (const auto& [text, colour] : hidden) {
    text->SetColor(colour);
  }
  return frame;
}

/// Words keep this share of their letters' size clear about them.
constexpr float kClearance = 0.3f;
/// The lip under words, the darker lower side of a plate or a button, may come this close.
constexpr float kLipClearance = 0.15f;
/// A pixel that stands out from the words' ground by this much belongs to something else: a frame, a control, an icon.
constexpr double kSetApart = 2;
/// A channel of a pixel that the words change by more than this is ink.
constexpr int kInkChange = 24;

bool Holds(const Rect& rect, Vec2 point) {
  return point.x >= rect.x && point.x <= rect.Max().x && point.y >= rect.y && point.y <= rect.Max().y;
}

Rect Grown(const Rect& rect, float by) {
  return Rect::FromCorners(rect.Min() - Vec2(by), rect.Max() + Vec2(by));
}

bool IsInk(const Pixel& with, const Pixel& without) {
  return std::abs(with.r - without.r) > kInkChange || std::abs(with.g - without.g) > kInkChange ||
         std::abs(with.b - without.b) > kInkChange;
}

/// Where the words' letters are drawn, found as the pixels that they alone change, in the frame's columns and rows: the
/// layout's boxes of the letters overstate them. Nothing where none shows.
std::optional<PixelSpan> InkDrawn(const Part& words, const Bitmap& with, const Bitmap& without) {
  const PixelSpan search = SpanOf(Grown(words.rect, LetterPixels(words)), with);
  std::optional<PixelSpan> ink;
  for (int y = search.min.y; y < search.max.y; ++y) {
    for (int x = search.min.x; x < search.max.x; ++x) {
      if (!IsInk(with.At(x, y), without.At(x, y))) {
        continue;
      }
      ink = ink ? PixelSpan{glm::min(ink->min, IVec2(x, y)), glm::max(ink->max, IVec2(x + 1, y + 1))}
                : PixelSpan{{x, y}, {x + 1, y + 1}};
    }
  }
  return ink;
}

/// Where the words' ink is looked for.
Rect SearchedFor(const Part& words) {
  return Grown(words.rect, LetterPixels(words));
}

/// Where the words may change the screen's pixels: their letters with their outline, and as far again as half their
/// size for a shadow or a blur.
Rect ReachOf(const Part& words) {
  constexpr float kReachBeyondInk = 0.5f;
  return Grown(words.rect, kReachBeyondInk * LetterPixels(words));
}

/// The words in groups, each drawn in a frame of its own, where none of them reaches where another's ink is looked for,
/// so that the frame shows the ink of each as a frame with it alone would: a few captures of the screen for a window
/// instead of one for each of its words.
std::vector<std::vector<size_t>> FrameGroups(const std::vector<Part>& words) {
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < words.size(); ++i) {
    const auto apart = [&](size_t j) {
      return !Overlap(ReachOf(words[i]), SearchedFor(words[j])) && !Overlap(ReachOf(words[j]), SearchedFor(words[i]));
    };
    auto group = std::ranges::find_if(
        groups, [&](const std::vector<size_t>& group) { return std::ranges::all_of(group, apart); });
    if (group == groups.end()) {
      group = groups.emplace(groups.end());
    }
    group->push_back(i);
  }
  return groups;
}

/// Where each of the words' letters are drawn, in the order of the words.
std::vector<std::optional<PixelSpan>> InksDrawn(const std::vector<Part>& words, const Bitmap& without) {
  std::vector<std::optional<PixelSpan>> inks(words.size());
  for (const std::vector<size_t>& group : FrameGroups(words)) {
    std::vector<Ref<Text>> texts;
    for (const size_t i : group) {
      texts.push_back(words[i].node->Get<Text>());
    }
    const Bitmap with = FrameWithWordsOf(texts);
    for (const size_t i : group) {
      inks[i] = InkDrawn(words[i], with, without);
    }
  }
  return inks;
}

/// How far a pixel lies from the ink's span, in pixels; 0 within it.
float DistanceFrom(const PixelSpan& ink, IVec2 pixel) {
  const IVec2 outside = glm::max(glm::max(ink.min - pixel, pixel - (ink.max - IVec2(1))), IVec2(0));
  return glm::length(Vec2(outside));
}

/// A pixel about the ink, within the clearance, that stands out from the words' ground, in the frame's columns and
/// rows, how far it lies from the ink, and whether it is darker than the ground.
struct Crowding {
  IVec2 pixel;
  float distance;
  bool darker;
};

std::vector<Crowding> CrowdingPixels(const PixelSpan& ink, float clearance, const Bitmap& without) {
  // The middle of what lies behind the letters is their ground.
  const Vec3 ground = *MiddleColourOf(ink, without);
  const IVec2 reach(static_cast<int>(std::ceil(clearance)));
  const IVec2 min = glm::max(ink.min - reach, IVec2(0));
  const IVec2 max = glm::min(ink.max + reach, IVec2(without.Width(), without.Height()));
  std::vector<Crowding> crowding;
  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x) {
      const float distance = DistanceFrom(ink, {x, y});
      const Vec3 colour = ColourOf(without.At(x, y));
      if (distance > 0 && distance <= clearance && ContrastBetween(colour, ground) >= kSetApart) {
        crowding.push_back({{x, y}, distance, Luminance(colour) < Luminance(ground)});
      }
    }
  }
  return crowding;
}

/// The screen point at the middle of a pixel of a frame, whose rows count down from the top.
Vec2 PointOf(IVec2 pixel, int height) {
  return {static_cast<float>(pixel.x) + 0.5f, static_cast<float>(height - pixel.y) - 0.5f};
}

/// Leaves out what lies beyond the edge of a scrolling view that cuts the words, as the view cuts a cell at the end of
/// a strip: the words run on there out of sight, and what stands beyond that edge, such as the view's frame, is not
/// beside them. Words that their view shows whole keep clear of its edge as of any other.
void LeaveOutBeyondTheirView(const Part& words, int height, std::vector<Crowding>& crowding) {
  const std::optional<Rect> view = ViewOver(*words.node);
  const std::optional<Rect> ink = InkOnScreen(*words.node, *words.node->Get<Text>());
  if (view && ink && !Contains(*view, *ink)) {
    std::erase_if(crowding, [&](const Crowding& pixel) { return !Holds(*view, PointOf(pixel.pixel, height)); });
  }
}

/// What is drawn last at a point of the screen among the parts other than words; nothing for a point of no part.
std::optional<Part> DrawnAt(const std::vector<Part>& parts, Vec2 point) {
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (Holds(part->rect, point) && part->kind != Kind::Words && part->kind != Kind::Effect &&
        DrawnWithin(*part, Rect{point.x, point.y, 0, 0})) {
      return *part;
    }
  }
  return std::nullopt;
}

/// Whether a point lies on a part drawn within the words, such as a line struck through them, or at its blurred edge.
bool OnTheirOwn(const std::vector<Part>& parts, const Part& words, Vec2 point) {
  constexpr float kBlur = 1.5f;
  return std::ranges::any_of(parts, [&](const Part& part) {
    return Holds(Grown(part.rect, kBlur), point) && part.node != words.node && part.node->IsWithin(words.node);
  });
}

/// What crowds the words at a pixel: another part, or the darker rim of their ground; empty for what is theirs, for a
/// lighter spot of their ground, its gloss, and for the ground's lip, the darker lower side of a plate or a button,
/// that lies further below them than `lip`.
std::string CrowdingFault(const Node& root, const std::vector<Part>& parts, const Part& words, const Part& ground,
                          const PixelSpan& ink, const Crowding& crowding, float lip, int height) {
  const Vec2 point = PointOf(crowding.pixel, height);
  if (OnTheirOwn(parts, words, point)) {
    return {};
  }
  const std::optional<Part> other = DrawnAt(parts, point);
  if (other && !words.node->IsWithin(other->node)) {
    return NameIn(root, words) + " crowds " + NameIn(root, *other);
  }
  const bool below = crowding.pixel.y >= ink.max.y;
  if (!crowding.darker || (below && crowding.distance > lip)) {
    return {};
  }
  return NameIn(root, words) + " crowds the edge of " + NameIn(root, ground);
}

}  // namespace

std::vector<std::string> CardFaultsOf(const Node& card) {
  const Rect box = BoxOnScreen(card);
  const float clear = kCardSideShare * box.width;
  std::vector<std::string> faults;
  for (const Part& words : ShownParts(card)) {
    if (words.kind != Kind::Words) {
      continue;
    }
    if (const float scale = words.node->Get<Text>()->GetLayout().scale; scale < kLeastCardFit) {
      faults.push_back(NameIn(card, words) + " is set at " + std::to_string(std::lround(scale * 100)) +
                       "% of its size");
    }
    if (words.rect.x < box.x + clear || words.rect.Max().x > box.Max().x - clear) {
      faults.push_back(NameIn(card, words) + " comes within " + std::to_string(std::lround(clear)) +
                       " px of the card's sides");
    }
  }
  return faults;
}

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
  AddOffTheirGround(root, parts, faults);
  AddCutHighlights(root, faults);
  AddTooSmall(root, parts, faults);
  AddShrunkBeside(root, parts, faults);
  AddStrays(root, parts, faults);
  for (const Ref<Node>& node : over) {
    if (node && node->IsActive()) {
      AddUnder(root, parts, node, faults);
    }
  }
  return faults;
}

std::vector<std::string> GroundlessFaultsOf(const Node& root) {
  const std::vector<Part> parts = ShownParts(root);
  const auto carried = [&](const Part& part) {
    return std::ranges::any_of(parts, [&](const Part& other) {
      return other.kind != Kind::Words && other.kind != Kind::Effect && other.node != part.node &&
             part.node->IsWithin(other.node);
    });
  };
  const auto grounded = [&](size_t index) {
    return std::any_of(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(index), [&](const Part& ground) {
      return ground.kind == Kind::Board && Holds(ground.rect, parts[index].rect.Center());
    });
  };
  std::vector<std::string> faults;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Kind kind = parts[i].kind;
    if (kind != Kind::Board && kind != Kind::Effect && !carried(parts[i]) && !grounded(i)) {
      faults.push_back(NameIn(root, parts[i]) + " stands on no ground of " + root.Name());
    }
  }
  return faults;
}

std::vector<std::string> AsideFaultsOf(const Node& effect, const Node& part) {
  std::vector<Rect> particles;
  for (const Ref<Particles>& emitter : effect.GetAllBelow<Particles>()) {
    for (const Rect& particle :
         emitter->GetSprite() && !IsLight(*emitter->GetSprite()) ? emitter->ParticleRects() : std::vector<Rect>{}) {
      particles.push_back(OnScreen(*emitter->GetNode(), CornersOf(particle)));
    }
  }
  if (particles.empty()) {
    return {};
  }
  float middle = 0;
  for (const Rect& particle : particles) {
    middle += particle.Center().x / static_cast<float>(particles.size());
  }
  const Rect box = BoxOnScreen(part);
  const Rect origin = OnScreen(effect, CornersOf(Rect{}));
  std::vector<std::string> faults;
  if (middle < box.x || middle > box.Max().x) {
    faults.push_back(effect.Name() + "'s particles stand about x " + std::to_string(std::lround(middle)) + ", beside " +
                     part.Name() + " (x " + std::to_string(std::lround(box.x)) + " to " +
                     std::to_string(std::lround(box.Max().x)) + ")");
  }
  if (!Contains(box, origin)) {
    faults.push_back(effect.Name() + " flies from outside " + part.Name());
  }
  return faults;
}

Bitmap FrameWithoutWords() {
  return FrameWithWordsOf({});
}

std::vector<std::string> ContrastFaultsOf(const Node& root, const Bitmap& behind) {
  return ContrastFaultsOf(root, behind, Reading{Outline::Counted, kReadableContrast, {kMiddle}});
}

std::vector<std::string> FillContrastFaultsOf(const Node& root, const Bitmap& behind) {
  return ContrastFaultsOf(root, behind, Reading{Outline::LeftOut, kReadableContrast, {kMiddle}});
}

std::vector<std::string> SmallWordsContrastFaultsOf(const Node& root, const Bitmap& behind) {
  return ContrastFaultsOf(root, behind, Reading{Outline::LeftOut, kSmallWordsContrast, {kDarkerHalf, kLighterHalf}});
}

std::vector<std::string> CrowdedItemFaultsOf(const Node& root) {
  std::vector<std::string> faults;
  root.Visit(Inactive::Skip, [&](const Node& node) {
    const std::vector<Item> items = NumberedItems(node);
    for (size_t i = 0; i < items.size(); ++i) {
      for (size_t j = i + 1; j < items.size(); ++j) {
        if (ItemStem(items[i].node->Name()) == ItemStem(items[j].node->Name())) {
          AddDrawnOver(root, items[i], items[j], faults);
        }
      }
    }
  });
  return faults;
}

std::vector<std::string> ShowThroughFaultsOf(const Node& top, const Node& below) {
  std::vector<Part> drawn = ShownParts(top);
  std::erase_if(drawn, [](const Part& part) { return part.kind == Kind::Words || part.kind == Kind::Effect; });
  if (drawn.empty()) {
    return {};
  }
  Rect extent = drawn.front().rect;
  for (const Part& part : drawn) {
    extent = Rect::FromCorners(glm::min(extent.Min(), part.rect.Min()), glm::max(extent.Max(), part.rect.Max()));
  }
  std::vector<Part> hiding = drawn;
  std::ranges::copy(OpaqueBackdropsOf(top), std::back_inserter(hiding));
  const auto shows_between = [&](Vec2 point) {
    const bool hidden = std::ranges::any_of(hiding, [&](const Part& part) { return DrawsOver(part, point); });
    return !hidden && AmongParts(drawn, point);
  };
  std::vector<std::string> faults;
  for (const Part& words : ShownParts(below)) {
    if (words.kind == Kind::Words && Contains(extent, words.rect) &&
        std::ranges::any_of(PointsOver(words.rect), shows_between)) {
      faults.push_back(NameIn(below, words) + " shows through " + top.Name());
    }
  }
  return faults;
}

std::vector<std::string> CrowdedWordsFaultsOf(const Node& root) {
  const Bitmap without = FrameWithoutWords();
  const std::vector<Part> parts = ShownParts(root);
  std::vector<Part> words;
  std::vector<Part> grounds;
  for (const Part& part : parts) {
    const std::optional<Part> ground = part.kind == Kind::Words ? GroundOf(part) : std::nullopt;
    if (ground) {
      words.push_back(part);
      grounds.push_back(*ground);
    }
  }
  const std::vector<std::optional<PixelSpan>> inks = InksDrawn(words, without);
  std::vector<std::string> faults;
  for (size_t i = 0; i < words.size(); ++i) {
    const float letters = inks[i] ? LetterPixels(words[i]) : 0;
    std::vector<Crowding> crowdings =
        inks[i] ? CrowdingPixels(*inks[i], kClearance * letters, without) : std::vector<Crowding>{};
    LeaveOutBeyondTheirView(words[i], without.Height(), crowdings);
    for (const Crowding& crowding : crowdings) {
      std::string fault = CrowdingFault(root, parts, words[i], grounds[i], *inks[i], crowding, kLipClearance * letters,
                                        without.Height());
      if (!fault.empty() && std::ranges::find(faults, fault) == faults.end()) {
        faults.push_back(std::move(fault));
      }
    }
  }
  return faults;
}

}  // namespace lh
