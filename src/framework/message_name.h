#pragma once

#include <string_view>

namespace lh {

/// The messages of the `MessageCenter`. Those without a note carry no values.
struct MessageName {
  static constexpr std::string_view ON_STAGE_NUMBER_CHANGE = "ON_STAGE_NUMBER_CHANGE";
  /// One int: the steps left.
  static constexpr std::string_view ON_STEPS_CHANGE = "ON_STEPS_CHANGE";
  static constexpr std::string_view ON_HEART_CHANGE = "ON_HEART_CHANGE";
  /// One int: the gems spent.
  static constexpr std::string_view ON_MONEY_USE = "ON_MONEY_USE";
  /// One int: the gems added.
  static constexpr std::string_view ON_MONEY_ADD = "ON_MONEY_ADD";
  /// One int: the coins spent.
  static constexpr std::string_view ON_COIN_USE = "ON_COIN_USE";
  /// One int: the coins added.
  static constexpr std::string_view ON_COIN_ADD = "ON_COIN_ADD";
  /// One int: the change, which is negative.
  static constexpr std::string_view ON_FESTIVALCOIN_USE = "ON_FESTIVALCOIN_USE";
  /// One int: the change.
  static constexpr std::string_view ON_FESTIVALCOIN_ADD = "ON_FESTIVALCOIN_ADD";
  static constexpr std::string_view ON_USER_ITEM_CHANGE = "ON_USER_ITEM_CHANGE";
  static constexpr std::string_view ON_INSTALLDATA_GET = "ON_INSTALLDATA_GET";
  static constexpr std::string_view ON_LANGUAGE_CHANGE = "ON_LANGUAGE_CHANGE";
  /// One int: the index of the new task.
  static constexpr std::string_view ON_QUEST_TASK_CHANGE = "ON_QUEST_TASK_CHANGE";
  /// One value: the current gift package.
  static constexpr std::string_view ON_VOLATILE_GIFT_REFRESH = "ON_VOLATILE_GIFT_REFRESH";
  static constexpr std::string_view ON_BUY_BATTLE_PASS = "ON_BUY_BATTLE_PASS";
  static constexpr std::string_view ON_NAME_CHANGE = "ON_NAME_CHANGE";
  static constexpr std::string_view ON_STATE_CHANGE_DESTORY_GAMEOBJECT = "ON_STATE_CHANGE_DESTORY_GAMEOBJECT";
  static constexpr std::string_view ON_GAME_PAUSE = "ON_GAME_PAUSE";
  static constexpr std::string_view ON_GAME_RESUME = "ON_GAME_RESUME";
};

}  // namespace lh
