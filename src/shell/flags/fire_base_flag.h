#pragma once

#include "shell/flags/cloud_flag.h"

namespace lh {

/// Remote flags from the remote configuration service. Each fetch is mirrored into the saved data, and every read goes
/// to that mirror: a fresh install runs on the callers' defaults, and a later start begins with the last fetch's
/// values. A flag is mirrored as an integer or as a text, and reads as absent when it is asked for as the other.
class FireBaseFlag final : public CloudFlagInterface {
 public:
  /// What the mirror's keys begin with.
  static constexpr std::string_view Tag = "FirebaseFlag";

  /// Does nothing while the service is unavailable or a fetch is running. The server data is not used.
  void LoadServerFlag(std::string_view serverData, Action onComplete) override;
  void SetLoadCondition(Callback<bool()> condition) override;

  using CloudFlagInterface::GetIntFlag;
  int GetIntFlag(std::string_view key, int defaultValue) const override;
  std::string GetStringFlag(std::string_view key) const override;

  bool IsActive() const override;
  void Update() override;
  bool IsLoadFinished() const override { return m_state == State::WriteToLocal; }

 private:
  enum class State { None, Fetching, FetchComplete, WaittingComplete, WriteToLocal };

  void Fetch();
  void Activate();
  void OnActivated(bool changed);
  void StepLoadCondition();
  void CompleteLoad();

  Action m_onComplete;
  State m_state = State::None;
  Callback<bool()> m_condition;
  float m_conditionFetchStartTime = 0;  ///< 0 until the condition has held.
};

}  // namespace lh
