/*
 * Gathers the machine's facts from SDL, OpenGL, `uname`, the environment and the kernel's files
 * under /proc and /sys. A file or entry that cannot be read gives an empty text, or 0 for the
 * processor's speed, rather than an error.
 */
#include "platform/device/machine_facts.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/rounding.h"
#include "platform/core/text.h"

namespace lh {
namespace {

std::string FirstLine(const char* path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return std::string(Trim(line));
}

std::string ProcessorDetail(std::string_view name) {
  std::ifstream file("/proc/cpuinfo");
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with(name)) {
      // The first match wins, so this describes the first processor listed. Without a colon, `npos
      // + 1` wraps to 0 and the whole line is kept.
      return std::string(Trim(line.substr(line.find(':') + 1)));
    }
  }
  return "";
}

/// The top speed where the system tells it, since an idle processor runs far below that.
int ProcessorMegahertz() {
  const auto kilohertz = TryParse<int>(FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  // The system's figure is in kilohertz: 4200000 becomes 4200. The fallback is the current speed
  // from /proc/cpuinfo.
  return kilohertz ? *kilohertz / 1000 : RoundToInt(TryParse<double>(ProcessorDetail("cpu MHz")).value_or(0));
}

std::string OperatingSystem() {
  utsname system{};
  uname(&system);
  return std::string(system.sysname) + " " + system.release;
}

std::string GraphicsName() {
  // `glGetString` needs a current context, so it is not called without one.
  const GLubyte* name = SDL_GL_GetCurrentContext() ? glGetString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SystemLanguage UserLanguage() {
  // The first variable that is set and not empty decides, even if later ones differ.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* locale = std::getenv(variable); locale && *locale) {
      return LanguageOfLocale(locale);
    }
  }
  return SystemLanguage::English;
}

}  // namespace

DeviceFacts ReadMachineFacts() {
  // `notch_pixels` and `render_textures` are not asked for and keep their defaults. The
  // initializers must follow the order in which `DeviceFacts` declares its fields.
  return {
      .platform = SDL_GetPlatform(),
      .operating_system = OperatingSystem(),
      .model = FirstLine("/sys/class/dmi/id/product_name"),
      .brand = FirstLine("/sys/class/dmi/id/sys_vendor"),
      .product = FirstLine("/sys/class/dmi/id/product_family"),
      .processor_type = ProcessorDetail("model name"),
      .processor_count = SDL_GetCPUCount(),
      .processor_megahertz = ProcessorMegahertz(),
      .memory_megabytes = SDL_GetSystemRAM(),
      .graphics_name = GraphicsName(),
      .language = UserLanguage(),
  };
}

}  // namespace lh
