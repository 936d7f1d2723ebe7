/*
 * Starts the app in develop mode with an in-process server that records requests and hands out
 * queued answers in order, and copies cloud log lines aside while still passing every line on.
 */
#include "cloud/cloud_test.h"

#include "framework/app/app.h"
#include "platform/net/http.h"

namespace lh {
CloudTest::CloudTest() {
  StartApp();
  m_config = CloudInitializing::Instance;
  App::SetDevelopMode(true);
  Http::UseInProcessServer([this](const HttpRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty()) {
      return HttpResponse{.status = 200, .body = "{}"};
    }
    HttpResponse answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
  });
  m_outerSink = Log::SetSink([this](LogLevel level, std::string_view line) {
    if (line.find("<Cloud>") != std::string_view::npos) {
      m_lines.emplace_back(line);
    }
    m_outerSink(level, line);
  });
}

CloudTest::~CloudTest() {
  Log::SetSink(m_outerSink);
}

void CloudTest::Answer(int status, std::string body) {
  m_answers.push_back({.status = status, .body = std::move(body)});
}

CloudRequestState CloudTest::Exchange(CloudRequest request) {
  // The callback writes to this local by reference, so the answer has to arrive within the frames
  // that `Settle` runs.
  std::optional<CloudRequestState> outcome;
  RequestHelper::Send(std::move(request), [&](const HttpResponse&, CloudRequestState& state) { outcome = state; });
  Settle();
  EXPECT_TRUE(outcome);
  return outcome.value_or(CloudRequestState());
}

}  // namespace lh
