/*
 * Chooses and writes the header fields of a cloud request according to the server type in its
 * parameters. A call on HeadLoader passes the matching IServerHead member to Forward, which looks
 * up the set for that type and runs the same operation on it. One set writes Kii fields, with
 * media types that differ by operation; the other writes Torvinex fields, mostly one JSON scheme.
 * If the type has no set, the request gets a refusal text in place of headers. The sets and the
 * loader hold no fields of their own, so one constant instance of each serves every request.
 */
#include "cloud/rest/head_loader.h"

#include <string_view>

#include "cloud/rest/cloud_request.h"
#include "framework/game_debug.h"

namespace lh {
namespace {

constexpr std::string_view kContentType = "Content-Type";
constexpr std::string_view kJson = "application/json";

void Set(CloudRequest& request, std::string_view name, std::string_view value) {
  request.http.headers.Set(name, value);
}

/// Sends the app key; a bearer token goes wherever an account is needed.
class KiiHead final : public IServerHead {
 public:
  // Registration and login send only the app's id and key. No bearer token goes with them, unlike
  // the other operations of this set.
  void SetRegisterHead(CloudRequest& request, const HeadParameters& pars) const override {
    Set(request, kContentType, "application/vnd.kii.RegistrationRequest+json");
    Ids(request, pars);
  }
  void SetLoginHead(CloudRequest& request, const HeadParameters& pars) const override {
    Set(request, kContentType, kJson);
    Ids(request, pars);
  }
  // Adds no content type; the same holds for the refresh and delete operations below.
  void SetLoginTokenHead(CloudRequest& request, const HeadParameters& pars) const override {
    AuthAndIds(request, pars);
  }
  void SetRefreshHead(CloudRequest& request, const HeadParameters& pars) const override { AuthAndIds(request, pars); }
  void SetQueryHead(CloudRequest& request, const HeadParameters& pars) const override {
    Set(request, kContentType, "application/vnd.kii.QueryRequest+json");
    AuthAndIds(request, pars);
  }
  void SetUpdateUserHead(CloudRequest& request, const HeadParameters& pars) const override {
    Set(request, kContentType, "application/vnd.kii.UserUpdateRequest+json");
    AuthAndIds(request, pars);
  }
  void SetUpdateObjectHead(CloudRequest& request, const HeadParameters& pars) const override {
    Set(request, kContentType, kJson);
    AuthAndIds(request, pars);
  }
  void SetDeleteHead(CloudRequest& request, const HeadParameters& pars) const override { AuthAndIds(request, pars); }
  void SetServerEndPointHead(CloudRequest& request, const HeadParameters& pars) const override {
    Set(request, kContentType, kJson);
    AuthAndIds(request, pars);
  }
  // Sets Accept to any media type, since the reply is a stored body and need not be JSON. No
  // content type is set for the request itself.
  void SetDownLoadHead(CloudRequest& request, const HeadParameters& pars) const override {
    AuthAndIds(request, pars);
    Set(request, "Accept", "*/*");
  }
  void SetUploadLoadImgHead(CloudRequest& request, const HeadParameters& pars) const override {
    AuthAndIds(request, pars);
    Set(request, kContentType, "image/jpeg");
  }
  void SetUploadLoadTextHead(CloudRequest& request, const HeadParameters& pars) const override {
    AuthAndIds(request, pars);
    Set(request, kContentType, "text/plain");
  }
  // Names both directions: Content-Type describes the request's JSON and Accept the kind of JSON
  // wanted back. The two types differ only in their Request and Response endings.
  void SetPublishHead(CloudRequest& request, const HeadParameters& pars) const override {
    AuthAndIds(request, pars);
    Set(request, kContentType, "application/vnd.kii.ObjectBodyPublicationRequest+json");
    Set(request, "Accept", "application/vnd.kii.ObjectBodyPublicationResponse+json");
  }

 private:
  // The part common to every operation of this set; AuthAndIds ends with it too, so a change here
  // reaches all of them.
  static void Ids(CloudRequest& request, const HeadParameters& pars) {
    Set(request, "x-kii-appid", pars.AppId);
    Set(request, "x-kii-appkey", pars.Appkey);
  }
  // A token of "abc" is sent as "Bearer abc". An empty token is not caught here: the field is
  // still written, with nothing after the space. Operations that must go out without a token call
  // Ids directly.
  static void AuthAndIds(CloudRequest& request, const HeadParameters& pars) {
    Set(request, "Authorization", "Bearer " + pars.Token);
    Ids(request, pars);
  }
};

/// Our own server's: the token on every request, and never the app key.
class TorvinexHead final : public IServerHead {
 public:
  // Ten of the thirteen operations share the JSON scheme, registration and login included, so the
  // token field is written even when the token is still empty.
  void SetRegisterHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetLoginHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetLoginTokenHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetRefreshHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetQueryHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetUpdateUserHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetUpdateObjectHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetDeleteHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetServerEndPointHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  void SetDownLoadHead(CloudRequest& request, const HeadParameters& pars) const override { Json(request, pars); }
  /// Pictures go to the file server, whose scheme is the other one.
  void SetUploadLoadImgHead(CloudRequest& /*request*/, const HeadParameters& /*pars*/) const override {}
  void SetUploadLoadTextHead(CloudRequest& request, const HeadParameters& pars) const override {
    With(request, pars, "text/plain;charset=utf-8");
  }
  // Adds nothing and sets no refusal, so the request leaves this call just as it came in.
  void SetPublishHead(CloudRequest& /*request*/, const HeadParameters& /*pars*/) const override {}

