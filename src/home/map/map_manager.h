#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/records/room_data.h"
#include "home/user_chapter_manager.h"
#include "platform/core/callback.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"

namespace lh {

class Box;
class Button;
struct Curve;
class CameraFocusCurve;
class ClipPlayer;
class Image;
class Node;
class ParticleEffect;
class Text;

enum class MapMode { None, Normal, Preview, FurnitureSelector, Hide };

/// The overlay on the decorated room: a button over every piece of furniture, the selector with its price and style
/// boards, and the map camera that zooms onto a piece. One overlay for the process, built by the first visit home.
///
/// The modes and the input guard live in `map_manager.cpp`, the buttons in `map_buttons.cpp`, the boards in
/// `map_selector.cpp`, buying in `map_buying.cpp` and the camera in `map_camera.cpp`.
class MapManager {
 public:
  enum class MapSelectorMode { None, UnlockFur, UnlockObj, SelectObj, PlayingAnim, Hide };
  enum class MapBtnMode { None, CanBuild, Hide, ShowPercent, CanChange, Lock };

  /// The slots of a room, and so the buttons of the overlay.
  static constexpr int kButtonCount = 30;
  static constexpr int kStyleButtons = 3;
  /// Clicks closer together than this are taken for one.
  static constexpr float kClickInterval = 0.3f;

  /// The button over one piece of furniture: what it shows says what the player may do with the piece.
  class MapBtn {
   public:
    explicit MapBtn(Ref<Node> templateButton);

    const std::shared_ptr<FurnitureData>& Furniture() const { return m_furniture; }
    Ref<Node> Obj() const { return m_obj; }
    MapBtnMode Mode() const { return m_mode; }

    void OnRoomChange(std::shared_ptr<FurnitureData> furniture);
    void AutoChangeMode();
    void RefreshPrefab();
    void SetCanBuildEffect(bool show);
    void Hide();
    bool OnClickBtn();
    /// "1/3", or nothing once every style is unlocked.
    std::string GetUnlockPrecentStr() const;

   private:
    static bool IsUseFinishTag();
    bool AllObjUnlocked() const;
    int UnlockedStyles() const;
    void ShowIcon(const std::string& sprite, float size);
    void ShowBuiltIcon(const std::string& plainSprite);
    void ShowAgile(Action completion = nullptr);
    void HideAgile(Action completion = nullptr);
    void StopFrameAnimation();
    bool OpenBuilt();
    bool OpenUnbuilt();
    bool TellLocked();

    MapBtnMode m_mode = MapBtnMode::None;
    std::shared_ptr<FurnitureData> m_furniture;
    Ref<Node> m_obj;
    Ref<Image> m_img;
    Ref<Button> m_btn;
    std::shared_ptr<ParticleEffect> m_effect;
    Ref<Text> m_percentText;
    bool m_isShow = false;
    Ref<ClipPlayer> m_anim;
    Ref<Node> m_finishTag;
    Ref<Node> m_storyTips;
  };

  /// The 30 buttons; button i serves piece i of the room's list.
  class MapBtnList {
   public:
    void Init();
    void OnRoomChange(int chapterId, int roomOrder);
    void Show();
    void Hide();
    MapBtn* GetMapBtn(int furnitureId);
    const std::vector<std::unique_ptr<MapBtn>>& Buttons() const { return m_mapBtns; }

   private:
    std::vector<std::unique_ptr<MapBtn>> m_mapBtns;
  };

  static void Create();

  /// The overlay ignores taps while locked.
  static void LockEvent();
  static void UnLockEvent();

  static void ChangeMode(MapMode mode);
  static MapMode GetMapMode();
  static MapMode CurrentMode() { return GetMapMode(); }
  /// An overlay animation or a build runs.
  static bool IsPlayingAgile();
  static void SetPlayingAgile(bool playing) { m_isPlayingAgile = playing; }
  /// True when the overlay took the back key.
  static bool OnBackKey();
  /// Bracket the build animation of a piece; `unlock` says that it was just bought.
  static void OnStartAnim();
  static void OnAnimPlayEnd(bool unlock);

  /// A room became current.
  static void OnRoomChange(int chapterId, int roomOrder);
  /// Works out which pieces may be built now.
  static void RefreshCanBuildList();
  /// A story's route makes this the one piece on offer, until it is built; -1 lifts that.
  static void SetChooseFurnitureId(int furnitureId);
  /// The piece that the selector works on.
  static int GetFurnitureId();
  /// A tap on a built piece in the room.
  static void ProcessChapterEvent(const std::shared_ptr<FurnitureData>& furniture);

  /// The map camera zooms onto a piece of the current room, or back to the whole room. `completion` runs when the
  /// camera has arrived, also at once when it had nowhere to go.
  static void FocusFurniture(int furnitureId, Action completion = nullptr);
  static void FocusRoomCenter(Action completion = nullptr);

  // The selector (map_selector.cpp).

  static void ChangeSelectorMode(MapSelectorMode mode);
  static MapSelectorMode GetSelectorMode() { return m_curSelectorMode; }
  static void RefreshFurObjBoard();
  static std::string GetLockBoardTextStr();
  static DVec3 GetFurnitureObjPos();
  /// The price of the piece at the newest room's level, in the currency that the room is paid in.
  static int FurniturePrice(const FurnitureData& furniture);

  // Buying (map_buying.cpp).

  /// False, with nothing done, when the player cannot pay.
  static bool UnlockCurFurniture();
  static void CancleSelect();
  /// The counter of watched ads of a style of a piece of the current room.
  static std::string AdsCountKey(int furnitureId, int styleId);

