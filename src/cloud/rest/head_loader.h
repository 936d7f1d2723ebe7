#pragma once

#include "cloud/rest/cloud_config.h"

namespace lh {

struct HttpRequest;

/// The headers of each kind of cloud request. Each operation adds its fields to the request, in a fixed order.
class IServerHead {
 public:
  virtual ~IServerHead() = default;

  virtual void SetRegisterHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetLoginHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetLoginTokenHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetRefreshHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetQueryHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUpdateUserHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUpdateObjectHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetDeleteHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetServerEndPointHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetDownLoadHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUploadLoadImgHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetUploadLoadTextHead(HttpRequest& request, const HeadParameters& pars) const = 0;
  virtual void SetPublishHead(HttpRequest& request, const HeadParameters& pars) const = 0;
};

/// The one way headers reach a cloud request: it hands each operation to the header set of the parameters' kind. Under
/// `None` there is no set, and the request is marked so that it fails when sent.
class HeadLoader final : public IServerHead {
 public:
  static const HeadLoader& Instance();
  /// Null for `None`.
  static const IServerHead* GetHeader(const HeadParameters& pars);

  void SetRegisterHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetLoginHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetLoginTokenHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetRefreshHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetQueryHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetUpdateUserHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetUpdateObjectHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetDeleteHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetServerEndPointHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetDownLoadHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetUploadLoadImgHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetUploadLoadTextHead(HttpRequest& request, const HeadParameters& pars) const override;
  void SetPublishHead(HttpRequest& request, const HeadParameters& pars) const override;
};

}  // namespace lh
