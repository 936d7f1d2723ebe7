#pragma once

#include <memory>
#include <string>

#include "platform/assets/asset.h"

namespace lh {

class Bundle;

/// Turns an entry of a bundle into the kind of asset that its extension stands for. Throws when it cannot.
std::shared_ptr<Asset> DecodeAsset(Bundle& bundle, const std::string& path);

}  // namespace lh
