#pragma once

#include <string>

#include "framework/app/app.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

/// A message from the game's operators, from a remote flag in the player's language: the notice at start-up, and the
/// mail at home (`UIMailData`). Each condition narrows who sees it: builds, dates, the player's newest room, new or
/// upgraded installs.
struct UINoticeData {
  /// `OpenUrl` opens `url` and shows once ever; `Normal` has no address (a notice shows once a day, a mail every time
  /// it is queued); `PopOnce` shows once ever. A message without a type opens its address.
  LH_NESTED_ENUM(NoticeType, OpenUrl, Normal, PopOnce);

  /// Who may see the message now. A date that does not read, or an address missing from a message that opens one,
  /// makes it unavailable, with a line in the log.
  bool IsAvailable() const;
  bool IsOnceOnly() const { return type == NoticeType::OpenUrl || type == NoticeType::PopOnce; }

  std::string id;
  int chapter = 0;  ///< From 1, only for players whose newest room is in this chapter.
  int room = 0;     ///< From 1, with `chapter`: only for that room of it.
  int minVersion = 0;
  int maxVersion = 0;
  std::string startTime;  ///< Local date and time; blank for none.
  std::string endTime;
  std::string title;
  std::string content;
  std::string buttonContent;
  NoticeType type = NoticeType::OpenUrl;
  std::string url;
  App::InstallState userType = App::InstallState::Normal;  ///< `Normal` for every kind of install.

  LH_JSON_FIELDS(id, chapter, room, minVersion, maxVersion, startTime, endTime, title, content, buttonContent, type,
                 url, userType);
};

}  // namespace lh
