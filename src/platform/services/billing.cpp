/*
 * Simulates an app store's billing, with purchases and subscriptions kept in a JSON file. `Buy`
 * queues a request and `Answer` queues an answer; `AnswerWaiting` pairs them, `Settle` records the
 * purchase, and `Deliver` posts the result to the buyer. The purchase listener gets what comes
 * outside that path: purchases handed over on connecting, subscriptions restored, and pending
 * purchases that fall due. These paths share `m_file`, and save it before they hand over anything
 * that changed it.
 */
#include "platform/services/billing.h"

#include <algorithm>
#include <deque>

#include "platform/core/date_time.h"
#include "platform/core/files.h"
#include "platform/core/guid.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"
#include "platform/net/http.h"
#include "platform/scene/loop.h"
#include "platform/services/stand_in_card.h"

namespace lh {
namespace {

constexpr const char* kFileName = "billing-standin.json";
constexpr const char* kPrice = "US$4.99";
constexpr const char* kCurrency = "USD";
/// Of wall clock, for a purchase answered "Later".
constexpr int64_t kPendingSeconds = 60;

/// What the stand-in keeps of a purchase until it is acknowledged.
struct KeptPurchase {
  std::string orderId;
  std::string productId;
  std::string receipt;
  /// Ticks of UTC when a pending purchase goes through; 0 once it has.
  int64_t pendingUntil = 0;

  LH_JSON_FIELDS(orderId, productId, receipt, pendingUntil);
};

// Subscriptions are kept apart from purchases because acknowledging removes the purchase, while
// the subscription runs on until `Lapse`.
struct BillingFile {
  std::vector<KeptPurchase> purchases;
  std::vector<std::string> subscriptions;

  LH_JSON_FIELDS(purchases, subscriptions);
};

struct ReceiptData {
  std::string orderId;
  std::string productId;
  int64_t purchaseTime = 0;
  LH_JSON_FIELDS(orderId, productId, purchaseTime);
};

struct ReceiptPayload {
  std::string json;
  std::string signature;
  LH_JSON_FIELDS(json, signature);
};

struct Receipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
  LH_JSON_FIELDS(Store, TransactionID, Payload);
};

/// Shaped as a phone's store hands it over; the signature is made up.
std::string MakeReceipt(const std::string& orderId, const std::string& productId) {
  // The layers are nested as text: the data is a string inside the payload, and the payload a
  // string inside the receipt. A reader therefore parses JSON three times to reach the purchase
  // time.
  const ReceiptData data{orderId, productId, WallClock::UtcNow().Ticks()};
  const ReceiptPayload payload{ToJsonText(data), Guid::New()};
  return ToJsonText(Receipt{"StandIn", orderId, ToJsonText(payload)});
}

class LocalBilling final : public Billing {
 public:
  LocalBilling() { Read(); }

  void SetPurchaseListener(Callback<void(const BillingResult&)> listener) override { m_onPurchase = listener; }
  void SetLapseListener(Callback<void(const std::string&)> listener) override { m_onLapse = listener; }

  void Connect(const std::vector<BillingProduct>& products, Callback<void(bool)> done) override {
    m_products = products;
    // Set at once, so `LocalPrice` can answer before `done` comes. The posted action calls `done`
    // first, so the caller knows the outcome before old purchases reach the listener.
    m_connected = Http::IsReachable();
    Loop::Post(Action(this, [this, done] {
      done(m_connected);
      if (m_connected) {
        HandOverAtStart();
      }
    }));
  }

  std::string LocalPrice(const std::string& productId) const override {
    return m_connected && Knows(productId) ? PriceOf(productId) : "";
  }

  std::string CurrencyCode(const std::string& productId) const override { return Knows(productId) ? kCurrency : ""; }

  void Buy(const std::string& productId, const std::string& orderId,
           Callback<void(const BillingResult&)> done) override {
    // The network is checked again because it may have gone since `Connect`. A refusal leaves the
    // queues alone, so an answer given ahead stays for the next purchase.
    if (!m_connected || !Http::IsReachable() || !Knows(productId)) {
      Deliver(done, {BillingOutcome::Refused, orderId, productId, {}});
      return;
    }
    m_waiting.push_back({productId, orderId, done});
    // With one answer given ahead, the first `Buy` takes it and shows no card; a second `Buy`
    // finds none left and asks.
    if (m_answers.empty()) {
      AskOnCard(productId);
    }
    AnswerWaiting();
  }

  void Acknowledge(const std::string& orderId) override {
    // An unknown order removes nothing. A subscription bought with the order stays.
    std::erase_if(m_file.purchases, [&orderId](const KeptPurchase& kept) { return kept.orderId == orderId; });
    Write();
  }

  bool KnowsOrder(const std::string& orderId) const override {
    // Generic, because kept and waiting purchases are different types that both have an `orderId`.
    const auto of_order = [&orderId](const auto& purchase) { return purchase.orderId == orderId; };
    return std::ranges::any_of(m_file.purchases, of_order) || std::ranges::any_of(m_waiting, of_order);
  }

