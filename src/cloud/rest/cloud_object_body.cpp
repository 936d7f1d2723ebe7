/*
 * Downloads, uploads and publishes the text or picture kept beside a cloud record. Each request
 * goes the same way: the weak link to the record is locked, the address is filled from the
 * record's bucket and id, a header set is applied from the bucket's parameters, and the request
 * goes to `RequestHelper`. The completion holds the locked record, so it lives while the request
 * is in flight, and the downloads and uploads hand it back on success.
 */
#include "cloud/rest/cloud_object_body.h"

#include "cloud/rest/cloud_json.h"
#include "cloud/rest/cloud_object.h"
#include "cloud/rest/head_loader.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "platform/render/texture.h"

namespace lh {
namespace {

constexpr int kPublishedYears = 50;

std::string TemplateOf(BucketScope scope) {
  switch (scope) {
    case BucketScope::Application:
      return "{0}/api/apps/{1}/buckets/{2}/objects/{3}/body";
    case BucketScope::User:
      return "{0}/api/apps/{1}/users/me/buckets/{2}/objects/{3}/body";
    case BucketScope::Group:
      break;
  }
  return {};
}

/// In ticks, as the backend reads it: a local time, fifty years on.
int64_t PublishedUntil() {
  constexpr int kFebruary = 2;
  constexpr int kLeapDay = 29;
  // Read once, so that the date and the time of day below come from the same moment.
  const DateTime now = WallClock::Now();
  // Fifty years on from a leap day is no leap year.
  const bool leapDay = now.Month() == kFebruary && now.Day() == kLeapDay;
  // 29 February 2024 gives 28 February 2074. The time of day is added afterwards, since this date
  // is built from year, month and day alone.
  const DateTime day(now.Year() + kPublishedYears, now.Month(), leapDay ? kLeapDay - 1 : now.Day());
  return (day + now.TimeOfDay()).Ticks();
}

HeadParameters ParsOf(const std::shared_ptr<CloudObject>& object) {
  // Without a record or a bucket the header sets get default parameters, so a lost record does not
  // end in a null dereference here.
  return object && object->BelongBucket ? object->BelongBucket->HeadPars : HeadParameters();
}

}  // namespace

CloudObjectBody::CloudObjectBody(std::weak_ptr<CloudObject> belongObject, BucketScope scope)
    : BelongObject(std::move(belongObject)), m_url(TemplateOf(scope)) {}

std::string CloudObjectBody::CreateUrl() const {
  const std::shared_ptr<CloudObject> object = BelongObject.lock();
  if (!object || !object->BelongBucket || m_url.empty()) {
    return {};
  }
  const HeadParameters& pars = object->BelongBucket->HeadPars;
  // The address is filled on each call because the id is empty until the record is first saved;
  // before that the path would hold "objects//body". The server's address goes in as it is, while
  // the other values are encoded, so that a "/" in a bucket name cannot add a segment.
  return CloudTool::FillUrl(
      m_url, {pars.Url, CloudTool::PathSegment(pars.AppId), CloudTool::PathSegment(object->BelongBucket->Name),
              CloudTool::PathSegment(object->Id())});
}

void CloudObjectBody::DownLoadText(TextCallback callback) {
  const std::shared_ptr<CloudObject> object = BelongObject.lock();
  CloudRequest request = RequestHelper::GET(CreateUrl());
  HeadLoader::Instance().SetDownLoadHead(request, ParsOf(object));
  RequestHelper::Send(std::move(request), [object, callback](const HttpResponse& answer, CloudRequestState& state) {
    if (state.Result != WebRequestResult::Success) {
      callback(nullptr, nullptr, state);
      return;
    }
    callback(object, std::make_shared<std::string>(answer.body), state);
  });
}

void CloudObjectBody::DownLoadImg(ImageCallback callback) {
  const std::shared_ptr<CloudObject> object = BelongObject.lock();
  CloudRequest request = RequestHelper::GET_Image(CreateUrl());
  HeadLoader::Instance().SetDownLoadHead(request, ParsOf(object));
  RequestHelper::Send(std::move(request), [object, callback](const HttpResponse& answer, CloudRequestState& state) {
    std::shared_ptr<Texture> image;
    if (state.Result == WebRequestResult::Success) {
      // A 200 does not prove that the bytes are a picture. When decoding fails, the outcome is
      // changed here, after `Send` has logged the request as a success, and the caller gets
      // neither record nor picture.
      image = Texture::FromPng(answer.body);
      if (!image) {
        state.Result = WebRequestResult::DataProcessingError;
      }
    }
    callback(image ? object : nullptr, image, state);
  });
}

void CloudObjectBody::UploadImgBody(std::string bytes, UploadCallback callback) {
  const std::shared_ptr<CloudObject> object = BelongObject.lock();
  CloudRequest request = RequestHelper::PUT(CreateUrl(), std::move(bytes));
  HeadLoader::Instance().SetUploadLoadImgHead(request, ParsOf(object));
  Upload(std::move(request), object, std::move(callback));
}

void CloudObjectBody::UploadTextBody(const std::string& text, UploadCallback callback) {
  const std::shared_ptr<CloudObject> object = BelongObject.lock();
  CloudRequest request = RequestHelper::PUT(CreateUrl(), text);
  HeadLoader::Instance().SetUploadLoadTextHead(request, ParsOf(object));
  Upload(std::move(request), object, std::move(callback));
}

void CloudObjectBody::Upload(CloudRequest request, std::shared_ptr<CloudObject> object, UploadCallback callback) {
  // The answer's body is ignored: a non-null record tells the caller that the upload succeeded.
  RequestHelper::Send(std::move(request), [object, callback](const HttpResponse&, CloudRequestState& state) {
    callback(state.Result == WebRequestResult::Success ? object : nullptr, state);
  });
}

void CloudObjectBody::Publish(PublishCallback callback) {
  const std::shared_ptr<CloudObject> object = BelongObject.lock();
  const JsonObject body{{"expiresAt", PublishedUntil()}};
  CloudRequest request = RequestHelper::POST(CreateUrl() + "/publish", WriteJson(body));
  HeadLoader::Instance().SetPublishHead(request, ParsOf(object));
  // The answer holds little more than an address, so it gets the limit of one record, 1 MiB, in
  // place of the 16 MiB that `Send` would fill in.
  request.http.most_answer_bytes = CloudObject::kMostAnswerBytes;
  RequestHelper::SendReading(
      std::move(request), {}, [object, callback](JsonObject* read, const HttpResponse&, CloudRequestState&) {
        // A failed request, an unreadable answer, a missing "url" and a null one all reach the
        // caller as null, without the outcome. The text is copied out because the parsed object
        // lasts only for this call.
        const Json* found = read ? read->if_contains("url") : nullptr;
        callback(found && !found->is_null() ? std::make_shared<std::string>(CloudTextForm(*found)) : nullptr);
      });
}

}  // namespace lh
