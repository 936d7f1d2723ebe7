/*
 * Reads the command line, then runs the game from opening the window to shutdown, and turns an
 * exception into a message and a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "framework/start_game.h"
#include "platform/audio/audio.h"
#include "platform/device/launch_options.h"
#include "platform/engine.h"
#include "platform/main_loop.h"
#include "platform/render/display.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// The options are applied first, so that they hold before the window and the game start.
// RunMainLoop keeps control until play ends.
void Play(const lh::LaunchOptions& options) {
  options.Apply(lh::LaunchOptions::DefaultData::PlayersOwn);
  lh::Display::OpenWindow("Lumenhall", kWindowWidth, kWindowHeight);
  lh::StartGame();
  lh::Audio::OpenDevice();
  lh::RunMainLoop();
  lh::Engine::Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App command_line("Lumenhall: a match-three puzzle with a home to decorate.");
  lh::LaunchOptions options;
  options.AddTo(command_line);
  // On a parse error or a request for help, this macro returns from main, so no window opens.
  CLI11_PARSE(command_line, argc, argv);

  try {
    Play(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumenhall: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