  bool IsSubscribed(const std::string& productId) const override {
    return std::ranges::find(m_file.subscriptions, productId) != m_file.subscriptions.end();
  }

  void Restore(Callback<void(bool)> done) override {
    Loop::Post(Action(this, [this, done] {
      done(m_connected);
      if (m_connected) {
        RestoreSubscriptions();
      }
    }));
  }

  void Answer(BillingAnswer answer) override {
    m_answers.push_back(answer);
    AnswerWaiting();
  }

  void Lapse(const std::string& productId) override {
    // Removed and saved before the listener is told, so `IsSubscribed` already says no when it
    // runs.
    std::erase(m_file.subscriptions, productId);
    Write();
    Loop::Post(Action(this, [this, productId] { m_onLapse(productId); }));
  }

 private:
  // A request between `Buy` and its answer. It lives in memory alone, so it is lost if the run
  // ends first.
  struct Waiting {
    std::string productId;
    std::string orderId;
    Callback<void(const BillingResult&)> done;
  };

  /// Where a phone shows the store's own purchase sheet.
  void AskOnCard(const std::string& productId) {
    StandInQuestion question{.service = "Billing", .question = "Buy " + productId + " for " + PriceOf(productId) + "?"};
    for (const BillingAnswer answer :
         {BillingAnswer::Buy, BillingAnswer::Cancel, BillingAnswer::Fail, BillingAnswer::Later}) {
      // Both strings are the answer's enum name, which `ParseEnum` turns back when the card
      // replies. A reply that it cannot parse counts as Fail.
      question.choices.push_back({EnumName(answer), EnumName(answer)});
    }
    StandInCard::Ask(std::move(question),
                     {this, [this](const StandInAnswer& answer) {
                        Answer(ParseEnum<BillingAnswer>(answer.choice).value_or(BillingAnswer::Fail));
                      }});
  }

  // The pointer leads into `m_products` and is good only until `Connect` replaces that list; null
  // means unknown.
  const BillingProduct* Find(const std::string& productId) const {
    const auto product =
        std::ranges::find_if(m_products, [&productId](const BillingProduct& p) { return p.id == productId; });
    return product == m_products.end() ? nullptr : &*product;
  }

  bool Knows(const std::string& productId) const { return Find(productId) != nullptr; }

  std::string PriceOf(const std::string& productId) const {
    const BillingProduct* product = Find(productId);
    // An unknown product gets the default price too, so `LocalPrice` asks `Knows` first.
    return !product || product->price.empty() ? kPrice : product->price;
  }

  bool IsSubscription(const std::string& productId) const {
    const BillingProduct* product = Find(productId);
    return product && product->subscription;
  }

  /// The player's tap: the file is written before anything is handed back.
  void AnswerWaiting() {
    // Pairs the oldest request with the oldest answer until one queue is empty; what is left in
    // the other waits for its counterpart.
    while (!m_waiting.empty() && !m_answers.empty()) {
      // A copy, since `pop_front` destroys the queue's entry while the request is still needed
      // below.
      const Waiting waiting = m_waiting.front();
      const BillingAnswer answer = m_answers.front();
      m_waiting.pop_front();
      m_answers.pop_front();
      Deliver(waiting.done, Settle(waiting, answer));
    }
  }

  BillingResult Settle(const Waiting& waiting, BillingAnswer answer) {
    // Starts as Failed with no receipt, which is already the whole result for Fail.
    BillingResult result{BillingOutcome::Failed, waiting.orderId, waiting.productId, {}};
    switch (answer) {
      case BillingAnswer::Buy:
        result.outcome = BillingOutcome::Bought;
        result.receipt = Keep(waiting, 0).receipt;
        break;
      case BillingAnswer::Later:
        result.outcome = BillingOutcome::Pending;
        // An answer at 12:00:00 falls due at 12:01:00. The moment is stored rather than the time
        // left, so it still holds after a restart.
        Keep(waiting, (WallClock::UtcNow() + TimeSpan::FromSeconds(kPendingSeconds)).Ticks());
        WatchPending();
        break;
      case BillingAnswer::Cancel:
        result.outcome = BillingOutcome::Cancelled;
        break;
      case BillingAnswer::Fail:
        break;
    }
    return result;
  }

  // The reference leads into `m_file.purchases` and is good only until that list changes, so
  // `Settle` copies the receipt at once. A `pendingUntil` of 0 means bought now, and the
  // subscription is then saved in the same write; otherwise it waits for `GoThrough`.
  const KeptPurchase& Keep(const Waiting& waiting, int64_t pendingUntil) {
    m_file.purchases.push_back(
        {waiting.orderId, waiting.productId, MakeReceipt(waiting.orderId, waiting.productId), pendingUntil});
    if (pendingUntil == 0) {
      Subscribe(waiting.productId);
    }
    Write();
    return m_file.purchases.back();
  }

