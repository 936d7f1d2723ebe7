#pragma once

#include <deque>
#include <string>
#include <vector>

#include "cloud/rest/cloud_config.h"
#include "cloud/rest/cloud_request.h"
#include "framework/framework_test.h"
#include "platform/net/http_message.h"

namespace lh {

/// The first scene's cloud configuration, in develop mode, against a server that notes each request and answers from
/// a queue (200 "{}" when it is empty).
class CloudTest : public FrameworkTest {
 protected:
  CloudTest();
  ~CloudTest() override;

  void Answer(int status, std::string body);
  /// Runs frames until every request sent so far has had its answer.
  static void Settle() { RunFrames(3); }
  /// Sends it and runs until its outcome.
  static CloudRequestState Exchange(CloudRequest request);
  const HttpRequest& Last() const { return m_requests.back(); }
  /// The lines that the cloud has logged since the last call.
  std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }

  Ref<CloudInitializing> m_config;
  std::vector<HttpRequest> m_requests;

 private:
  std::deque<HttpResponse> m_answers;
  std::vector<std::string> m_lines;
  Log::Sink m_outerSink;
};

}  // namespace lh
