/*
 * Holds the one SocialDatas, made on first use and never destroyed.
 */
#include "cloud/social_datas.h"

namespace lh {

SocialDatas& SocialDatas::Instance() {
  static SocialDatas& datas = *new SocialDatas;
  return datas;
}

}  // namespace lh
