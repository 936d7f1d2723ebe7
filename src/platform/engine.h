#pragma once

namespace lh {

/// Puts the engine's facilities together: it starts them, runs them frame by frame in a fixed order, and ends them.
class Engine {
 public:
  static constexpr double kFixedStep = 1.0 / 60;

  /// Makes the engine's components known to templates. Harmless to repeat.
  static void RegisterComponents();

  /// Runs one frame, that much real time after the last. It does not draw.
  static void RunFrame(double seconds = kFixedStep);

  /// Tells the game that the program ends, saves, and destroys the scene.
  static void Shutdown();
};

}  // namespace lh
