#pragma once

#include <string>
#include <string_view>

#include "platform/device/system_language.h"

namespace lh {

/// What the game may know about its machine. The defaults describe a capable desktop, for runs that must come out the
/// same everywhere.
struct DeviceFacts {
  std::string platform = "Linux";
  std::string operating_system = "Linux";
  std::string model = "Desktop";
  std::string brand;
  std::string product;
  std::string processor_type = "x86-64";
  int processor_count = 8;
  int processor_megahertz = 3000;
  int memory_megabytes = 8192;
  std::string graphics_name = "Intel Graphics";
  float notch_pixels = 0;
  /// Whether a camera can draw into a picture of its own, off the screen.
  bool render_textures = true;
  SystemLanguage language = SystemLanguage::English;
};

/// The machine that the game runs on. A run without a window leaves the desktop alone: it has a clipboard of its own,
/// and only notes the addresses that it would open.
class Device {
 public:
  /// Read from the machine at first use, unless set.
  static const DeviceFacts& Facts();
  static void SetFacts(DeviceFacts facts);
  static SystemLanguage Language() { return Facts().language; }

  /// The machine's identifier: the setting `device.id` where there is one, else a GUID that is made once and kept in
  /// the data folder, apart from `Prefs`, so that it outlasts a wipe of those. A machine that has none gives
  /// `kNoId`.
  static std::string Id();
  /// Keeps this as the data folder's identifier from now on.
  static void SetId(std::string_view id);
  static constexpr std::string_view kNoId = "00000000-0000-0000-0000-000000000000";

  static std::string Clipboard();
  static void SetClipboard(std::string_view text);

  /// Hands an http, https or mailto address to the player's browser or mail program. Anything else is refused with a
  /// warning. Returns whether it was handed over.
  static bool OpenUrl(std::string_view url);
  static const std::string& LastOpenedUrl();
};

}  // namespace lh
