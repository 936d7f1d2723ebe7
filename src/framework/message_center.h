#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/message_name.h"
#include "platform/core/event.h"

namespace lh {

/// Broadcasts game events by name, so that senders and listeners need not know each other. A listener takes either
/// the message's values or nothing; one that is bound to an owner goes away with it.
class MessageCenter {
 public:
  using Values = std::vector<std::any>;
  using Message = Callback<void(const Values&)>;
  using MessageNoParam = Action;

  static MessageCenter& Instance();

  /// A listener added twice is called twice, and must be removed twice.
  void AddListener(std::string_view name, Message listener);
  void AddListener(std::string_view name, MessageNoParam listener);
  void RemoveListener(std::string_view name, const Message& listener);
  void RemoveListener(std::string_view name, const MessageNoParam& listener);

  /// Calls the listeners at once and in order: first those that take values, then the others.
  void SendMessage(std::string_view name, const Values& values = {});

  void ClearMessage();

 private:
  std::map<std::string, Event<const Values&>, std::less<>> dictMessage;
  std::map<std::string, Event<>, std::less<>> dictMessageNoParam;
};

}  // namespace lh
