/*
 * Keeps header fields in a list for their order, with a map from folded name to place in that
 * list, and turns a handler's exception into an answer.
 */
#include "platform/net/http_message.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/log.h"

namespace lh {
namespace {

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  // Field names are ASCII: folded without the locale, which a listener's loop would ask for each letter.
  std::ranges::transform(folded, folded.begin(),
                         [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; });
  return folded;
}

}  // namespace

std::string_view HttpMethodName(HttpMethod method) {
  constexpr std::array kNames = {"GET", "POST", "PUT", "DELETE"};
  return kNames.at(static_cast<size_t>(method));
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
  // The place is the index that a new field is about to take, and stays right because fields are
  // never removed. `Set("Host", "a")` and then `Set("host", "b")` leave one field, "Host" with
  // "b".
  const auto [place, is_new] = m_places.try_emplace(FoldedName(name), m_fields.size());
  if (is_new) {
    m_fields.emplace_back(name, value);
  } else {
    m_fields[place->second].second = value;
  }
}

// The pointer leads into `m_fields`, so it holds only until `Set` adds a field.
const HttpHeaders::Field* HttpHeaders::Find(std::string_view name) const {
  const auto place = m_places.find(FoldedName(name));
  return place == m_places.end() ? nullptr : &m_fields[place->second];
}

bool HttpHeaders::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

std::string HttpHeaders::Get(std::string_view name) const {
  const Field* field = Find(name);
  return field ? field->second : "";
}

HttpResponse CallHandler(const HttpHandler& handler, const HttpRequest& request) {
  // This status stands if the handler throws, or is empty, as calling an empty `std::function`
  // throws too.
  HttpResponse response{.status = http_status::kInternalError};
  Guarded("a request handler", [&] { response = handler(request); });
  return response;
}

}  // namespace lh
