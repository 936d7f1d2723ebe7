#include "bake/room_views.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "bake/data_record.h"
#include "platform/assets/template.h"
#include "platform/core/text.h"
#include "platform/scene/layer_names.h"

namespace lh::bake {
namespace {

constexpr std::string_view kCatalogue = "RoomSetting";
constexpr std::string_view kRoomBundle = "room/room";
constexpr std::string_view kTemplateExtension = ".template";
constexpr std::string_view kTapLayer = "Map";
constexpr std::string_view kPlayer = "ClipPlayer";
constexpr std::string_view kTapMark = "ChapterEvent";
/// The engine's shapes that a tap on the room is tested against.
constexpr std::string_view kColliders[] = {"BoxCollider", "PolygonCollider"};

// What the check reads of the catalogue.

struct View {
  std::string resName;

  LH_JSON_FIELDS(resName);
};

struct Style {
  int id = 0;
  View view;

  LH_JSON_FIELDS(id, view);
};

struct Piece {
  int id = 0;
  bool baseObj = false;
  View baseView;
  std::vector<Style> iconDatas;

  LH_JSON_FIELDS(id, baseObj, baseView, iconDatas);
};

struct Room {
  int id = 0;
  std::vector<Piece> furnitures;

  LH_JSON_FIELDS(id, furnitures);
};

struct Catalogue {
  std::vector<Room> rooms;

  LH_JSON_FIELDS(rooms);
};

/// A view that the catalogue names, and who names it first.
struct Wanted {
  std::string name;
  std::string user;
};

/// A room's art is written apart from the catalogue, and its bundle is missing until the first of it comes. Until
/// then the room is left out: nothing of it could be shown.
bool HasArt(const std::vector<Unit>& units, const Room& room) {
  const std::string bundle = fmt::format("{}{}", kRoomBundle, room.id);
  return std::ranges::any_of(units, [&bundle](const Unit& unit) { return unit.IsIn(bundle); });
}

std::vector<Wanted> ViewsOf(const Catalogue& catalogue, const std::vector<Unit>& units) {
  std::vector<Wanted> views;
  for (const Room& room : catalogue.rooms) {
    if (!HasArt(units, room)) {
      continue;
    }
    for (const Piece& piece : room.furnitures) {
      const std::string user = fmt::format("piece {} of room {}", piece.id, room.id);
      if (piece.baseObj) {
        views.push_back({piece.baseView.resName, "what stands before " + user + " is built"});
      }
      for (const Style& style : piece.iconDatas) {
        views.push_back({style.view.resName, fmt::format("style {} of {}", style.id, user)});
      }
    }
  }
  return views;
}

struct Layout {
  std::string_view bytes;
  Location where;
};

/// The baked layouts by name, ignoring case as the game does.
std::map<std::string, Layout> LayoutsByName(const std::vector<Unit>& units) {
  std::map<std::string, Layout> layouts;
  for (const Unit& unit : units) {
    for (const Mention& definition : unit.output.definitions) {
      if (definition.kind != NameKind::Layout) {
        continue;
      }
      const std::string file = definition.name + std::string(kTemplateExtension);
      for (const Output::Entry& entry : unit.output.entries) {
        if (entry.path == file || entry.path.ends_with("/" + file)) {
          layouts.emplace(ToLower(definition.name), Layout{entry.bytes, definition.where});
        }
      }
    }
  }
  return layouts;
}

bool Has(const TemplateNode& node, std::string_view type) {
  return std::ranges::any_of(node.components,
                             [type](const TemplateComponent& component) { return component.type == type; });
}

bool HasCollider(const TemplateNode& node) {
  return std::ranges::any_of(kColliders, [&node](std::string_view type) { return Has(node, type); });
}

/// What a tap on the room finds in a view: a node with a collider on the tap layer, and whether it names its piece.
struct Targets {
  int marked = 0;
  std::vector<std::string> unmarked;
};

void CollectTargets(const TemplateNode& node, const std::string& path, int tapLayer, Targets& targets) {
  if (node.layer == tapLayer && HasCollider(node)) {
    if (Has(node, kTapMark)) {
      ++targets.marked;
    } else {
      targets.unmarked.push_back(path);
    }
  }
  for (const TemplateNode& child : node.children) {
    CollectTargets(child, path + "/" + child.name, tapLayer, targets);
  }
}

void CheckView(const TemplateNode& root, const Layout& layout, const Wanted& view, Errors& errors) {
  const int tapLayer = LayerNames::IndexOf(kTapLayer);
  const std::string what = fmt::format("\"{}\", {},", view.name, view.user);
  if (!Has(root, kPlayer)) {
    errors.emplace_back(layout.where,
                        fmt::format("{} has no {} on its root, so a build of it would never end", what, kPlayer));
  }
  Targets targets;
  CollectTargets(root, root.name, tapLayer, targets);
  if (targets.marked == 0) {
    errors.emplace_back(layout.where, fmt::format("{} has no {} beside a collider on layer {} (\"{}\"): a tap would "
                                                  "miss it",
                                                  what, kTapMark, tapLayer, kTapLayer));
  }
  for (const std::string& path : targets.unmarked) {
    errors.emplace_back(layout.where, fmt::format("{} has a collider on layer {} without a {} at {}: a tap there "
                                                  "would find no piece",
                                                  what, tapLayer, kTapMark, path));
  }
}

}  // namespace

void CheckRoomViews(const std::vector<Unit>& units, Errors& errors) {
  const std::optional<DataRecord<Catalogue>> catalogue = ReadData<Catalogue>(units, kCatalogue, errors);
  if (!catalogue) {
    return;
  }
  const std::map<std::string, Layout> layouts = LayoutsByName(units);
  std::set<std::string> checked;
  for (const Wanted& view : ViewsOf(catalogue->record, units)) {
    const auto layout = layouts.find(ToLower(view.name));
    if (layout == layouts.end()) {
      // The line on which the catalogue first gives that name.
      errors.emplace_back(catalogue->At({view.name}),
                          fmt::format("{} shows \"{}\", which no layout defines", view.user, view.name));
    } else if (checked.insert(layout->first).second) {
      CheckView(Template::Decode(layout->second.bytes)->Root(), layout->second, view, errors);
    }
  }
}

}  // namespace lh::bake
