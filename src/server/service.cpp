/*
 * Builds answers whose Content-Type is fixed by the kind of body, all through one helper that
 * takes the body over by move; `BytesResponse` leaves no status to choose and always gives `kOk`.
 */
#include "server/service.h"

namespace lh {
namespace {

HttpResponse Response(int status, std::string_view content_type, std::string body) {
  HttpResponse response{.status = status, .body = std::move(body)};
  response.headers.Set("Content-Type", content_type);
  return response;
}

}  // namespace

HttpResponse TextResponse(std::string text, int status) {
  return Response(status, "text/plain; charset=utf-8", std::move(text));
}

HttpResponse JsonResponse(std::string json, int status) {
  return Response(status, "application/json", std::move(json));
}

HttpResponse BytesResponse(std::string bytes) {
  return Response(http_status::kOk, "application/octet-stream", std::move(bytes));
}

}  // namespace lh
