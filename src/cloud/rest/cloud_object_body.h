#pragma once

#include <memory>
#include <string>

#include "cloud/rest/cloud_bucket.h"
#include "cloud/rest/cloud_request.h"
#include "platform/core/callback.h"

namespace lh {

class CloudObject;
class Texture;

/// The text or picture stored beside a record. Its requests address the record by id, so the record is saved first.
/// It belongs to its record without keeping it: once the record is gone its requests fail.
class CloudObjectBody {
 public:
  using TextCallback =
      Callback<void(std::shared_ptr<CloudObject>, std::shared_ptr<std::string>, const CloudRequestState&)>;
  using ImageCallback =
      Callback<void(std::shared_ptr<CloudObject>, std::shared_ptr<Texture>, const CloudRequestState&)>;
  using UploadCallback = Callback<void(std::shared_ptr<CloudObject>, const CloudRequestState&)>;
  /// The public address, or null.
  using PublishCallback = Callback<void(std::shared_ptr<std::string>)>;

  CloudObjectBody(std::weak_ptr<CloudObject> belongObject, BucketScope scope);

  /// Any text passes: a body need not be JSON.
  void DownLoadText(TextCallback callback);
  /// A picture that is no PNG fails as `DataProcessingError`.
  void DownLoadImg(ImageCallback callback);
  void UploadImgBody(std::string bytes, UploadCallback callback);
  void UploadTextBody(const std::string& text, UploadCallback callback);
  /// Asks for a public address that lasts fifty years.
  void Publish(PublishCallback callback);
  /// Uploads in pieces are not offered: it does nothing.
  void BreakpointUpload() {}

  std::weak_ptr<CloudObject> BelongObject;

  /// The body's address now, or empty when the record is gone or the scope has none.
  std::string CreateUrl() const;

 private:
  static void Upload(CloudRequest request, std::shared_ptr<CloudObject> object, UploadCallback callback);

  std::string m_url;
};

}  // namespace lh
