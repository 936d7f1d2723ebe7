#pragma once

#include <boost/json.hpp>
#include <optional>
#include <string_view>

#include "home/story/story_action_list.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_fwd.h"
#include "platform/core/text.h"

// The values of story steps, as a source writes them and as a baked story holds them. Header only, for the baker too.

namespace lh {
namespace detail {

template <NamedEnum E>
std::optional<Json> EnumValue(std::string_view text) {
  const std::optional<E> member = ParseEnum<E>(text);
  return member ? std::optional<Json>(Json(EnumName(*member))) : std::nullopt;
}

template <NamedEnum E>
bool IsEnumValue(const Json& value) {
  return value.is_string() && ParseEnum<E>(std::string_view(value.as_string())).has_value();
}

/// "key:piece": a choice's text key and the piece that it offers; without ":piece", none.
inline std::optional<Json> RouteValue(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string_view key = text.substr(0, colon);
  const std::optional<int32_t> furniture =
      colon == std::string_view::npos ? std::optional<int32_t>(0) : TryParse<int32_t>(text.substr(colon + 1));
  if (key.empty() || !furniture || *furniture < 0) {
    return std::nullopt;
  }
  return Json{{"content", key}, {"furniture", *furniture}};
}

inline bool IsRouteValue(const Json& value) {
  const boost::json::object* route = value.if_object();
  return route && route->size() == 2 && route->contains("content") && route->at("content").is_string() &&
         route->contains("furniture") && route->at("furniture").is_int64();
}

}  // namespace detail

/// The most choices that a route choice offers.
inline constexpr size_t kMostRoutes = 6;

/// A value as a source writes it, in the form that a baked story holds; none if it is no such value.
inline std::optional<Json> ParseStoryValue(StoryValue kind, std::string_view text) {
  switch (kind) {
    case StoryValue::Integer: {
      const std::optional<int32_t> number = TryParse<int32_t>(text);
      return number ? std::optional<Json>(Json(*number)) : std::nullopt;
    }
    case StoryValue::Number: {
      const std::optional<float> number = TryParse<float>(text);
      return number && *number >= 0 ? std::optional<Json>(Json(*number)) : std::nullopt;
    }
    case StoryValue::Flag: {
      const std::optional<bool> flag = TryParse<bool>(text);
      return flag ? std::optional<Json>(Json(*flag)) : std::nullopt;
    }
    case StoryValue::Role:
      return detail::EnumValue<Role>(text);
    case StoryValue::RolePos:
      return detail::EnumValue<RolePos>(text);
    case StoryValue::DialogBGPos:
      return detail::EnumValue<DialogBGPos>(text);
    case StoryValue::RouteType:
      return detail::EnumValue<FsmChooseRouteStart::RouteType>(text);
    case StoryValue::CameraEffect:
      return detail::EnumValue<StoryCameraEffect>(text);
    case StoryValue::Routes: {
      boost::json::array routes;
      for (const std::string& item : Split(text, ',', EmptyPieces::Drop)) {
        std::optional<Json> route = detail::RouteValue(item);
        if (!route) {
          return std::nullopt;
        }
        routes.push_back(std::move(*route));
      }
      return routes.empty() || routes.size() > kMostRoutes ? std::nullopt : std::optional<Json>(std::move(routes));
    }
    default:
      return Json(text);
  }
}

/// Whether a baked value is of that kind.
inline bool FitsStoryValue(StoryValue kind, const Json& value) {
  switch (kind) {
    case StoryValue::Integer:
      return value.is_int64();
    case StoryValue::Number:
      return value.is_number() && value.to_number<double>() >= 0;
    case StoryValue::Flag:
      return value.is_bool();
    case StoryValue::Role:
      return detail::IsEnumValue<Role>(value);
    case StoryValue::RolePos:
      return detail::IsEnumValue<RolePos>(value);
    case StoryValue::DialogBGPos:
      return detail::IsEnumValue<DialogBGPos>(value);
    case StoryValue::RouteType:
      return detail::IsEnumValue<FsmChooseRouteStart::RouteType>(value);
    case StoryValue::CameraEffect:
      return detail::IsEnumValue<StoryCameraEffect>(value);
    case StoryValue::Routes: {
      const boost::json::array* routes = value.if_array();
      if (!routes || routes->empty() || routes->size() > kMostRoutes) {
        return false;
      }
      for (const Json& route : *routes) {
        if (!detail::IsRouteValue(route)) {
          return false;
        }
      }
      return true;
    }
    default:
      return value.is_string();
  }
}

}  // namespace lh
