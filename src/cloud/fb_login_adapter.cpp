#include "cloud/fb_login_adapter.h"

#include <charconv>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "cloud/rest/cloud_request.h"
#include "cloud/social_login_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/settings.h"
#include "platform/services/social_events.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kProfilePath = "me?fields=id,name";
constexpr std::string_view kPicturePath = "/me/picture";
constexpr std::string_view kFriendsPath = "me/friends";
constexpr std::string_view kAnonymousName = "Anon FB Player";
constexpr std::string_view kTimeOutKey = "FBTokenTimeOutDate";

void ReportState(SocialLoginState state) {
  if (SocialLoginManager::Instance) {
    SocialLoginManager::Instance->ChangeSDKState(state);
  }
}

std::string NameOf(const Json& profile) {
  const Json* name = FindMember(profile, "name");
  if (!name || name->is_null()) {
    return std::string(kAnonymousName);
  }
  return name->is_string() ? std::string(name->as_string()) : WriteJson(*name);
}

std::string RequiredText(const Json& friendJson, std::string_view key) {
  const Json* member = FindMember(friendJson, key);
  if (!member || !member->is_string()) {
    throw std::runtime_error("a friend without \"" + std::string(key) + "\"");
  }
  return std::string(member->as_string());
}

std::string PictureOf(const Json& picture) {
  const Json* data = FindMember(picture, "data");
  if (!picture.is_object() || !data || !data->is_object()) {
    throw std::runtime_error("a friend's \"picture\" holds no \"data\"");
  }
  return MemberOr<std::string>(*data, "url");
}

void StoreProfile(const std::string& nickName, const std::string& pictureUrl) {
  DB::SetString("LastFBID", FBLoginAdapter::UserId);
  DB::SetString("FBID", FBLoginAdapter::UserId);
  DB::SetString("FBToken", FBLoginAdapter::Token);
  DB::SetString("FBUserName", nickName);
  DB::SetString("FBUserID", FBLoginAdapter::UserId);
  DB::SetString("FBApiUrl", pictureUrl);
}

}  // namespace

std::string FBLoginAdapter::APIUrl() {
  return Settings::Get("facebook_graph_url");
}

FBLoginAdapter::FBLoginAdapter() {
  SocialSignIn::Get().SetAutoLogging(true, true);
  SocialSignIn::Get().SetOnGameViewHidden([](bool) { Log::Info("[facebook]  changto another activity"); });
  Token = DB::GetString("FBToken");
  SocialEvents& sdk = SocialEvents::Get();
  if (!sdk.IsInitialized()) {
    sdk.Initialize([] { Log::Info("[facebook]  Inited"); });
  }
}

void FBLoginAdapter::Authorize(int /*loginType*/) {
  SocialSignIn::Get().LogInWithReadPermissions(
      {"public_profile"},
      [self = shared_from_this()](const SocialSignIn::LoginResult& result) { self->OnLoginResult(result); });
}

void FBLoginAdapter::OnLoginResult(const SocialSignIn::LoginResult& result) {
  if (!SocialLoginManager::Instance || !SocialLoginManager::Instance->IsAwaitingPlatform()) {
    Log::Info("[facebook] login answered late");
    if (!SocialLoginManager::Instance || SocialLoginManager::Instance->HasGivenUpSignIn()) {
      SocialSignIn::Get().LogOut();
    }
    return;
  }
  if (result.cancelled) {
    GA::LogEvent("SocialLogin:SDKAuthorizedCancel");
    ReportState(SocialLoginState::Failed);
    GA::LogEvent("SocialLogin:Net Check Start");
    return;
  }
  if (!result.error.empty()) {
    GA::LogEvent("SocialLogin:SDKAuthorizedError");
    Log::Error(result.error);
    return ReportState(SocialLoginState::Failed);
  }
  const std::optional<SocialSignIn::AccessToken> token = SocialSignIn::Get().CurrentAccessToken();
  if (!token || IsBlank(token->token) || IsBlank(token->userId)) {
    // Nothing more comes: the login stays under way until a new one, or a failing cloud login.
    GA::LogEvent("SocialLogin:UserIdOrTokenNull");
    return;
  }
  Token = token->token;
  UserId = token->userId;
  GA::LogEvent("SocialLogin:SDKAuthorized");
  Log::Info("[facebook] appid:" + App::Skin().FacebookId);
  SocialSignIn::Get().GraphGet(std::string(kProfilePath), [](const SocialSignIn::GraphResult& answer) {
    if (!answer.error.empty()) {
      Log::Error(answer.error);
      GA::LogEvent("SocialLogin:GetSDKUserDataError");
      return;
    }
    OnProfile(answer.raw);
  });
  SocialSignIn::Get().GraphGet(std::string(kPicturePath), &FBLoginAdapter::OnPicture);
}

