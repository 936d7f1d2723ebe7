#include "server/connection_slots.h"

namespace lh {

ConnectionSlots::Choice ConnectionSlots::ChooseFor(const std::string& address) const {
  const auto found = m_addresses.find(address);
  if (found != m_addresses.end() && found->second.held >= m_per_address) {
    const std::optional<Id> oldest = Oldest(found->second);
    return {.admits = oldest.has_value(), .to_close = oldest};
  }
  if (m_connections.size() < m_slots) {
    return {.admits = true};
  }
  const std::optional<Id> oldest = OldestOfTheGreediest();
  return {.admits = oldest.has_value(), .to_close = oldest};
}

void ConnectionSlots::Add(Id id, const std::string& address) {
  m_connections.emplace(id, Connection{.address = address});
  ++m_addresses[address].held;
}

void ConnectionSlots::Remove(Id id) {
  const auto found = m_connections.find(id);
  if (found == m_connections.end()) {
    return;
  }
  SetClosable(id, std::nullopt);
  const auto address = m_addresses.find(found->second.address);
  if (--address->second.held == 0) {
    m_addresses.erase(address);
  }
  m_connections.erase(found);
}

void ConnectionSlots::SetClosable(Id id, std::optional<Clock::time_point> since) {
  Connection& connection = m_connections.at(id);
  Address& address = m_addresses.at(connection.address);
  if (connection.closable_since) {
    address.closable.erase({*connection.closable_since, id});
  }
  connection.closable_since = since;
  if (since) {
    address.closable.emplace(*since, id);
  }
}

std::optional<ConnectionSlots::Id> ConnectionSlots::OldestOfTheGreediest() const {
  const Address* greediest = nullptr;
  for (const auto& [name, address] : m_addresses) {
    if (!address.closable.empty() && (!greediest || address.held > greediest->held)) {
      greediest = &address;
    }
  }
  return greediest ? Oldest(*greediest) : std::nullopt;
}

std::optional<ConnectionSlots::Id> ConnectionSlots::Oldest(const Address& address) {
  if (address.closable.empty()) {
    return std::nullopt;
  }
  return address.closable.begin()->second;
}

}  // namespace lh