  /// Attach a guarded click: ignored while locked, while an animation runs and within `kClickInterval` of the last.
  static void AddClickEvent(Ref<Button> button, Callback<bool()> action);
  static void AddClickEvent(Ref<Button> button, Action action);

  /// What the buttons offer now.
  static const OrderedSet<int>& CanBuildFurnitures() { return m_canBuildFurnituresId; }
  static const MapBtnList& Buttons() { return mapBtnList; }
  static Ref<Node> Root() { return m_map; }

  /// The map's click guard: not while it is locked or its buttons come in, nor soon after the last click.
  static bool AcceptsClick();

 private:
  static void SetCloseBtnActive(bool active);
  static void SetPreviewMask(bool active);
  static void BoardSetActive(Ref<Node> board, bool active);
  static void SetUnderBtnActive(bool active);
  static void HoldProgress(bool held);
  static void ClosePreview();
  static void ReturnToLastMode();
  static void FindSelector();
  static void MakeStyleButtons();
  static void FitRoom(const RoomData& room);

  // Can-build list (map_buttons.cpp).
  static bool KeepChosenFurniture();
  static void AddLowestPriorityPieces();

  // Selector (map_selector.cpp).
  static void ShowPriceBoard();
  static void ShowFestivalPrice(int price);
  static void ShowCoinPrice(int price);
  static void PlacePriceText(Vec2 skin1, Vec2 others);
  static void PlacePriceBoard();
  static Rect PriceBoardRoom(const Node& space);
  static void PointArrowAt(float x, float boardWidth);
  static void ShowLockBoard();
  static void ShowStyleBoard();
  static void ChooseBoardStyle();
  static void FillStyleButton(int index);
  static void SetStyleFrame(int index);

  // Buying (map_buying.cpp).
  static void OnBuyClick();
  static void AcceptPrice();
  static void AcceptCoinPrice(int price);
  static void AcceptFestivalPrice(int price);
  static void OnStyleClick(int index);
  static void OnOkClick();
  static void OkOnStyleBoard();
  static void OkOnLockBoard();
  static void PayStyleWithGems(int gems);
  static void OnAdWatched(std::shared_ptr<FurnitureData> furniture, FurnitureData::Item style);
  static void OnCloseClick();
  static void OnUnderClick();
  static void LeaveSelector();
  static void PlayChosenStyle();
  static void KeepChosenStyle();
  static void Preview(const FurnitureData::Item& style, bool withAgile, Action completion = nullptr);
  static bool IsCurFurBuilt();
  static UserChapterManager::BuildResult StyleState(const FurnitureData::Item& style);

  // Camera (map_camera.cpp).
  static void RefreshFocusData();
  static void FocusFurniture(const FurnitureData& furniture, Action completion);
  static void MoveCamera(float size, Vec3 position, float seconds, const Curve& curve, Action completion);

  static inline Ref<Node> m_map;
  static inline Ref<Node> m_defaultBtn;
  static inline Ref<Node> m_selector;
  static inline Ref<Node> m_furPart;
  static inline Ref<Node> m_unlockObjPart;
  static inline Ref<Node> m_selectBoard;
  static inline Ref<Node> m_selectUnlockBoard;
  static inline Ref<Node> m_arrowUp;
  static inline Ref<Node> m_arrowDown;
  static inline Ref<Node> m_subscribeDiscount;
  static inline std::array<Ref<Node>, kStyleButtons> m_furObjs;
  static inline int m_chooseFurnitureId = 0;
  /// The room in which the forced piece was chosen; it holds nowhere else.
  static inline int m_chooseRoomId = 0;
  static inline OrderedSet<int> m_canBuildFurnituresId;
  static inline MapBtnList mapBtnList;
  static inline Ref<Text> m_furName;
  static inline Ref<Text> m_unlockObjText;
  static inline Ref<Text> m_furUnlockNum;
  static inline Ref<Text> m_discountCoinText;
  static inline Ref<Button> m_underBtn;
  static inline Ref<Button> m_furOkBtn;
  static inline Ref<Button> m_furCancelBtn;
  static inline Ref<Button> m_closePreviewBtn;
  static inline bool m_lockEvent = false;
  static inline float m_clickTime = 0;
  static inline std::optional<FurnitureData::Item> m_currentSelectObj;
  static inline std::optional<FurnitureData::Item> m_ObjOrigin;
  static inline std::shared_ptr<FurnitureData> m_curFur;
  static inline MapMode m_curMode = MapMode::None;
  static inline MapMode m_lastMode = MapMode::None;
  static inline MapSelectorMode m_curSelectorMode = MapSelectorMode::None;
  static inline MapSelectorMode m_lastSelectorMode = MapSelectorMode::None;
  static inline bool m_isPlayingAgile = false;
  static inline Ref<Image> m_coinIcon;
  static inline Ref<Node> m_festivalCoinNotEnough;
  static inline Ref<CameraFocusCurve> cameraFocusCurve;
  static inline bool m_isUseCoinUnlock = false;
  static inline Ref<Node> m_previewMask;
  /// The parents that carry the room's scaling, so that buttons and the price board stay on their pieces.
  static inline std::vector<Ref<Node>> m_roomSpaces;

 public:
  static inline float defaultCameraSize = 0;
  static inline float focusZoom = 0.8f;
  static inline float cameraLimitTop = 0;
  static inline float cameraLimitBottom = 0;
  static inline float cameraLimitLeft = 0;
  static inline float cameraLimitRight = 0;
  static inline bool isFocusing = false;
};

}  // namespace lh