 private:
  static void Json(CloudRequest& request, const HeadParameters& pars) {
    With(request, pars, "application/json;charset=utf-8");
  }
  // Every Torvinex operation that writes headers comes through here, and only the content type
  // varies: JSON from the helper above, plain text for text uploads. A field that all of them need
  // belongs here.
  static void With(CloudRequest& request, const HeadParameters& pars, std::string_view contentType) {
    Set(request, "torvinex-token", pars.Token);
    Set(request, kContentType, contentType);
    Set(request, "torvinex-appid", pars.AppId);
  }
};

// Built on first use, and the language makes that first use safe across threads. Returning a
// reference lets GetHeader hand out a pointer that stays valid for as long as the program runs
// normally.
const KiiHead& TheKiiHead() {
  static const KiiHead head;
  return head;
}

const TorvinexHead& TheTorvinexHead() {
  static const TorvinexHead head;
  return head;
}

/// The set of the parameters' kind, or none, having marked the request so that it fails.
const IServerHead* HeadFor(CloudRequest& request, const HeadParameters& pars) {
  // The lookup is repeated for each request from the parameters passed in, so requests made under
  // different server types can be prepared side by side.
  const IServerHead* head = HeadLoader::GetHeader(pars);
  if (!head) {
    // The request itself carries the failure. The header operations return nothing, so their
    // callers learn of it only once they send the request.
    request.refusal = "The cloud's kind is None: no header scheme";
    GameDebug::LogError("Cloud", "The cloud's kind is None, so no request can be sent: set cloud.kind");
  }
  return head;
}

/// Hands the request to the same operation of the kind's set.
template <class Operation>
void Forward(CloudRequest& request, const HeadParameters& pars, Operation operation) {
  // The member pointer names the interface's operation, and calling it through head still
  // dispatches virtually. With &IServerHead::SetQueryHead and a Kii set, KiiHead::SetQueryHead
  // runs. The set found is never a HeadLoader, so the call cannot loop back here.
  if (const IServerHead* head = HeadFor(request, pars)) {
    (head->*operation)(request, pars);
  }
}

}  // namespace

const HeadLoader& HeadLoader::Instance() {
  static const HeadLoader loader;
  return loader;
}

const IServerHead* HeadLoader::GetHeader(const HeadParameters& pars) {
  // The switch has no default, which lets a compiler warn when a new server type is added without
  // a case. None, and any value outside the enumeration, falls through to the null return.
  switch (pars.ServerType) {
    case CloudServerType::Kii:
      return &TheKiiHead();
    case CloudServerType::Torvinex:
      return &TheTorvinexHead();
    case CloudServerType::None:
      break;
  }
  return nullptr;
}

// Like the operations that follow, this passes on its own counterpart in the interface. The
// pointer must name the same operation as the method: the signatures are all alike, so a mismatch
// would compile and send the wrong headers.
void HeadLoader::SetRegisterHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetRegisterHead);
}
void HeadLoader::SetLoginHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetLoginHead);
}
void HeadLoader::SetLoginTokenHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetLoginTokenHead);
}
void HeadLoader::SetRefreshHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetRefreshHead);
}
void HeadLoader::SetQueryHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetQueryHead);
}
void HeadLoader::SetUpdateUserHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetUpdateUserHead);
}
void HeadLoader::SetUpdateObjectHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetUpdateObjectHead);
}
void HeadLoader::SetDeleteHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetDeleteHead);
}
void HeadLoader::SetServerEndPointHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetServerEndPointHead);
}
void HeadLoader::SetDownLoadHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetDownLoadHead);
}
void HeadLoader::SetUploadLoadImgHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetUploadLoadImgHead);
}
void HeadLoader::SetUploadLoadTextHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetUploadLoadTextHead);
}
void HeadLoader::SetPublishHead(CloudRequest& request, const HeadParameters& pars) const {
  Forward(request, pars, &IServerHead::SetPublishHead);
}

}  // namespace lh
