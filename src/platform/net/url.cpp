/*
 * Splits an address with curl's URL parser and keeps the lower-case host and the request target,
 * for http and https alone.
 */
#include "platform/net/url.h"

#include <curl/curl.h>

#include <memory>

#include "platform/core/text.h"

namespace lh {
namespace {

// A part that the address lacks leaves `text` null and comes back as an empty string.
std::string PartOf(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  curl_url_get(url, part, &text, 0);
  std::string copy = text ? text : "";
  curl_free(text);
  return copy;
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  // `c_str()` would end at an embedded NUL, so curl would judge just the text before it.
  if (text.find('\0') != std::string::npos || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  const std::string scheme = PartOf(url.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") {
    return std::nullopt;
  }
  const std::string query = PartOf(url.get(), CURLUPART_QUERY);
  return Url{ToLower(PartOf(url.get(), CURLUPART_HOST)),
             PartOf(url.get(), CURLUPART_PATH) + (query.empty() ? "" : "?" + query)};
}

}  // namespace lh
