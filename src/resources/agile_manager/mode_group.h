#pragma once

#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/scene/node.h"

namespace lh {

class BaseMode;

/// Plays one animation several times with the same settings, each start a fixed time after the one before. Every run is
/// an ordinary one of its mode. Like a builder, a group is never freed, and serves another caller once it has reported.
class ModeGroup : public Tracked {
 public:
  struct GroupEventArgs {
    /// Empty for flying copies.
    Ref<Node> obj;
    int index = 0;
    /// Whether this is the last run.
    bool IsOmega = false;
  };
  using Report = Callback<void(const GroupEventArgs&)>;

  ModeGroup();
  ModeGroup(const ModeGroup&) = delete;

  /// Only x and y count.
  ModeGroup& MoveTo(DVec3 to);
  ModeGroup& ScaleTo(Vec3 to);
  ModeGroup& RotateTo(Vec3 to);
  /// Called for the first run to finish, and for no other.
  ModeGroup& OnComplete(Report callback);
  /// Called for every run.
  ModeGroup& OnStart(Report callback);
  ModeGroup& SetTimeScale(float timeScale);
  /// The seconds between two starts.
  ModeGroup& DelySapce(float spacing);

  /// Throws, except in the derived classes.
  virtual void Play();
  /// Forgets the settings, and stops listening to the runs of the last use.
  void Reset();

 protected:
  /// Gives the run the group's settings and plays it.
  void PlayRun(BaseMode& run, const GroupEventArgs& place);

  std::string m_agileName;

 private:
  virtual void GoIdle() {}
  void ReportComplete(const GroupEventArgs& place);

  bool m_isfree = false;
  float m_dely = 0;
  float m_timeScale = 1;
  DVec3 m_moveTo{0};
  Vec3 m_scaleTo{0};
  Vec3 m_rotateTo{0};
  Report m_onComplete;
  Report m_onStart;
};

/// A group of runs on empty flying copies.
class Mode1Group final : public ModeGroup {
 public:
  void Prepare(std::string agileName, int count);
  void Play() override;

 private:
  void GoIdle() override;

  int m_count = 0;
};

/// A group of runs on objects of the scene.
class Mode2Group final : public ModeGroup {
 public:
  void Prepare(std::string agileName, std::vector<Ref<Node>> objs);
  void Play() override;

 private:
  void GoIdle() override;

  std::vector<Ref<Node>> m_objs;
};

}  // namespace lh
