#include "support/raw_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/core/text.h"

namespace lh {

using Clock = std::chrono::steady_clock;

RawClient::RawClient(const std::string& url, const std::string& from) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in source{};
  source.sin_family = AF_INET;
  EXPECT_EQ(inet_pton(AF_INET, from.c_str(), &source.sin_addr), 1) << from;
  EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&source), sizeof source), 0) << from;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
  EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

RawClient::~RawClient() {
  close(m_socket);
}

bool RawClient::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd polled{m_socket, POLLIN | POLLOUT, 0};
    poll(&polled, 1, -1);
    if ((polled.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      return false;
    }
    const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN) {
      return false;
    }
    bytes.remove_prefix(std::max<ssize_t>(sent, 0));
  }
  return true;
}

std::string RawClient::ReadAll(std::chrono::milliseconds patience) {
  constexpr int kPollMilliseconds = 50;
  std::string answer;
  const auto deadline = Clock::now() + patience;
  std::array<char, 4096> buffer{};
  while (Clock::now() < deadline) {
    pollfd polled{m_socket, POLLIN, 0};
    if (poll(&polled, 1, kPollMilliseconds) <= 0) {
      continue;
    }
    const ssize_t count = recv(m_socket, buffer.data(), buffer.size(), 0);
    if (count <= 0) {
      m_has_hung_up = true;
      break;
    }
    answer.append(buffer.data(), count);
  }
  return answer;
}

int RawClient::StatusOf(std::string_view answer) {
  constexpr std::string_view kStart = "HTTP/1.1 ";
  constexpr size_t kDigits = 3;
  return answer.starts_with(kStart) ? TryParse<int>(answer.substr(kStart.size(), kDigits)).value_or(0) : 0;
}

}  // namespace lh
