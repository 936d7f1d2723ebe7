#pragma once

#include <string>
#include <vector>

#include "resources/agile_manager/agile_order.h"
#include "resources/agile_manager/base_mode.h"

namespace lh {

class Camera;

/// A run on a flying copy: a pooled object on the animation layer that shows a sprite, carries an object, or is empty.
/// Points may lie in the world of any camera. They are taken to where they show on the screen at the time of the call,
/// so a piece can fly from the board to a counter in the interface.
class Mode1Agile final : public BaseMode {
 public:
  void Prepare(std::string agileName);

  // What flies: an object or a sprite, never both.

  /// A bare carrier, for an animation whose effects are all there is to see.
  Mode1Agile& Object();
  /// At the end the object goes back to the state's pool if it came from there, and is destroyed if not.
  Mode1Agile& Object(Ref<Node> object);
  Mode1Agile& Image(std::string sprite);
  /// The size is the copy's scale, at which 100 shows the sprite as large as it is.
  Mode1Agile& Image(std::string sprite, Vec2 size);

  Mode1Agile& ChangeAgile(std::string agileName);
  /// The band from which it takes its sorting order, unless it has a depth above 1.
  Mode1Agile& Order(AgileOrder order);
  using BaseMode::Depth;
  /// Flies under that parent instead of the layer.
  Mode1Agile& Depth(Ref<Node> parent, int depth);
  /// Hides an object given before this until the start.
  Mode1Agile& Delay(float seconds) override;

  Mode1Agile& SetStartPos(DVec3 point);
  /// Added to the position at the start.
  Mode1Agile& SetStartLocalPos(Vec3 offset);
  Mode1Agile& SetStartScale(Vec3 scale);
  Mode1Agile& SetStartRotate(Vec3 angles);

  Mode1Agile& MoveFromTo(DVec3 from, DVec3 to) override;
  Mode1Agile& ThenMoveTo(DVec3 to) override;
  Mode1Agile& MoveTo(DVec2 to) override;
  /// Without an offset the point is taken as it is, in the world of the animation camera.
  using BaseMode::RotateToPosition;
  Mode1Agile& RotateToPosition(DVec3 point, Vec3 offset) override;

  // Runs that start with this one, whatever their delay. `Merge` opens a level of copies that hang under the first copy
  // of the level before, and `MergeBrother` adds to the level opened last; before any `Merge` it is never played.

  Mode1Agile& Merge(Mode1Agile& run);
  Mode1Agile& Merge(std::string agileName);
  Mode1Agile& Merge(std::string agileName, std::string sprite, Vec2 size = Vec2(0));
  Mode1Agile& MergeBrother(Mode1Agile& run);
  Mode1Agile& MergeBrother(std::string agileName);
  Mode1Agile& MergeBrother(std::string agileName, std::string sprite, Vec2 size = Vec2(0));

  /// Keeps the kind of copy, the carried object and the parent.
  Mode1Agile& GoOn(std::string agileName) override;

  /// The flying copy, once the run has started.
  Ref<Node> GetTrans() const;
  /// The first running camera that has the point on the screen; failing that, the first of all.
  static Ref<Camera> GetWorkingCamera(DVec3 point);
  /// Ends the flight: gives back the copy, what it carried and the builder.
  void Release();

 private:
  static DVec3 ToLayer(DVec3 point);
  static Mode1Agile& NewMerged(std::string agileName);

  void Reset() override;
  Ref<UIAgileObject> GetAgile() override;
  void PlayAgile() override;
  void Finish() override { Release(); }

  void TakeSortingOrder();
  void ShowImage();
  void CarryObject();
  void StartMerged();
  void TakeStartPose();
  /// A flight that shows nothing is a fault of its content, or of the code that names what it carries.
  void CheckSomethingFlies();
  void ReleaseCopy();
  void ReleaseObject();

  AgileMode1Type m_mode1Type{};
  Ref<Node> m_obj;
  bool m_objectGiven = false;
  std::string m_image;
  Vec2 m_scale{0};
  AgileOrder m_order = AgileOrder::Low;
  Ref<Node> m_parent;
  Ref<Node> m_saveParent;
  DVec3 m_startWorldPos{0};
  Vec3 m_startLocalPos{0};
  Vec3 m_startRotate{0};
  Vec3 m_startScale{0};
  std::vector<std::vector<Mode1Agile*>> m_mergeItems;
};

}  // namespace lh
