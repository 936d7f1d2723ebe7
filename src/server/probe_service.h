#pragma once

#include "server/service.h"

namespace lh {

/// Answers what the game asks to learn whether it is online, and where:
///
///     /ping           is this content server there?
///     /ping/<site>    stands in for each of the public sites that network detection tries
///     /json           geolocation, which places every caller in the same town
class ProbeService final : public Service {
 public:
  std::optional<HttpResponse> Answer(const ServiceRequest& request) override;
};

}  // namespace lh
