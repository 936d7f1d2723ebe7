#include "platform/net/http_message.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/log.h"

namespace lh {
namespace {

template <class Fields>
auto FindField(Fields& fields, std::string_view name) {
  const auto fold = [](unsigned char letter) { return std::tolower(letter); };
  return std::ranges::find_if(
      fields, [&](const HttpHeaders::Field& field) { return std::ranges::equal(field.first, name, {}, fold, fold); });
}

}  // namespace

std::string_view HttpMethodName(HttpMethod method) {
  constexpr std::array kNames = {"GET", "POST", "PUT", "DELETE"};
  return kNames.at(static_cast<size_t>(method));
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
  const auto field = FindField(m_fields, name);
  if (field == m_fields.end()) {
    m_fields.emplace_back(name, value);
  } else {
    field->second = value;
  }
}

bool HttpHeaders::Has(std::string_view name) const {
  return FindField(m_fields, name) != m_fields.end();
}

std::string HttpHeaders::Get(std::string_view name) const {
  const auto field = FindField(m_fields, name);
  return field == m_fields.end() ? "" : field->second;
}

HttpResponse CallHandler(const HttpHandler& handler, const HttpRequest& request) {
  HttpResponse response{.status = http_status::kInternalError};
  Guarded("a request handler", [&] { response = handler(request); });
  return response;
}

}  // namespace lh
