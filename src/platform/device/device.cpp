/*
 * Answers for the machine from state kept for the whole process: facts read once, a private
 * clipboard and the last address opened. `Display::HasWindow` decides whether the clipboard and
 * addresses reach the desktop through SDL or stay in that state. The identifier comes from the
 * settings first and then from a file in the data folder.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/core/files.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/data_folder.h"
#include "platform/device/machine_facts.h"
#include "platform/device/settings.h"
#include "platform/render/display.h"

namespace lh {
namespace {

std::optional<DeviceFacts> g_facts;
std::string g_private_clipboard;
std::string g_last_opened_url;

bool IsOpenable(std::string_view url) {
  const std::string lower = ToLower(url);
  const bool has_scheme = lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
  // As signed values, the bytes of UTF-8 characters beyond ASCII would be negative and pass for
  // control characters.
  return has_scheme && std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

std::filesystem::path IdFile() {
  return DataFolder::Path() / "device_id";
}

}  // namespace

const DeviceFacts& Device::Facts() {
  if (!g_facts) {
    // The first call fixes the facts, so one made without a current GL context leaves the graphics
    // name empty until `SetFacts` replaces them.
    g_facts = ReadMachineFacts();
  }
  return *g_facts;
}

void Device::SetFacts(DeviceFacts facts) {
  g_facts = std::move(facts);
}

std::string Device::Id() {
  if (std::string set = Settings::Get("device.id"); !set.empty()) {
    return set;
  }
  // A missing file counts as a blank one, and both lead to a new identifier. `Trim` points into a
  // temporary that ends with this statement, hence the copy.
  std::string id(Trim(ReadFile(IdFile()).value_or("")));
  if (id.empty()) {
    id = Guid::New();
    SetId(id);
  }
  return id;
}

void Device::SetId(std::string_view id) {
  WriteFileAtomically(IdFile(), id, FileAccess::OwnerOnly);
}

std::string Device::Clipboard() {
  if (!Display::HasWindow()) {
    return g_private_clipboard;
  }
  // SDL allocates the text, so it must go back through `SDL_free`.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? text.get() : "";
}

void Device::SetClipboard(std::string_view text) {
  if (!Display::HasWindow()) {
    g_private_clipboard = text;
  } else if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    Log::Warning(std::string("The clipboard cannot be written: ") + SDL_GetError());
  }
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsOpenable(url)) {
    Log::Warning("Only web and mail addresses are opened");
    return false;
  }
  // Noted before the attempt, so `LastOpenedUrl` also gives an address that SDL then failed to
  // open.
  g_last_opened_url = url;
  // SDL starts the desktop's opener with the address as its one argument; no shell reads it as a command.
  if (Display::HasWindow() && SDL_OpenURL(g_last_opened_url.c_str()) != 0) {
    Log::Warning(std::string("The address cannot be opened: ") + SDL_GetError());
    return false;
  }
  return true;
}

const std::string& Device::LastOpenedUrl() {
  return g_last_opened_url;
}

}  // namespace lh