void FBLoginAdapter::OnProfile(const std::string& raw) {
  const std::optional<Json> profile = TryParseJson(raw);
  if (raw.empty() || !profile || profile->is_null()) {
    return;
  }
  SocialLoginState next = SocialLoginState::Failed;
  if (profile->is_object()) {
    GA::LogEvent("SocialLogin:Authorized");
    const std::string nickName = NameOf(*profile);
    const std::string pictureUrl = OwnPictureUrl();
    StoreProfile(nickName, pictureUrl);
    if (SocialLoginManager::Instance) {
      SocialLoginManager::Instance->FillUserData(nickName, UserId, pictureUrl);
    }
    next = SocialLoginState::LoginingToKii;
  }
  ReportState(next);
}

void FBLoginAdapter::OnPicture(const SocialSignIn::GraphResult& result) {
  GameDebug::Log("FBHead", "FB.API, 读取用户头像：" + result.error);
  if (result.error.empty() && result.texture && CloudLoginManager::Instance) {
    GameDebug::Log("FBHead", "FB.API, 读取用户头像成功");
    CloudLoginManager::Instance->SetMyHeadImg(result.texture);
  }
}

/// Carries the token: for the store only, never for a log.
std::string FBLoginAdapter::OwnPictureUrl() {
  if (APIUrl().empty()) {
    return {};
  }
  return APIUrl() + CloudTool::PathSegment(UserId) + "/picture?access_token=" + CloudTool::PathSegment(Token);
}

std::string FBLoginAdapter::GetFaceBookHeadUrl(const std::string& userId) {
  return APIUrl() + CloudTool::PathSegment(userId) + "/picture?type=square";
}

void FBLoginAdapter::SaveAuthorizeState() {
  DB::SetString("FBToken", Token);
  const DateTime mark = WallClock::Now() + TimeSpan::FromDays(kTokenDays);
  DB::SetString(kTimeOutKey, std::to_string(mark.Ticks()));
}

bool FBLoginAdapter::IsTokenTimeOut() {
  const std::string text = DB::GetString(kTimeOutKey);
  if (text.empty()) {
    return false;
  }
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // A mark that cannot be read vouches for nothing.
  if (error != std::errc() || end != text.data() + text.size()) {
    return true;
  }
  return (DateTime(ticks) - WallClock::Now()).Days() < 1;
}

bool FBLoginAdapter::HasSocialToken() const {
  return !IsTokenTimeOut() && !Token.empty();
}

void FBLoginAdapter::CancelAuthorize() {
  Log::Info("-------------------Cancel Login FB-----------------------");
  try {
    SocialSignIn::Get().LogOut();
    DB::DeleteKey("FBID");
    DB::DeleteKey("FBToken");
    DB::DeleteKey("FBLocalLogined");
    Token.clear();
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

bool FBLoginAdapter::IsAuthorizedValid() {
  return SocialSignIn::Get().IsLoggedIn() && !GetSocialLoginID().empty();
}

std::string FBLoginAdapter::GetSocialLoginID() {
  return DB::GetString("FBID");
}

void FBLoginAdapter::OnError() {
  ReportState(SocialLoginState::Failed);
}

void FBLoginAdapter::RequestFriendsInsideGame(Callback<void(const std::vector<SocialUser>&)> callback) {
  SocialSignIn::Get().GraphGet(std::string(kFriendsPath), [callback](const SocialSignIn::GraphResult& answer) {
    if (!answer.error.empty()) {
      Log::Error(answer.error);
      return;
    }
    // Friends' ids may be other players' login names: the log gets the answer's size only.
    Log::Info("[facebook] friends answer of " + std::to_string(answer.raw.size()) + " bytes");
    try {
      SocialDatas::Instance().FriendsInsideGameList = GetFriends(answer.raw);
    } catch (const std::exception& error) {
      Log::Error(std::string("[facebook] friends not read: ") + error.what());
      return;
    }
    callback(SocialDatas::Instance().FriendsInsideGameList);
  });
}

std::vector<SocialUser> FBLoginAdapter::GetFriends(const std::string& json) {
  std::vector<SocialUser> friends;
  const std::optional<Json> parsed = TryParseJson(json);
  const Json* data = parsed && parsed->is_object() ? FindMember(*parsed, "data") : nullptr;
  if (!data || !data->is_array()) {
    return friends;
  }
  for (const Json& element : data->as_array()) {
    if (!element.is_object()) {
      continue;
    }
    SocialUser user{.Name = RequiredText(element, "name"), .Id = RequiredText(element, "id")};
    if (const Json* picture = FindMember(element, "picture")) {
      user.ImgUrl = PictureOf(*picture);
      if (CloudLoginManager::Instance) {
        CloudLoginManager::Instance->DownLoadHead(user.ImgUrl, {});
      }
    }
    friends.push_back(std::move(user));
  }
  return friends;
}

}  // namespace lh
