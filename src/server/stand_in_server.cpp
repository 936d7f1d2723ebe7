/*
 * Turns a request's URL into a path and a query and asks the services in a fixed order, where the
 * first to answer wins. `Handle` gives the answer at once, while `HandleLater` lets the cloud
 * service answer after the call has returned. The cloud service also keeps the journal: lines for
 * the other services' answers, and for requests that nobody answers, are written from here. The
 * remaining methods tell the listener, from the request alone, how large a body may be, who sent
 * it and whether it writes.
 */
#include "server/stand_in_server.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "platform/assets/package.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "server/body_limits.h"
#include "server/cloud_limits.h"
#include "server/cloud_routes.h"
#include "server/content_service.h"
#include "server/probe_service.h"

namespace lh {
namespace {

/// None when an escape is malformed, unless it is kept as it came.
std::optional<std::string> PercentDecode(std::string_view text, bool keeps_malformed) {
  constexpr size_t kDigits = 2;
  constexpr int kHex = 16;
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // For a "%" at the very end this is an empty view, not an error, since `i + 1` is then the
    // text's size.
    const std::string_view digits = text.substr(i + 1, kDigits);
    unsigned char byte = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, kHex).ptr;
    // The parse stops at the first character that is not a hex digit, so "%4g" yields one digit
    // and is malformed. When kept, only the "%" is added here and the loop goes on with "4g".
    if (static_cast<size_t>(end - digits.data()) != kDigits && keeps_malformed) {
      decoded += text[i];
      continue;
    }
    if (static_cast<size_t>(end - digits.data()) != kDigits) {
      return std::nullopt;
    }
    decoded += static_cast<char>(byte);
    // Past the two digits; the loop's own step passes the "%". So "%41" becomes one "A".
    i += kDigits;
  }
  return decoded;
}

/// None for a path that is malformed, unless its malformed escapes are kept as they came.
std::optional<std::vector<std::string>> SplitPath(std::string_view path, bool keeps_malformed) {
  if (!path.starts_with('/')) {
    return std::nullopt;
  }
  std::vector<std::string> segments;
  // A lone "/" left over ends the loop, so a slash at the end adds no segment but a doubled one
  // adds an empty one: "/a//b/" gives "a", "" and "b".
  while (path.size() > 1) {
    path.remove_prefix(1);
    const std::string_view encoded = path.substr(0, path.find('/'));
    path.remove_prefix(encoded.size());
    // Decoded only after the split, so "/a%2Fb" is the one segment "a/b".
    std::optional<std::string> segment = PercentDecode(encoded, keeps_malformed);
    if (!segment) {
      return std::nullopt;
    }
    segments.push_back(std::move(*segment));
  }
  return segments;
}

/// None for a path that is malformed, unless its malformed escapes are kept as they came, for the journal.
std::optional<ServiceRequest> ParseRequest(const HttpRequest& request, bool keeps_malformed = false) {
  const size_t query_mark = request.url.find('?');
  std::optional<std::vector<std::string>> path =
      SplitPath(std::string_view(request.url).substr(0, query_mark), keeps_malformed);
  if (!path) {
    return std::nullopt;
  }
  const std::string query = query_mark == std::string::npos ? "" : request.url.substr(query_mark + 1);
  // This holds a reference to `request`, not a copy, so the request must outlive it.
  return ServiceRequest{request, std::move(*path), query};
}

HttpResponse NotFound() {
  return TextResponse("Not found\n", http_status::kNotFound);
}

/// With a body read in pieces read whole: this door hands its answers over at once.
HttpResponse Whole(HttpResponse response) {
  if (response.pieces) {
    response.body = response.pieces->Read(0, response.pieces->Size());
    response.pieces.reset();
  }
  return response;
}

std::optional<CloudFiles> g_in_process_cloud_files;

constexpr std::string_view kPasswordKey = "cloud.password";
// `RandomDigits` and `IsPassword` must agree on this length, or a password just written would be
// replaced at the next start.
constexpr size_t kPasswordDigits = 8;
constexpr uint32_t kDigitCount = 10;

std::string RandomDigits(size_t count) {
  // Below 0 only: a library that was started before returns 1, which is no failure.
  if (sodium_init() < 0) {
    throw std::runtime_error("the cryptography library cannot start");
  }
  std::string digits;
  for (size_t i = 0; i < count; ++i) {
    // Each digit is equally likely, which a remainder of a random number would not quite give.
    digits += static_cast<char>('0' + randombytes_uniform(kDigitCount));
  }
  return digits;
}

