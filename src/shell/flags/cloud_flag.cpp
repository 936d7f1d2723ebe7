#include "shell/flags/cloud_flag.h"

#include "shell/flags/torvinex_flag.h"

namespace lh {
namespace {

/// Never torn down: other static objects may still read flags as the process ends.
std::unique_ptr<CloudFlagInterface>& Installed() {
  static auto* const source = new std::unique_ptr<CloudFlagInterface>();
  return *source;
}

}  // namespace

CloudFlagInterface& CloudFlag::Instance() {
  return Installed() ? *Installed() : Default();
}

void CloudFlag::SetInstance(std::unique_ptr<CloudFlagInterface> source) {
  Installed() = std::move(source);
}

CloudFlagInterface& CloudFlag::Default() {
  static auto* const source = new TorvinexFlag();
  return *source;
}

}  // namespace lh
