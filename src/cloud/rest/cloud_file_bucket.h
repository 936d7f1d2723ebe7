#pragma once

#include <memory>
#include <string>

#include "cloud/rest/cloud_bucket.h"

namespace lh {

/// A bucket on the file server, which keeps the players' pictures. Its address and credentials are not built in: they
/// are the record of "FileServerBucket", read once after a login. Until then a file bucket is an ordinary one.
class CloudFileBucket : public CloudBucket {
 public:
  CloudFileBucket(std::string name, BucketScope scope);

  /// Reads the file server's record, unless it is already known.
  static void LoadFileServerInfo();
  /// Null until loaded.
  static std::shared_ptr<CloudObject> FileServer();
  /// Forgets it, for a test.
  static void Reset();
};

}  // namespace lh