// Exactly eight digits: a line break after them makes nine characters and fails. The `unsigned
// char` matters, as `isdigit` is undefined for negative values.
bool IsPassword(const std::string& text) {
  return text.size() == kPasswordDigits && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void StandInServer::SupplyAccountPassword(const CloudFiles& cloud_files) {
  // A password that is already set wins, and the file is then neither read nor written.
  if (!Settings::Get(kPasswordKey).empty()) {
    return;
  }
  std::filesystem::path file = cloud_files.database;
  // `+=` appends to the name without a separator, so "cloud.db" gives "cloud.db.password" beside
  // it.
  file += ".password";
  std::string password = ReadFile(file).value_or(std::string());
  if (!IsPassword(password)) {
    password = RandomDigits(kPasswordDigits);
    WriteFileAtomically(file, password, FileAccess::OwnerOnly);
  }
  Settings::Set(kPasswordKey, password);
}

void StandInServer::ServeInProcess() {
  const CloudFiles cloud_files = g_in_process_cloud_files.value_or(CloudFiles::InDataFolder());
  SupplyAccountPassword(cloud_files);
  auto server = std::make_shared<StandInServer>(Package::Folder(), cloud_files);
  // The handler shares ownership, so the server lives as long as a copy of the handler does.
  Http::UseInProcessServer([server](const HttpRequest& request) { return server->Handle(request); });
}

void StandInServer::KeepInProcessCloudIn(const CloudFiles& cloud_files) {
  g_in_process_cloud_files = cloud_files;
}

StandInServer::StandInServer(const std::filesystem::path& content_folder, const CloudFiles& cloud_files)
    : m_object_bytes(CloudLimits::FromSettings().ObjectBytes()), m_app_id(CloudAppId()) {
  m_services.push_back(std::make_unique<ProbeService>());
  auto cloud = std::make_unique<CloudService>(cloud_files, TeamContent::FromPackage(content_folder));
  // `m_services` owns the service; this plain pointer is taken before the move and serves the
  // journal and `AnswerLater`.
  m_cloud = cloud.get();
  m_services.push_back(std::move(cloud));
  m_services.push_back(std::make_unique<ContentService>(content_folder));
}

HttpResponse StandInServer::Handle(const HttpRequest& request) {
  const std::optional<ServiceRequest> parsed = ParseRequest(request);
  if (parsed) {
    return Whole(Answer(*parsed));
  }
  // The second parse keeps malformed escapes, so it fails only for a path that does not start with
  // "/". Such a request is journaled without a parsed path.
  if (const std::optional<ServiceRequest> journaled = ParseRequest(request, true)) {
    m_cloud->Journal(*journaled, http_status::kNotFound);
  } else {
    m_cloud->JournalRefusal(&request, nullptr, http_status::kNotFound);
  }
  return NotFound();
}

void StandInServer::HandleLater(const HttpRequest& request, const HttpReply& reply) {
  // The answer may come after the caller's request is gone, so the copy is what gets parsed.
  auto held = std::make_shared<const HttpRequest>(request);
  std::optional<ServiceRequest> parsed = ParseRequest(*held);
  if (!parsed) {
    // `Handle` parses again, fails the same way, and so journals the request and answers 404.
    reply(Handle(request));
    return;
  }
  // Requests for the other services are answered before this call returns.
  if (!CloudService::IsFor(*parsed)) {
    reply(Answer(*parsed));
    return;
  }
  // The parsed request refers to the copy, which lives as long as it does.
  const std::shared_ptr<const ServiceRequest> owned(new ServiceRequest(std::move(*parsed)),
                                                    [held](const ServiceRequest* gone) { delete gone; });
  m_cloud->AnswerLater(owned, reply);
}

HttpResponse StandInServer::Answer(const ServiceRequest& request) {
  for (const std::unique_ptr<Service>& service : m_services) {
    // The cloud service is left to write its own line; one from here as well would count the
    // request twice.
    const bool journals_itself = service.get() == m_cloud;
    std::optional<HttpResponse> response;
    try {
      response = service->Answer(request);
    } catch (...) {
      // The caller logs the fault and answers 500.
      if (!journals_itself) {
        m_cloud->Journal(request, http_status::kInternalError);
      }
      throw;
    }
    if (response && !journals_itself) {
      m_cloud->Journal(request, response->status);
    }
    if (response) {
      return std::move(*response);
    }
  }
  m_cloud->Journal(request, http_status::kNotFound);
  return NotFound();
}

void StandInServer::JournalRefusal(const std::optional<HttpRequest>& head, int status) const {
  // Without a readable head both pointers passed on are null; with a head whose path does not
  // start with "/", only the path is.
  const std::optional<ServiceRequest> parsed = head ? ParseRequest(*head, true) : std::nullopt;
  m_cloud->JournalRefusal(head ? &*head : nullptr, parsed ? &parsed->path : nullptr, status);
}

void StandInServer::JournalHangUp(const std::optional<HttpRequest>& head, bool was_in_body) const {
  const std::optional<ServiceRequest> parsed = head ? ParseRequest(*head, true) : std::nullopt;
  m_cloud->JournalHangUp(head ? &*head : nullptr, parsed ? &parsed->path : nullptr, was_in_body);
}

size_t StandInServer::BodyLimit(const HttpRequest& head) const {
  const std::optional<ServiceRequest> parsed = ParseRequest(head);
  // A malformed path gets the small limit, as it is answered 404 whatever its body holds.
  return parsed ? BodyLimitOf(parsed->path, head.method, m_object_bytes, SIZE_MAX) : kSmallBodyBytes;
}

std::string StandInServer::SenderOf(const HttpRequest& request) {
  // Either scheme's token; an account's own file token counts apart from it, which is no harm.
  const std::string token = request.headers.Has("torvinex-token") ? request.headers.Get("torvinex-token")
                                                                  : request.headers.Get("Authorization");
  // The hash gives the same token the same name without passing the token itself on.
  return token.empty() ? "" : ContentHash(token);
}

bool StandInServer::IsWrite(const HttpRequest& request) const {
  const std::optional<ServiceRequest> parsed = ParseRequest(request);
  // With a malformed path no route can be looked up, so the method decides: whatever is not a GET
  // counts as a write.
  return parsed ? !IsReadRoute(request.method, parsed->path, m_app_id) : request.method != HttpMethod::Get;
}

}  // namespace lh
