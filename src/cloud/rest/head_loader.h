#pragma once

#include "cloud/rest/cloud_config.h"

namespace lh {

struct CloudRequest;

/// The headers of each kind of cloud request. Each operation adds its fields to the request, in a fixed order.
class IServerHead {
 public:
  virtual ~IServerHead() = default;

  virtual void SetRegisterHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetLoginHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetLoginTokenHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetRefreshHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetQueryHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUpdateUserHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUpdateObjectHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetDeleteHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetServerEndPointHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetDownLoadHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUploadLoadImgHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUploadLoadTextHead(CloudRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetPublishHead(CloudRequest& request, const HeadParameters& pars) const = 0;
};

/// The one way headers reach a cloud request: it hands each operation to the header set of the parameters' kind. Under
/// `None` there is no set, and the request is marked so that it fails when sent.
class HeadLoader final : public IServerHead {
 public:
  static const HeadLoader& Instance();
  /// Null for `None`.
  static const IServerHead* GetHeader(const HeadParameters& pars);

  void SetRegisterHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetLoginHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetLoginTokenHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetRefreshHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetQueryHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetUpdateUserHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetUpdateObjectHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetDeleteHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetServerEndPointHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetDownLoadHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetUploadLoadImgHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetUploadLoadTextHead(CloudRequest& request, const HeadParameters& pars) const override;
  void SetPublishHead(CloudRequest& request, const HeadParameters& pars) const override;
};

}  // namespace lh
