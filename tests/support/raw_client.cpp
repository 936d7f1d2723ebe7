/*
 * Talks to a local server over a bare TCP socket, so that a test decides which bytes go out and
 * when. Both ways of reading share `Read`, which collects bytes until a predicate holds, the peer
 * closes or time runs out. Bytes that arrive behind a whole answer are kept in `m_unread` and open
 * the next read.
 */
#include "support/raw_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/core/text.h"

namespace lh {

using Clock = std::chrono::steady_clock;

// Only the port of the URL is used, as the connection goes to loopback in any case. The source
// port stays 0, which lets the system pick one. A failed step is recorded as a test failure but
// does not stop the constructor.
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
    // Input counts as the server's answer, so unread bytes of an earlier answer also stop the
    // sending.
    if ((polled.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      return false;
    }
    // Without MSG_NOSIGNAL a closed connection would end the process with SIGPIPE. Not blocking
    // here returns control to `poll`, which notices an answer in the middle of a long send.
    const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN) {
      return false;
    }
    bytes.remove_prefix(std::max<ssize_t>(sent, 0));
  }
  return true;
}

namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";

/// Of a whole answer at the start of `received`, with its "Content-Length"; 0 while it is not whole.
size_t AnswerSize(std::string_view received) {
  constexpr std::string_view kLength = "\r\nContent-Length: ";
  const size_t head_end = received.find(kHeadEnd);
  // Searched in the head alone, so that a body holding the same text is not taken for the header.
  const size_t length_at = received.substr(0, head_end).find(kLength);
  if (head_end == std::string_view::npos || length_at == std::string_view::npos) {
    return 0;
  }
  // With "HTTP/1.1 200 OK" and a length of 5 as the only header, the head ends at 34 and the whole
  // is 34 + 4 + 5 = 43 bytes. A length that does not parse counts as 0.
  const size_t whole = head_end + kHeadEnd.size() +
                       TryParse<uint64_t>(Split(received.substr(length_at + kLength.size()), '\r').front()).value_or(0);
  return received.size() >= whole ? whole : 0;
}

bool IsNever(std::string_view) {
  return false;
}

bool IsAWholeAnswer(std::string_view received) {
  return AnswerSize(received) > 0;
}

}  // namespace

std::string RawClient::ReadAll(std::chrono::milliseconds patience) {
  return Read(patience, IsNever);
}

std::string RawClient::ReadAnswer(std::chrono::milliseconds patience) {
  std::string received = Read(patience, IsAWholeAnswer);
  const size_t whole = AnswerSize(received);
  if (whole > 0) {
    // Kept only behind a whole answer: a partial one is handed out and not seen by the next read.
    m_unread = received.substr(whole);
    received.resize(whole);
  }
  return received;
}

std::string RawClient::Read(std::chrono::milliseconds patience, bool (*is_whole)(std::string_view received)) {
  constexpr int kPollMilliseconds = 50;
  std::string answer = std::exchange(m_unread, {});
  const auto deadline = Clock::now() + patience;
  std::array<char, 4096> buffer{};
  while (!is_whole(answer) && Clock::now() < deadline) {
    pollfd polled{m_socket, POLLIN, 0};
    // Short waits let the loop check the deadline, which it may overrun by about one of them.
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
  // "HTTP/1.1 404 Not Found" gives 404; an answer in "HTTP/1.0" gives 0.
  return answer.starts_with(kStart) ? TryParse<int>(answer.substr(kStart.size(), kDigits)).value_or(0) : 0;
}

}  // namespace lh
