#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {

class Box;
class Button;
class Image;
class Text;
struct PurchaseOrder;

/// The shop: packages and piles of coins for real money, in two views of one window. The first page shows up to three
/// packages and the three piles that suit what the player has spent; the list shows everything side by side. The
/// club's row opens the club's window instead of buying. A purchase pays the offer, counts it, and removes ads.
///
/// The rows are made when the window is, so which offers it has follows the subscription of that moment; what is sold
/// out, the first page's choice and the piles' markers follow each show.
class UIShop final : public UIWindow {
 public:
  using ShopItem = PurchaseSetting::ShopItem;

  /// A package's row.
  class PackageObject {
   public:
    PackageObject(Ref<Node> row, const ShopItem& offer);
    /// Its words, pictures and button, once.
    void Init(UIShop& shop);
    void Show();
    void HideEffect();
    void SetSlimMode(bool slim);
    void SetParent(Ref<Node> parent);

    Ref<Node> obj;
    const ShopItem* shopItem;
    bool isSubscribeItem = false;

   private:
    void FillRewards();
    void FillTestGroupReward(const CommonReward& reward);
    void PlaceTestGroupBoards(bool unlimitedLives);
    int FillReward(const CommonReward& reward, int slot);
    void ShowGems(int count);
    void RefreshTexts();

    Ref<Image> icon;
    Ref<Box> diamond;
    Ref<Text> name;
    Ref<Text> diamondCount;
    Ref<Text> priceText;
    Ref<Text> normalText;
    std::array<Ref<Node>, 3> horTrans;
    std::array<Ref<Image>, 6> itemImage;
    std::array<Ref<Text>, 6> itemCount;
    Ref<Button> btn;
    std::array<Ref<Node>, 3> effects;
    Ref<Image> nameFlag;
    bool m_silmMode = false;
    bool m_modeSet = false;
  };

  /// A pile of coins' row.
  class CoinObject {
   public:
    CoinObject(Ref<Node> row, const ShopItem& offer);
    void Init(UIShop& shop);
    /// Its markers, at every show.
    void Refresh();
    void SetFatMode(bool fat);
    void SetParent(Ref<Node> parent);

    Ref<Node> obj;
    const ShopItem* shopItem;

   private:
    int Amount() const;

    Ref<Text> count;
    Ref<Text> price;
    Ref<Node> doubleTag;
    Ref<Text> doubleCount;
    Ref<Node> discountTag;
    Ref<Text> discountCount;
    Ref<Button> btn;
    bool m_fatMode = false;
    bool m_modeSet = false;
  };

  void SetView(bool showExtra);
  void OnBuyItem(const ShopItem& offer);
  static std::array<int, 3> GetNormalCoinShopItemId();

  /// For the tests and the driver: the rows as they stand.
  const std::vector<std::unique_ptr<PackageObject>>& PackageRows() const { return m_packObjs; }
  const std::vector<std::unique_ptr<CoinObject>>& CoinRows() const { return m_coinObjs; }

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnBackKey() override;

 private:
  void TakeSource();
  void RefreshShopItemList();
  void InitPool();
  void Reset();
  void InitEvent();
  void RefreshCoinObj();
  void SetNormalView();
  void SetExtraView();
  void PlaceNormalCoins();
  void ShowExtraPackages(int& hidden);
  void ShowExtraCoins();
  PackageObject* PackRowOf(const ShopItem* offer);
  CoinObject* CoinRowOf(int shopItemId);
  void OnOrder(const ShopItem& offer, const PurchaseOrder& order);
  void ClosePop();

  static inline Ref<Node> m_packDefault;
  static inline Ref<Node> m_coinDefault;
  static inline Ref<Node> m_normalBoard;
  static inline Ref<Node> m_extraBoard;
  static inline Ref<Node> m_removeAdsFlag;

  std::array<Ref<Node>, 3> coinGroup;
  /// Where the player came from, as the opener set it: every purchase of this visit counts for it.
  std::string m_source;
  std::vector<const ShopItem*> m_packItemList;
  std::vector<const ShopItem*> m_coinItemList;
  std::vector<std::unique_ptr<PackageObject>> m_packObjs;
  std::vector<std::unique_ptr<CoinObject>> m_coinObjs;
  Ref<Node> extraItem;
  Ref<Button> closeBtn;
  Ref<Button> extraBtn;
  bool m_initEvent = false;
};

}  // namespace lh
