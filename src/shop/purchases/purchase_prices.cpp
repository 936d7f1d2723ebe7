/*
 * Makes the price texts that players see and picks the coin pack that pays out twice. The
 * crossed-out price is worked out from the shown text itself: its digits are pulled out, parsed,
 * doubled and put back in their place, so the currency sign and its position survive. A text that
 * holds no readable number is returned unchanged.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

#include "platform/core/text.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

constexpr size_t kGroupDigits = 3;

/// The numbers of a price text, joined: "US$1,234.99" gives "1234.99".
std::string JoinedDigits(const std::string& text) {
  static const std::regex number(R"(\d+\.?\d*)");
  std::string digits;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), number); match != std::sregex_iterator(); ++match) {
    digits += match->str();
  }
  return digits;
}

// The whole text must be one number: an empty text, or "1.52.5" joined from two prices, gives no
// value.
std::optional<float> ParseFloat(const std::string& text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Splits off the last three digits and recurses on the rest: "1234567" becomes "1234" and "567",
// then "1,234,567".
std::string GroupThousands(const std::string& whole) {
  if (whole.size() <= kGroupDigits) {
    return whole;
  }
  const size_t split = whole.size() - kGroupDigits;
  return GroupThousands(whole.substr(0, split)) + "," + whole.substr(split);
}

}  // namespace

std::string PurchaseManager::GetStorePurchaseString(int purchaseCode) {
  const PurchaseSetting::PurchaseItem* product = PurchaseSetting::Instance().GetPurchaseItem(purchaseCode);
  if (!product) {
    return {};
  }
  // The local price is asked for only once connected; before that, or when it is blank, the
  // catalogue's `priceStr` is shown.
  if (purchaseApi && purchaseApi->GetInitState() == PurchaseApiState::InitSuccess) {
    std::string local = purchaseApi->GetPurchasePrice(product->purchaseId);
    if (!IsBlank(local)) {
      return local;
    }
  }
  return product->priceStr;
}

std::string PurchaseManager::GetStoreBeforeDiscountString(int purchaseCode, float /*discountPrecent*/) {
  const std::string price = GetStorePurchaseString(purchaseCode);
  const std::string digits = JoinedDigits(price);
  const std::optional<float> value = ParseFloat(digits);
  if (!value) {
    return price;
  }
  // For "US$1,234.99" the value 1234.99 rounds up to 1235, doubles to 2470 and ends as 2469.99.
  const float before = 2 * std::ceil(*value) - 0.01f;
  const std::string text = PriceText(before);
  const std::string formatted = FormatMoney(digits);
  // A price written with separators gets them back, "US$2,469.99"; one written without them has
  // its plain digits replaced below.
  if (price.find(formatted) != std::string::npos) {
    return ReplaceAll(price, formatted, FormatMoney(text));
  }
  return ReplaceAll(price, digits, text);
}

std::string PurchaseManager::FormatMoney(const std::string& money) {
  std::string_view rest = money;
  std::string sign;
  if (money.find('-') != std::string::npos) {
    // The first character goes, wherever the minus stands.
    rest.remove_prefix(std::min<size_t>(1, rest.size()));
    sign = "-";
  }
  const size_t point = rest.find('.');
  const std::string whole(rest.substr(0, point));
  const std::string fraction(point == std::string_view::npos ? std::string_view() : rest.substr(point));
  return sign + GroupThousands(whole) + fraction;
}

std::string PurchaseManager::PriceText(float price) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(price));
  return text;
}

bool PurchaseManager::IsDoubleItem(int shopItemId) {
  // Below 4.99 offer 8 doubles, from 4.99 offer 9, from 9.99 offer 10. The last bound is compared
  // as a double, and 19.99f lies just under 19.99, so a total of exactly 19.99f still doubles
  // offer 10.
  const float total = TotalPurchase;
  if (total < 4.99f) {
    return shopItemId == 8;
  }
  if (total < 9.99f) {
    return shopItemId == 9;
  }
  return shopItemId == 10 && static_cast<double>(total) < 19.99;
}

}  // namespace lh
