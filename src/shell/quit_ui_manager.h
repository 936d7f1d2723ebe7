#pragma once

namespace lh {

/// Walks through the running events whose progress a lost level would forfeit, so that the player can be warned of each
/// in turn before giving up.
class QuitUIManager {
 public:
  enum class LossAcitvity { None, SettingSail, RocketAssistedManager, Max };

  /// Moves on to the next such event; after the last, back to `None`.
  static void FindNextActivity();
  static LossAcitvity GetCurrentActivity() { return m_curActivity; }
  static void Reset() { m_curActivity = LossAcitvity::None; }

 private:
  static inline LossAcitvity m_curActivity = LossAcitvity::None;
};

}  // namespace lh
