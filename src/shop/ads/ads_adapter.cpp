#include "shop/ads/ads_adapter.h"

#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/data/request_upload.h"

namespace lh {

void AdsAdapter::SetHasBuyRemoveAds(bool hasBought) {
  m_hasBuyRemoveAds = hasBought;
  LocalUser& user = LocalUser::Current();
  if (hasBought == (user.RemoveADS > 0)) {
    return;
  }
  user.RemoveADS = hasBought ? 1 : 0;
  DB::SetInt(LocalUser::kRemoveAdsKey, user.RemoveADS);
  RequestUpload();
}

}  // namespace lh
