/*
 * Turns the command line into one set of options, hands it to the driver and returns the driver's
 * result as the exit code. The date and the size are parsed by callbacks that write straight into
 * the options. A value they reject throws a validation error, which CLI11_PARSE reports and turns
 * into an exit before the driver starts. Standard exceptions from the driver itself are caught,
 * printed to standard error and end in EXIT_FAILURE.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "drive/driver.h"
#include "platform/core/text.h"

namespace {

constexpr int kLargestSide = 8192;

lh::DateTime ReadDate(const std::string& text) {
  const std::optional<lh::DateTime> date = lh::DateTime::TryParse(text);
  if (!date) {
    throw CLI::ValidationError("--now", "it should look like \"2026-01-31 09:00:00\"");
  }
  return *date;
}

lh::IVec2 ReadSize(const std::string& text) {
  const std::vector<std::string> sides = lh::Split(text, 'x');
  // A side that does not parse becomes 0, which the lower bound below rejects. The count of pieces
  // matters too: "720" alone would give 720 for both sides.
  const int width = lh::TryParse<int32_t>(sides.front()).value_or(0);
  const int height = lh::TryParse<int32_t>(sides.back()).value_or(0);
  if (sides.size() != 2 || std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
    throw CLI::ValidationError("--size", "it should look like 1280x720");
  }
  return {width, height};
}

void AddOptions(CLI::App& command_line, lh::drive::DriverOptions& options) {
  // The callbacks run during the parse and hold `options` by reference, so it must outlive that.
  const auto set_now = [&options](const std::string& text) { options.utc_now = ReadDate(text); };
  const auto set_size = [&options](const std::string& text) { options.size = ReadSize(text); };
  options.launch.AddTo(command_line);
  command_line.add_option("--seed", options.seed, "The seed of the game's random numbers")->capture_default_str();
  command_line.add_option_function<std::string>("--now", set_now, "The date and time at the start, in UTC");
  command_line.add_option_function<std::string>("--size", set_size, "The screen's size, such as 1280x720");
  command_line.add_option("SCRIPT", options.script, "The commands; by default standard input")
      ->check(CLI::ExistingFile);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App command_line("Runs Lumenhall without a window, from a script. docs/driver.md lists the commands.");
  lh::drive::DriverOptions options;
  AddOptions(command_line, options);
  CLI11_PARSE(command_line, argc, argv);

  try {
    return lh::drive::Drive(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumenhall-drive: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
