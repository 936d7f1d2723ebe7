#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/cloud_user.h"
#include "cloud/rest/cloud_bucket.h"
#include "cloud/share_records.h"
#include "platform/core/callback.h"

namespace lh {

/// The game's account in the cloud: the account, with the small records it keeps in the shared bucket.
// TODO(cloud): the save of the player record, and the deletion of the account.
class CloudGameUser : public CloudUser {
 public:
  /// Makes a new, empty public record in that bucket as well.
  // TODO(cloud): declared for the cloud store, which hands out the bucket.
  void SetShareDataBucket(std::shared_ptr<CloudBucket> shareBucket) {
    m_shareBucket = std::move(shareBucket);
    PublicData = CreatePublicData<CloudUserPublicData>();
  }
  /// A new record of the shared bucket, of one of its kinds.
  template <class T>
  std::shared_ptr<T> CreatePublicData() {
    return m_shareBucket->CreateNewObj<T>();
  }

  /// Deletes the account with that login name on the backend; `onSuccess` runs once it is gone.
  // TODO(cloud): run "clear_user1", clear the custom keys, and log out on success.
  void Clear1(const std::string& /*loginName*/, Action /*onSuccess*/, Action /*onFailure*/) {}

  std::shared_ptr<CloudUserPublicData> PublicData;
  std::vector<std::shared_ptr<CloudInviteData>> Invites;
  std::vector<std::shared_ptr<CloudBackUpData>> BackUpDatas;
  std::vector<std::shared_ptr<CloudUserUseCode>> UseCodes;

 private:
  std::shared_ptr<CloudBucket> m_shareBucket;
};

}  // namespace lh
