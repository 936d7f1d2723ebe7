/*
 * Keeps the table that turns handles into live objects. Constructing a `Tracked` takes a slot, and
 * retiring it raises the slot's generation, so older handles stop matching. A `CloneScope`
 * reserves slots for the copies ahead of time, which lets references be redirected before their
 * targets are copied.
 */
#include "platform/core/ref.h"

#include <unordered_map>

#include "platform/core/type_name.h"

namespace lh {
namespace {

using detail::Handle;
using detail::Slot;

struct Table {
  // Slot 0 is never handed out, so the default handle resolves to nothing without a test.
  std::vector<Slot> slots = {Slot{}};
  std::vector<uint32_t> free_slots;
  std::unordered_map<uint32_t, Handle> clone_by_slot;
};

Slot g_null_slot;

// Never freed: tracked objects with static storage may be destroyed in any order.
Table& TheTable() {
  static Table& table = *new Table;
  return table;
}

Handle Reserve() {
  Table& table = TheTable();
  if (table.free_slots.empty()) {
    table.free_slots.push_back(static_cast<uint32_t>(table.slots.size()));
    table.slots.push_back({.generation = 1});
    // Growing the vector may move its storage, so the pointer that `Resolve` reads must be
    // refreshed.
    detail::g_slots = table.slots.data();
  }
  const uint32_t slot = table.free_slots.back();
  table.free_slots.pop_back();
  return {slot, table.slots[slot].generation};
}

}  // namespace

namespace detail {

Slot* g_slots = &g_null_slot;
bool g_cloning = false;

Handle HandleOfClone(Handle original) {
  const auto& clones = TheTable().clone_by_slot;
  const auto found = clones.find(original.slot);
  // The map is keyed by slot alone; `Resolve` keeps a stale handle from being led to the clone of
  // the slot's later occupant.
  return found != clones.end() && Resolve(original) ? found->second : original;
}

void ThrowEmptyRef(const std::type_info& type) {
  throw NullError("Use of a missing or destroyed " + TypeName(type));
}

}  // namespace detail

Tracked::Tracked() : m_handle(Reserve()) {
  detail::g_slots[m_handle.slot].object = this;
}

Tracked::Tracked(const Tracked& original) {
  const Handle reserved = detail::HandleOfClone(original.m_handle);
  // An unchanged handle means that the original is not in a clone group, so the copy needs a slot
  // of its own.
  m_handle = reserved == original.m_handle ? Reserve() : reserved;
  detail::g_slots[m_handle.slot].object = this;
}

Tracked::~Tracked() {
  Retire();
}

void Tracked::Retire() {
  if (m_handle.slot == 0) {
    return;
  }
  // A handle with generation 1 fails once the slot holds 2, even after the slot is reused.
  detail::g_slots[m_handle.slot] = {.generation = m_handle.generation + 1};
  TheTable().free_slots.push_back(m_handle.slot);
  // Makes a second call, such as the one from the destructor, do nothing.
  m_handle = {};
}

// A null owner still counts as owned, so this bond never holds, unlike a default one.
Bond::Bond(const Tracked* owner) : m_owned(true) {
  if (owner) {
    m_owner = owner->m_handle;
    m_epoch = owner->m_callback_epoch;
  }
}

bool Bond::Holds() const {
  if (!m_owned) {
    return true;
  }
  const Tracked* owner = detail::Resolve(m_owner);
  return owner && owner->m_callback_epoch == m_epoch;
}

CloneScope::CloneScope(const std::vector<const Tracked*>& originals) {
  for (const Tracked* original : originals) {
    TheTable().clone_by_slot[original->m_handle.slot] = Reserve();
  }
  detail::g_cloning = true;
}

CloneScope::~CloneScope() {
  detail::g_cloning = false;
  TheTable().clone_by_slot.clear();
}

}  // namespace lh
