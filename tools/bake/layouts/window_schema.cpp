/*
 * Gathers the animations of one window and writes them as a schema row. The root's own are taken
 * at construction, children follow through AddChild, and Finish writes it all out. kMoments and
 * m_moments run in parallel, so an index means the same moment in both. The caller must claim each
 * node's id before adding the next child, because the number of claimed ids makes new ones unique.
 */
#include "bake/layouts/window_schema.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/animations/animation_tables.h"
#include "platform/core/json.h"

namespace lh::bake {
namespace {

struct MomentFacts {
  std::string_view attribute;
  std::string_view member;
  bool isAwaited;
};

constexpr std::array<MomentFacts, 3> kMoments = {
    {{"show", "Show", true}, {"hide", "Hide", true}, {"idle", "Idle", false}}};

// The attribute comes off the element even when it is empty, and an empty one counts as no
// animation.
std::optional<Attribute> TakeAnimation(LayoutElement& element, const MomentFacts& moment) {
  const std::optional<Attribute> animation = element.Take(moment.attribute);
  return animation && !animation->value.empty() ? animation : std::nullopt;
}

void NoteUse(const Attribute& animation, const MomentFacts& moment, Output& output) {
  output.Use(NameKind::Animation, animation.value, animation.where);
  // Awaited animations also get a row under their own name, besides the use that has the name
  // checked.
  if (moment.isAwaited) {
    output.rows.push_back({std::string(kAwaitedAnimations), animation.value, "", animation.where});
  }
}

}  // namespace

bool WindowSchema::IsAnimated(const LayoutElement& element) {
  return std::ranges::any_of(kMoments, [&](const MomentFacts& moment) { return element.Find(moment.attribute); });
}

WindowSchema::WindowSchema(std::string name, LayoutElement& root) : m_name(std::move(name)), m_where(root.where) {
  if (const Attribute* id = root.Find("id")) {
    throw SourceError(id->where, "a window finds its schema by its name, and takes no other id");
  }
  // The root carries its name as id, so a child that uses the window's name as its id is refused
  // as a duplicate.
  root.Set({"id", m_name, root.where});
  for (size_t i = 0; i < kMoments.size(); ++i) {
    m_moments[i].own = TakeAnimation(root, kMoments[i]);
  }
}

void WindowSchema::AddChild(const std::string& name, LayoutElement& child) {
  if (!child.Find("id")) {
    // In a window "shop" whose own id is the only one claimed, a child "title" becomes "title#1".
    child.Set({"id", fmt::format("{}#{}", name, m_ids.size()), child.where});
  }
  // Hides and idles leave the child out of its pose, which the next show would otherwise take for its own.
  if ((child.Find("hide") || child.Find("idle")) && !child.Find("fixOriginal")) {
    child.Set({"fixOriginal", "true", child.where});
  }
  for (size_t i = 0; i < kMoments.size(); ++i) {
    if (const std::optional<Attribute> animation = TakeAnimation(child, kMoments[i])) {
      // The window's own animations are known since construction, so this can be decided at once.
      // An idle is not awaited and needs no counterpart.
      if (kMoments[i].isAwaited && !m_moments[i].own) {
        throw SourceError(animation->where, fmt::format("the window would wait for ever: it needs a \"{}\" of its own "
                                                        "when a child has one",
                                                        animation->name));
      }
      // The id exists by now, given or made above.
      m_moments[i].children.push_back({child.Find("id")->value, *animation});
    }
  }
}

void WindowSchema::ClaimId(const Attribute& id) {
  // Empty ids are not recorded and may repeat.
  if (!id.value.empty() && !m_ids.insert(id.value).second) {
    throw SourceError(id.where, fmt::format("the id \"{}\" is used twice in this window", id.value));
  }
}

void WindowSchema::Finish(Output& output) const {
  JsonObject record = {{"objectId", m_name}, {"window", m_name}};
  for (size_t i = 0; i < kMoments.size(); ++i) {
    const Moment& moment = m_moments[i];
    // A moment without an animation of the window's own is written as an empty string, so the row
    // has all its members. Children go into a list beside it: "Show" has "ShowSubs", with an entry
    // such as objectId "title#1" and its animation.
    record[kMoments[i].member] = moment.own ? moment.own->value : "";
    if (moment.own) {
      NoteUse(*moment.own, kMoments[i], output);
    }
    JsonArray cues;
    for (const Cue& cue : moment.children) {
      cues.push_back(JsonObject{{"objectId", cue.objectId}, {"agile", cue.animation.value}});
      NoteUse(cue.animation, kMoments[i], output);
    }
    record[fmt::format("{}Subs", kMoments[i].member)] = std::move(cues);
  }
  output.rows.push_back({std::string(kWindowSchemaTable), m_name, WriteJson(record), m_where});
}

}  // namespace lh::bake
