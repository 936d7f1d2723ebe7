#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "resources/game_object_pool.h"
#include "stage/logic_block.h"

namespace lh {

class ClipPlayer;
class EffectBase;
class Node;
class SortingGroup;
class SpriteRenderer;
class UIAgileObject;
struct IceCageData;
struct WallData;

/// The tile of the board: a `LogicBlock` with a pooled view built from the template of its kind, and what a tile
/// carries besides its kind (the content of a cage or wall, snow, the festival mark) and the flags of the current step.
///
/// Views belong to the state's object pool and go back to it when the tile is freed or changes template; every
/// handle to a view part is cleared then, so that no tile reaches a view that another tile owns now. Tiles themselves
/// are never destroyed during play: they live in the board's pool (see GameArea).
class GameBlock final : public LogicBlock {
 public:
  static constexpr Vec3 BLOCK_SCALE{100, 100, 1};
  /// One cell, in drawing units.
  static constexpr float blockSize = 110;
  static inline int CurBlockID = 0;

  /// A tile with the view of a plain piece.
  GameBlock();
  /// A viewless copy of the logical state, for boards that do not draw.
  explicit GameBlock(const GameBlock* data);
  ~GameBlock() override;

  void Copy(const GameBlock& data);

  void SetIceCageElement(const IceCageData& data);
  void SetWallElement(const WallData& data);
  /// Lets the content of a broken cage or wall take the tile's place.
  bool TryChangeElement();
  GameElements GetChangedElement() const { return m_changedElement; }

  void PlayEatAnimation(const std::string& name);
  void RefreshPosition(int x, int y);
  void SetMaskAble(bool enable);
  void CreateMirror();
  void DestroyMirror();
  void Print(const std::string& tag) const;

  void ResetScale();
  void PlayIdleAnimation();
  void PlayOutLineAnimation();
  void StopOutLineAnimation();

  /// Pushes the view away from its cell; it comes back by itself.
  void AddImpact(Vec2 bombSpeed, float delay, float power);
  /// Moves the view along its push; once a frame.
  void Update();
  bool IsImpacting() const { return m_impactStartTime > 0; }

  void PlayAnimation(const std::string& animName) override;
  void RefreshBlockSprite() override;
  void RefreshOrder(int plus) override;
  void SetEatEffect() override;
  void SetSortOrder(int order) override;
  void SetIcon(const std::string& icon) override;
  void EmitAttachedParticle() override {}
  void SetVisible(bool val) override;
  void SetTransPosition(float x, float y, float z) override;
  void SetTransScale(float x, float y, float z) override;
  void SetTransRotation(float x, float y, float z) override;
  void StopAnim() override;
  void MakeFree() override;
  void MakeActive() override;
  void Eat() override;
  void SetMoveAble(bool value) override;
  void RefreshPrefab() override;

  int id = 0;
  Vec2 m_impactMove{0, 0};
  Vec2 m_impactMoveSpeed{0, 0};
  Vec2 m_impactMoveAcc{0, 0};
  float m_impactStartTime = 0;
  float m_impactEndTime = 0;
  Vec2 m_impactStartPos{0, 0};
  std::string EatAnimationName;
  std::string EatEffectName;
  std::string EatAudio;
  float EatEffectDelay = 0;

  // The view and its parts; empty when the tile has none.
  Ref<Node> m_blockTransform;
  Ref<Node> m_normalTrans;
  Ref<Node> m_specialTrans;
  Ref<SpriteRenderer> mainIcon;
  Ref<SpriteRenderer> snowPic;
  Ref<SpriteRenderer> festivalPic;
  Ref<SpriteRenderer> outLine;
  Ref<SpriteRenderer> subIcon;
  Ref<Node> m_mirrorTrans;
  Ref<SortingGroup> sort;
  Ref<ClipPlayer> m_animation;
  Ref<UIAgileObject> m_agileBlock;
  std::string m_currentAnim;
  Ref<Node> picNode;
  Ref<Node> effectNode;

  // Flags of the current step.
  bool genInStep = false;
  bool hitInStep = false;
  bool dropInStep = false;

  bool hasSnow = false;
  std::shared_ptr<EffectBase> snowEffect;
  bool hasFestival = false;
  /// The content of a cage or wall.
  GameElements subElement = GameElements::None;
  int subElementHp = 0;
  TBlockColor subElementColor = TBlockColor::None;
  /// A wall that holds a lamp instead of an element.
  bool hasCollectItem = false;
  /// The colours that a colour bottle has shown.
  std::vector<TBlockColor> usedColorList;

  GameElements lastPrefabElement = GameElements::None;
  bool m_stopAnim = false;
  GameElements m_changedElement = GameElements::None;
  bool bImpactEnd = false;
  float passTime = 0;
  bool m_makeFree = false;

 private:
  /// The kind, colour, hit points, state and flags.
  void CopyLogic(const GameBlock& data);

  // Views (game_block_view.cpp).
  bool CanBuildViews() const;
  Ref<Node> TakeView(const std::string& templateName);
  void ReturnView(Ref<Node>& view, GameObjectPool::FreeMode mode);
  void ReturnViews(GameObjectPool::FreeMode mode);
  void BindParts(bool plainTemplate);
  void ForgetParts();
  void StopSnowEffect();
  void MoveAway(Ref<Node>& view);

  // Pictures of the kinds with parts of their own (game_block_icon.cpp).
  Ref<Node> FindPart(std::string_view name) const;
  template <class T>
  Ref<T> FindPartComponent(std::string_view name) const;
  void ShowIceCage(const std::string& icon);
  void ShowVirus(const std::string& icon);
  void ShowWall(const std::string& icon);
  void ShowUnderCreamCan();
  void ShowCandyBox();
  void ShowFillColorBottle();
  void ShowPumpkin();
  void ShowGloves();
  void ShowPlain(const std::string& icon);
  void ShowSnow();

  // Animations (game_block_anim.cpp).
  void PlayVirusIdleLater();
  void StopAnimations();

  float BoardTime() const;
};

}  // namespace lh
