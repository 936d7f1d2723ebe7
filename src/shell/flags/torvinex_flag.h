#pragma once

#include "platform/core/ordered_map.h"
#include "shell/flags/cloud_flag.h"

namespace lh {

/// Remote flags from one stored text, "key,value|key,value". It answers until the game has installed its real source.
class TorvinexFlag final : public CloudFlagInterface {
 public:
  TorvinexFlag() { LoadServerExtend(); }

  /// Stores `serverData` and completes at once. With blank data it only reads the store again, and does not complete.
  void LoadServerFlag(std::string_view serverData, Action onComplete) override;
  void SetLoadCondition(Callback<bool()> /*condition*/) override {}

  using CloudFlagInterface::GetIntFlag;
  /// A value that is no integer gives the default.
  int GetIntFlag(std::string_view key, int defaultValue) const override;
  std::string GetStringFlag(std::string_view key) const override;

  bool IsActive() const override { return true; }
  void Update() override {}
  bool IsLoadFinished() const override { return true; }

  const OrderedMap<std::string, std::string>& GetDatas() const { return m_serverExtend; }

 private:
  void LoadServerExtend();

  OrderedMap<std::string, std::string> m_serverExtend;
};

}  // namespace lh
