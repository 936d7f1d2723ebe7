/*
 * Keeps two views of the same connections that must change together: one by id, and one by
 * address, with a count and time-ordered sets of the connections that may be closed. `Set` moves a
 * connection between those sets, and `Remove` goes through it as well. `ChooseFor` changes
 * nothing, so the caller has to carry out the choice with `Remove` and `Add`.
 */
#include "server/connection_slots.h"

#include <algorithm>

namespace lh {

ConnectionSlots::Choice ConnectionSlots::ChooseFor(const std::string& address, bool may_close_others) const {
  const auto found = m_addresses.find(address);
  if (found != m_addresses.end() && found->second.held >= m_per_address) {
    const Ages& idle = found->second.idle;
    // The first entry has been idle longest, so if it is too young the rest are too. One idle
    // since 1000 ms makes room from 1250 ms on.
    const bool has_made_room = !idle.empty() && idle.begin()->first + kIdleBeforeItMakesRoom <= Clock::now();
    const std::optional<Id> oldest = has_made_room ? Oldest(idle) : std::nullopt;
    return {.admits = oldest.has_value(), .to_close = oldest};
  }
  if (m_connections.size() < m_slots) {
    return {.admits = true};
  }
  if (!may_close_others) {
    return {};
  }
  const std::optional<Id> oldest = OldestOfTheGreediest();
  return {.admits = oldest.has_value(), .to_close = oldest};
}

void ConnectionSlots::Add(Id id, const std::string& address) {
  const Clock::time_point now = Clock::now();
  m_connections.emplace(id, Connection{.address = address, .state = State::Idle, .since = now});
  Address& held = m_addresses[address];
  ++held.held;
  held.idle.emplace(now, id);
}

void ConnectionSlots::Remove(Id id) {
  const auto found = m_connections.find(id);
  if (found == m_connections.end()) {
    return;
  }
  // Busy has no set, so this takes the connection's entry out of its address's sets while the
  // address still exists.
  Set(id, State::Busy);
  ++m_room_version;
  const auto address = m_addresses.find(found->second.address);
  if (--address->second.held == 0) {
    m_addresses.erase(address);
  }
  m_connections.erase(found);
}

void ConnectionSlots::Set(Id id, State state) {
  Connection& connection = m_connections.at(id);
  Address& address = m_addresses.at(connection.address);
  if (Ages* ages = AgesOf(address, connection.state)) {
    // The entry is found by its old time, so it must go before `since` changes, or it would stay
    // behind under an id that may later be gone.
    ages->erase({connection.since, id});
  }
  if (state == State::Idle && connection.state != State::Idle) {
    connection.since = Clock::now();
    ++m_room_version;
  }
  connection.state = state;
  if (Ages* ages = AgesOf(address, state)) {
    ages->emplace(connection.since, id);
  }
}

std::optional<ConnectionSlots::Id> ConnectionSlots::OldestOfTheGreediest() const {
  const Address* greediest = nullptr;
  for (const auto& [name, address] : m_addresses) {
    const bool has_closable = !address.idle.empty() || !address.arriving.empty();
    // An address with 9 connections, all busy, is passed over for one with 3 of which one is idle.
    // A tie goes to the first in the map's order.
    if (has_closable && (!greediest || address.held > greediest->held)) {
      greediest = &address;
    }
  }
  return greediest ? Oldest(*greediest) : std::nullopt;
}

std::optional<ConnectionSlots::Id> ConnectionSlots::Oldest(const Ages& ages) {
  return ages.empty() ? std::nullopt : std::optional(ages.begin()->second);
}

std::optional<ConnectionSlots::Id> ConnectionSlots::Oldest(const Address& address) {
  if (address.idle.empty() || address.arriving.empty()) {
    return address.idle.empty() ? Oldest(address.arriving) : Oldest(address.idle);
  }
  // Pairs compare by time and then by id, so at equal times the lower id is taken.
  return std::min(*address.idle.begin(), *address.arriving.begin()).second;
}

ConnectionSlots::Ages* ConnectionSlots::AgesOf(Address& address, State state) {
  switch (state) {
    case State::Idle:
      return &address.idle;
    case State::Arriving:
      return &address.arriving;
    case State::Busy:
      return nullptr;
  }
  return nullptr;
}

}  // namespace lh
