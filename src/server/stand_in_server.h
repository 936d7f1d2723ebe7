#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/cloud_service.h"
#include "server/service.h"

namespace lh {

/// Everything the game expects on the other side of the network, as one request handler with two doors: the game calls
/// it in-process by default, and `lumenhall-server` offers it over HTTP. Each concern is a `Service`; a new one joins
/// in the constructor.
class StandInServer {
 public:
  /// Has this process's requests for the game's server answered in-process, from the package folder.
  static void ServeInProcess();
  /// Where the backend that `ServeInProcess` starts from now on keeps its files, in place of the data folder, so that
  /// games on several data folders may share one backend.
  static void KeepInProcessCloudIn(const CloudFiles& cloud_files);
  /// Unless `cloud.password` is set, sets it to the password kept beside that backend's database, which is 8 random
  /// digits made at first use: the game's own backend needs no configured secret, and every game on it shares one.
  static void SupplyAccountPassword(const CloudFiles& cloud_files);

  /// The cloud backend keeps its files in the data folder unless told otherwise.
  explicit StandInServer(const std::filesystem::path& content_folder,
                         const CloudFiles& cloud_files = CloudFiles::InDataFolder());

  /// The first service's answer, whole; 404 if none has one, or the path is malformed. The cloud backend's journal
  /// has a line for each, whichever service answered.
  HttpResponse Handle(const HttpRequest& request);
  /// The same answer, given through `reply`: the backend's may come later, from another thread, so that a request
  /// that waits for a password check holds none of the caller's threads meanwhile. A large file's or picture's body
  /// comes in pieces, to be read as it is sent.
  void HandleLater(const HttpRequest& request, const HttpReply& reply);
  /// Journals an answer that the HTTP door gave on its own, before `Handle` could see the request; `head` is what it
  /// read of the request.
  void JournalRefusal(const std::optional<HttpRequest>& head, int status) const;
  /// Journals a request that its client hung up on before the HTTP door had it whole.
  void JournalHangUp(const std::optional<HttpRequest>& head, bool was_in_body) const;
  /// The most bytes that the body of a request with this head may hold, by what it is for (see `BodyLimitOf`), for the
  /// HTTP door, which refuses a longer one before reading it.
  size_t BodyLimit(const HttpRequest& head) const;
  /// Whether a request may change something, by its route (see `IsReadRoute`), for the HTTP door, which takes writes
  /// by address in turns and counts the bytes that they carry.
  bool IsWrite(const HttpRequest& request) const;
  /// Who sends a request, by the credentials that it carries, hashed: empty for none. For the HTTP door, which counts
  /// the bytes of each sender's writes as well as of each address's.
  static std::string SenderOf(const HttpRequest& request);

 private:
  HttpResponse Answer(const ServiceRequest& request);

  std::vector<std::unique_ptr<Service>> m_services;
  CloudService* m_cloud = nullptr;
  size_t m_object_bytes = 0;
  std::string m_app_id;
};

}  // namespace lh
