#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace lh {

/// A client that writes its bytes as they are given, at its own pace, to a listener on this machine.
class RawClient {
 public:
  static constexpr const char* kLoopback = "127.0.0.1";

  /// To the port of a URL such as "http://127.0.0.1:8470", from an address of this machine: any of 127.0.0.0/8.
  explicit RawClient(const std::string& url, const std::string& from = kLoopback);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  /// False once the server has answered or hung up, when the rest is left unsent.
  bool Send(std::string_view bytes);
  /// Everything the server sends until it hangs up, or until `patience` passes.
  std::string ReadAll(std::chrono::milliseconds patience = std::chrono::seconds(5));
  /// One answer with a "Content-Length", on a connection that the server may keep for the next; what came by then when
  /// the server hangs up or `patience` passes first.
  std::string ReadAnswer(std::chrono::milliseconds patience = std::chrono::seconds(5));

  bool HasHungUp() const { return m_has_hung_up; }

  /// The status of an answer that starts with its status line; 0 for any other bytes.
  static int StatusOf(std::string_view answer);

 private:
  /// What the server sent until `is_whole` holds of it, it hangs up or `patience` passes.
  std::string Read(std::chrono::milliseconds patience, bool (*is_whole)(std::string_view received));

  int m_socket;
  bool m_has_hung_up = false;
  /// Sent after the answer that `ReadAnswer` gave.
  std::string m_unread;
};

}  // namespace lh
