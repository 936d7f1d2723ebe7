/*
 * Keeps two sets of listener chains by message name, one for listeners that take values and one
 * for those that do not. Sending looks in both, so a listener without parameters also hears
 * messages that carry values.
 */
#include "framework/message_center.h"

namespace lh {

MessageCenter& MessageCenter::Instance() {
  // Never destroyed, so it can still be reached while other statics are torn down at exit.
  static MessageCenter& instance = *new MessageCenter;
  return instance;
}

void MessageCenter::AddListener(std::string_view name, Message listener) {
  dictMessage[std::string(name)].Add(std::move(listener));
}

void MessageCenter::AddListener(std::string_view name, MessageNoParam listener) {
  dictMessageNoParam[std::string(name)].Add(std::move(listener));
}

void MessageCenter::RemoveListener(std::string_view name, const Message& listener) {
  dictMessage[std::string(name)].Remove(listener);
}

void MessageCenter::RemoveListener(std::string_view name, const MessageNoParam& listener) {
  dictMessageNoParam[std::string(name)].Remove(listener);
}

void MessageCenter::SendMessage(std::string_view name, const Values& values) {
  // `find` adds no entry for a name without listeners.
  if (const auto chain = dictMessage.find(name); chain != dictMessage.end()) {
    chain->second.Raise(values);
  }
  if (const auto chain = dictMessageNoParam.find(name); chain != dictMessageNoParam.end()) {
    chain->second.Raise();
  }
}

void MessageCenter::ClearMessage() {
  dictMessage.clear();
  dictMessageNoParam.clear();
}

}  // namespace lh