  void Subscribe(const std::string& productId) {
    // Keeps the list free of duplicates, so that a restore hands over each subscription once.
    if (IsSubscription(productId) && !IsSubscribed(productId)) {
      m_file.subscriptions.push_back(productId);
    }
  }

  void Deliver(const Callback<void(const BillingResult&)>& done, BillingResult result) {
    // Posted even when the outcome is known at once, so `done` does not run inside `Buy` or in the
    // middle of the loop in `AnswerWaiting`.
    Loop::Post(Action(this, [done, result] { done(result); }));
  }

  /// A new run: what was pending has gone through meanwhile.
  void HandOverAtStart() {
    for (KeptPurchase& kept : m_file.purchases) {
      GoThrough(kept);
    }
    // Saved before the handover: if the run ends during it, the purchases are still in the file as
    // bought and come again at the next connection.
    Write();
    HandOver([](const KeptPurchase&) { return true; });
  }

  void GoThrough(KeptPurchase& kept) {
    // Only a pending purchase changes. Without this test, an unacknowledged purchase whose
    // subscription has lapsed would subscribe the player again at the next connection.
    if (kept.pendingUntil != 0) {
      kept.pendingUntil = 0;
      Subscribe(kept.productId);
    }
  }

  void HandOver(const std::function<bool(const KeptPurchase&)>& which) {
    // Walks a copy, because the listener may call `Acknowledge`, which erases from the list and
    // would invalidate the loop's iterators.
    for (const KeptPurchase& kept : std::vector<KeptPurchase>(m_file.purchases)) {
      if (which(kept)) {
        m_onPurchase({BillingOutcome::Bought, kept.orderId, kept.productId, kept.receipt});
      }
    }
  }

  void WatchPending() {
    // Keeps one posted check at a time, however many purchases are pending.
    if (m_watching) {
      return;
    }
    m_watching = true;
    Loop::Post(Action(this, [this] { CheckPending(); }));
  }

  void CheckPending() {
    // Cleared first; otherwise the `WatchPending` at the end would return early and the checks
    // would stop.
    m_watching = false;
    const int64_t now = WallClock::UtcNow().Ticks();
    std::vector<std::string> due;
    bool waiting = false;
    for (KeptPurchase& kept : m_file.purchases) {
      // With purchases due at ticks 100 and 160 and `now` at 120, the first goes through and joins
      // `due`, and the second sets `waiting`. `GoThrough` zeroes the first one's time, so it does
      // not prolong the checks.
      if (kept.pendingUntil != 0 && kept.pendingUntil <= now) {
        GoThrough(kept);
        due.push_back(kept.orderId);
      }
      waiting = waiting || kept.pendingUntil != 0;
    }
    if (!due.empty()) {
      Write();
      HandOver([&due](const KeptPurchase& kept) { return std::ranges::find(due, kept.orderId) != due.end(); });
    }
    if (waiting) {
      WatchPending();
    }
  }

  void RestoreSubscriptions() {
    // A copy, since the listener may call `Lapse` and change the list. Subscriptions are stored by
    // product alone, so each is handed over under a new order id.
    for (const std::string& productId : std::vector<std::string>(m_file.subscriptions)) {
      m_onPurchase({BillingOutcome::Bought, Guid::New(), productId, MakeReceipt(Guid::New(), productId)});
    }
  }

  static std::filesystem::path File() { return DataFolder::Path() / kFileName; }

  void Read() {
    const std::optional<std::string> text = ReadFile(File());
    // No file, as on a first run, is no error: both lists stay empty.
    if (!text) {
      return;
    }
    if (std::optional<BillingFile> file = TryFromJsonText<BillingFile>(*text)) {
      m_file = std::move(*file);
    } else {
      Log::Error("billing: the stand-in's file cannot be read; it starts empty");
    }
    // Takes up the pending purchases of an earlier run again; `WatchPending` ignores the repeated
    // calls.
    for (const KeptPurchase& kept : m_file.purchases) {
      if (kept.pendingUntil != 0) {
        WatchPending();
      }
    }
  }

  // Writes the whole state. `Subscribe` and `GoThrough` change `m_file` without saving, so their
  // callers must call this afterwards.
  void Write() const { WriteFileAtomically(File(), ToJsonText(m_file), FileAccess::OwnerOnly); }

  Callback<void(const BillingResult&)> m_onPurchase;
  Callback<void(const std::string&)> m_onLapse;
  std::vector<BillingProduct> m_products;
  // After `AnswerWaiting`, at least one of this queue and `m_answers` is empty.
  std::deque<Waiting> m_waiting;
  std::deque<BillingAnswer> m_answers;
  BillingFile m_file;
  bool m_connected = false;
  bool m_watching = false;
};

}  // namespace

std::unique_ptr<Billing> Billing::MakeStandIn() {
  return std::make_unique<LocalBilling>();
}

}  // namespace lh
