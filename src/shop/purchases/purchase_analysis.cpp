/*
 * Counts completed purchases and reports how orders end. OnAnalysis is the entry: it sorts by
 * order state, stores the new totals through CountPurchase, and only then sends the events through
 * ReportPurchase. LoadTotals must have run before, since the counting adds to the members and
 * writes them back over the stored values. OnBeforeComplete has to run before the order's goods
 * are granted, because it notes the gems and boosters that the report compares with the current
 * ones.
 */
#include <cmath>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/text.h"
#include "platform/services/design_analytics.h"
#include "platform/services/install_attribution.h"
#include "platform/services/social_events.h"
#include "platform/services/token_attribution.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shop/purchases/purchase_manager.h"

// The totals of completed purchases, and the reports of every outcome. A receipt goes to the business event alone:
// no log line, journal entry or crash report quotes it.

namespace lh {
namespace {

constexpr const char* kTotalKey = "TotalPurchase";
constexpr const char* kTimeKey = "LastPurchaseTime";
constexpr const char* kItemKey = "LastPurchaseItem";
constexpr const char* kCountKey = "PurchaseCount";
constexpr const char* kUsd = "USD";

/// The receipt as the billing service hands it: an object whose "Payload" is the text of another.
struct ReceiptEnvelope {
  std::string Payload;
  LH_JSON_FIELDS(Payload);
};

struct ReceiptPayload {
  std::string json;
  std::string signature;
  LH_JSON_FIELDS(json, signature);
};

int BoosterCount() {
  // Without an item manager the count is 0, so the report can still go out.
  return GameUserItemManager::Instance ? GameUserItemManager::Instance->GetNormalItemCount() : 0;
}

int Gems() {
  return LocalUser::Current().Money;
}

/// False for a receipt of another shape; the reason names no part of it.
bool ReadReceipt(const std::string& receipt, ReceiptPayload& payload) {
  const std::optional<ReceiptEnvelope> envelope = TryFromJsonText<ReceiptEnvelope>(receipt);
  if (!envelope || IsBlank(envelope->Payload)) {
    return false;
  }
  const std::optional<ReceiptPayload> inner = TryFromJsonText<ReceiptPayload>(envelope->Payload);
  if (!inner || inner->json.empty() || inner->signature.empty()) {
    return false;
  }
  // Written only when both levels parsed and both texts are filled; a false return leaves the
  // caller's payload unchanged.
  payload = *inner;
  return true;
}

void SendBusinessEvent(const PurchaseOrder& order, const std::string& receipt) {
  ReceiptPayload payload;
  // An unreadable receipt costs only the business event. The function returns normally, so the
  // rest of the report goes on.
  if (!ReadReceipt(receipt, payload)) {
    GameDebug::LogError("Purchase",
                        "GA:Purchase Error! the receipt is not an object with a payload of data and signature");
    GA::LogEvent("Payment:TookenError");
    return;
  }
  DesignAnalytics::Get().AddBusinessEvent({.currency = kUsd,
                                           .cents = static_cast<int>(std::lround(order.price * 100.0f)),
                                           .item_type = EnumName(order.type),
                                           .item_id = order.title,
                                           .cart_type = order.purchaseSource,
                                           .receipt = payload.json,
                                           .signature = payload.signature});
}

// The previous argument is the total before this order. The member cannot be used for that, since
// it already includes the order by now.
void SendRevenueEvents(const PurchaseOrder& order, float previous) {
  const std::string& source = order.purchaseSource;
  const float price = order.price;
  InstallAttribution::Get().SendEvent("af_purchase", {{"af_content_type", source},
                                                      {"af_currency", kUsd},
                                                      {"af_revenue", PurchaseManager::PriceText(price)},
                                                      {"af_quantity", "1"}});
  TokenAttribution::Get().Track({.token = App::Skin().AdjustKey_Purchase,
                                 .revenue = static_cast<double>(price),
                                 .currency = kUsd,
                                 .transaction_id = order.orderId,
                                 .partner_parameters = {{"source", source}}});
  const EventValues revenue{{FireBaseDimension::Currency, kUsd},
                            {FireBaseDimension::Value, price},
                            {FireBaseDimension::Coupon, "PurchaseRevenue"}};
  FireBaseDimension::LogEvent("purchase", revenue);
  FireBaseDimension::LogEvent("HighValueUser", revenue);
  TokenAttribution::Get().Track({.token = App::Skin().AdjustKey_HighValueUser});
  // Exactly 0 means that nothing was counted before, so this is the first purchase.
  if (previous == 0) {
    FireBaseDimension::LogEvent("Purchase1st_" + source, {{FireBaseDimension::Value, price}});
    GA::LogEvent("Payment:First:" + source);
    App::AddHighValueUserScore("Purchase");
  }
  // Sent by default; a flag value other than 1 turns it off.
  if (CloudFlag::Instance().GetIntFlag("OpenFBPurchaseEvent", 1) == 1) {
    SocialEvents::Get().LogPurchase(price, kUsd);
  }
  FireBaseDimension::LogEvent("Purchase_" + source, {{FireBaseDimension::Value, price}});
}

}  // namespace

void PurchaseManager::LoadTotals() {
  TotalPurchase = DB::GetFloat(kTotalKey, 0);
  PurchaseCount = DB::GetInt(kCountKey, 0);
  LastPurchaseItem = DB::GetString(kItemKey);
  // With nothing stored, the last purchase time is the current time, not an empty date.
  LastPurchaseTime = DateTime(DB::GetLong(kTimeKey, GlobalVars::TimeNow().Ticks()));
}

void PurchaseManager::OnBeforeComplete(const PurchaseOrder& order) {
  // Other outcomes leave the noted amounts alone.
  if (order.state != OrderState::Complete) {
    return;
  }
  m_tmpMoney = Gems();
  m_tmpItemCount = BoosterCount();
}

void PurchaseManager::CountPurchase(const PurchaseOrder& order) {
  // The members are changed first and then stored whole. Had the stored totals not been loaded,
  // this would replace them with this order's figures alone.
  TotalPurchase += order.price;
  LastPurchaseTime = GlobalVars::TimeNow();
  LastPurchaseItem = order.purchaseId;
  PurchaseCount += 1;
  DB::SetFloat(kTotalKey, TotalPurchase);
  DB::SetLong(kTimeKey, LastPurchaseTime.Ticks());
  DB::SetString(kItemKey, LastPurchaseItem);
  DB::SetInt(kCountKey, PurchaseCount);
  GA::LogEvent("Payment:Success");
}

void PurchaseManager::ReportPurchase(const PurchaseOrder& order, const std::string& receipt, float previous) {
  SendRevenueEvents(order, previous);
  // The current amounts are read now and the earlier ones come from OnBeforeComplete: 100 gems
  // before and 600 now show that the player gained 500.
  FireBaseDimension::LogEvent("tx_purchase_complete", {{"value", order.price},
                                                       {"CurrentMoney", int64_t{Gems()}},
                                                       {"CurrentItem", int64_t{BoosterCount()}},
                                                       {"PreMoney", int64_t{m_tmpMoney}},
                                                       {"PreItem", int64_t{m_tmpItemCount}},
                                                       {"Source", order.purchaseSource},
                                                       {"FaileCount", int64_t{GameLogic::SameStageFailCount()}}});
  // Cleared once the event has them, so a later report without its own OnBeforeComplete shows 0
  // and not this order's amounts.
  m_tmpMoney = 0;
  m_tmpItemCount = 0;
  SendBusinessEvent(order, receipt);
  if (order.isSupplement) {
    GA::LogEvent("Payment:Supplement", 1);
  }
  if (App::AIPurchase == 1) {
    GA::LogEvent("Payment:AI_Success");
  }
  LocalUser::Current().LogRevenuePurchase(order.price);
  // Comes last, so listeners hear of the order only if none of the steps above threw.
  OnBuyAnalytics.Raise(order, receipt);
}

void PurchaseManager::OnAnalysis(const PurchaseOrder& order, const std::string& receipt) {
  // Returns before any counting, so purchases in develop mode do not touch the stored totals
  // either.
  if (App::DevelopMode()) {
    GameDebug::LogError("PurchaseManager", "OnAnalysis:Develop Mode skip analysis!");
    return;
  }
  switch (order.state) {
    case OrderState::Error:
      // A failed order without a receipt sends two events, this one and the general error.
      if (IsBlank(receipt)) {
        GA::LogEvent("Payment:TookenNull");
      }
      GA::LogEvent("Payment:Error", 1);
      return;
    case OrderState::Cancel:
      GA::LogEvent("Payment:UserCancel", 1);
      return;
    case OrderState::Complete:
      break;
    default:
      return;
  }
  // A completed order without a receipt is neither added to the totals nor reported as revenue;
  // this event is its only trace here.
  if (IsBlank(receipt)) {
    GA::LogEvent("Payment:TookenNull_Complete");
    return;
  }
  // Must be read before CountPurchase raises the total: a first order of 4.99 passes 0 on, which
  // marks it as the first.
  const float previous = TotalPurchase;
  CountPurchase(order);
  // Keeps a failing report from reaching the caller as an exception. Events sent before the throw
  // stay sent, and the ones after it are skipped.
  try {
    ReportPurchase(order, receipt, previous);
  } catch (const std::exception& failure) {
    // The totals are stored already; the source stays for whoever looks into it.
    GameDebug::LogError("Purchase:", failure.what());
    GA::LogEvent("Payment:InnerError", 1);
    return;
  }
  // Reached only after a full report, so the next order does not inherit this source.
  GlobalVars::PurchaseSource.clear();
}

}  // namespace lh
