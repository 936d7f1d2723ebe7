#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/routine.h"

namespace lh {

/// Takes one picture of the board of each stage in a range, for checking the levels' layouts by eye. It enters the
/// level of the first stage, runs the game clock ten times as fast with the tutorial switched off, and captures each
/// stage once it is being played, into "StageN_D.png" in the folder "StageScreenShot~" of the data folder (D only
/// labels the files). Each next stage is put on the board in place of the last. A stage without a level file is
/// logged and skipped. At every end the clock and the tutorial are as they were; at the end of the range a message
/// box says so and leads back home.
///
/// The routine runs on the application's routine runner, so it outlives the developers' panel that starts it and the
/// home state that the panel lives in: its counters are kept here.
class StageShots {
 public:
  static constexpr std::string_view kFolderName = "StageScreenShot~";
  static constexpr float kTimeScale = 10;
  /// Game time from the moment a stage is being played to its picture: the first one waits longer, behind the
  /// curtain of the level state.
  static constexpr float kFirstStageWait = 0.5f;
  static constexpr float kNextStageWait = 0.3f;

  /// Enters the level of `startStage` and queues the routine; it runs from a later frame.
  static void Start(int startStage, int endStage, int dimension);

  /// The stage to capture next, and the last of the range.
  static int NextStage() { return m_next; }
  static int EndStage() { return m_end; }

  static std::filesystem::path Folder();
  static std::filesystem::path PictureOf(int stage, int dimension);

 private:
  static std::string FileName(int stage, int dimension);
  static Routine TakePictures(std::filesystem::path folder, int dimension, int startStage);
  static bool IsPlaying(int stage);
  static void Capture(const std::filesystem::path& picture);
  /// Puts the stage on the board of the running level; false, logged, when it has no level file.
  static bool PutOnBoard(int stage, int dimension);
  static void LogMissing(int stage, int dimension);
  static void SpeedUp();
  static void Restore();
  static void ShowFinished(int dimension, int startStage);

  static inline int m_next = 0;
  static inline int m_end = 0;
};

}  // namespace lh
