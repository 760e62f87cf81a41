/*
 * The index currentBull ties the screen together: it picks the visible model, the bar targets, the
 * price and the ownership flag. Opening the screen loads coins and ownership from the preferences,
 * stepping moves the index and refreshes the buttons, and buying writes the purchase back.
 * Continue saves the choice and takes one of two routes according to the stored mode. The stat and
 * price lists may be shorter than the list of bulls, since a lookup out of range yields a
 * fallback.
 */
#include "menus/BullSelection.h"

#include <limits>

#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Math.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
template <class T>
T at(const std::vector<T>& list, int32_t i, T fallback) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : fallback;
}
// A bull without a price is not for sale.
constexpr int32_t kNotForSale = std::numeric_limits<int32_t>::max();
// Covers 5 percent of the remaining gap per call: from 0 towards 1 the bar shows 0.05, then
// 0.0975, slowing down as it nears the target.
void approach(const Ref<Image>& bar, float target) {
  if (bar) bar->setFillAmount(lerp(bar->fillAmount(), target, BullSelection::kBarApproach));
}
}  // namespace

void BullSelection::describe(Schema<BullSelection>& s) {
  s.field("bulls", &BullSelection::bulls);
  s.field("selectButton", &BullSelection::selectButton);
  s.field("buyButton", &BullSelection::buyButton);
  s.field("modeSelectionPanel", &BullSelection::modeSelectionPanel);
  s.field("levelSelectionPanel", &BullSelection::levelSelectionPanel);
  s.field("notEnoughCashPanel", &BullSelection::notEnoughCashPanel);
  s.field("storePanel", &BullSelection::storePanel);
  s.field("loadingPanel", &BullSelection::loadingPanel);
  s.field("nextButton", &BullSelection::nextButton);
  s.field("prevButton", &BullSelection::prevButton);
  s.field("powerFillBar", &BullSelection::powerFillBar);
  s.field("staminaFillBar", &BullSelection::staminaFillBar);
  s.field("speedFillBar", &BullSelection::speedFillBar);
  s.field("priceText", &BullSelection::priceText);
  s.field("coinsText", &BullSelection::coinsText);
  // Without a price a bull can never be bought: an empty list keeps the shop's own prices.
  s.field("prices", &BullSelection::prices).range(0, std::numeric_limits<int32_t>::max()).minItems(1);
  s.field("power", &BullSelection::power);
  s.field("stamina", &BullSelection::stamina);
  s.field("speed", &BullSelection::speed);
  s.op("Next", &BullSelection::Next);
  s.op("Previous", &BullSelection::Previous);
  s.op("BuyBull", &BullSelection::BuyBull);
  s.op("OpenStore", &BullSelection::OpenStore);
  s.op("Back", &BullSelection::Back);
  s.op("CloseNotEnoughCashPanel", &BullSelection::CloseNotEnoughCashPanel);
  s.op("Continue", &BullSelection::Continue);
  s.op("BullsPurchased", &BullSelection::BullsPurchased);
  s.op("DelayOpneNext", &BullSelection::DelayOpneNext);
}

// A first sizing by the price list, all locked; onEnable replaces it with one flag per bull model.
void BullSelection::awake() { bullsUnlocked.assign(prices.size(), false); }

void BullSelection::onEnable() {
  showCoins();
  show(at(bulls, currentBull, Ref<GameObject>()), true);
  PreferencesStore& prefs = engine().prefs();
  bullsUnlocked.assign(bulls.size(), false);
  for (std::size_t i = 0; i < bulls.size(); ++i)
    bullsUnlocked[i] = prefs.getInt(keys::vehicle(static_cast<int>(i)), 0) != 0;
  if (!bullsUnlocked.empty()) bullsUnlocked[0] = true;  // the bull every player starts with
}

void BullSelection::start() { show(prevButton, false); }

void BullSelection::update() {
  approach(powerFillBar, at(power, currentBull, 0.0f));
  approach(staminaFillBar, at(stamina, currentBull, 0.0f));
  approach(speedFillBar, at(speed, currentBull, 0.0f));
}

void BullSelection::showCoins() {
  coins = engine().prefs().getInt(keys::Coins, 0);
  if (coinsText) coinsText->text = std::to_string(coins);
}

bool BullSelection::owned(int32_t bull) const {
  return bull >= 0 && static_cast<std::size_t>(bull) < bullsUnlocked.size() &&
         bullsUnlocked[static_cast<std::size_t>(bull)];
}

// The old model is hidden before the index moves; afterwards its index would be lost and two
// models would stay visible.
void BullSelection::step(int32_t to) {
  show(at(bulls, currentBull, Ref<GameObject>()), false);
  currentBull = to;
  show(at(bulls, currentBull, Ref<GameObject>()), true);
}

// The index stops at the ends instead of wrapping round. With three bulls, going from 1 to 2 hides
// the next button; with none, lastBull is -1 and the method returns after the click.
void BullSelection::Next() {
  SoundManager::click();
  if (currentBull >= lastBull()) return;
  step(currentBull + 1);
  show(nextButton, currentBull != lastBull());
  show(prevButton, true);
  showButtonsForCurrent();
}

void BullSelection::Previous() {
  SoundManager::click();
  if (currentBull <= 0) return;
  step(currentBull - 1);
  show(prevButton, currentBull != 0);
  show(nextButton, true);
  showButtonsForCurrent();
}

// Select and buy are opposites: ownership shows one and hides the other. The price text is touched
// only for a locked bull.
void BullSelection::showButtonsForCurrent() {
  bool own = owned(currentBull);
  show(selectButton, own);
  show(buyButton, !own);
  if (!own && priceText) priceText->text = "Buy: " + std::to_string(at(prices, currentBull, kNotForSale));
}

void BullSelection::BuyBull() {
  SoundManager::click();
  // Read now: coins may have come in since the panel opened (the store, a rewarded advert).
  coins = engine().prefs().getInt(keys::Coins, 0);
  // For bull 1 at the default price of 2000, a balance of 1999 opens the panel, while 2000 buys it
  // and leaves 0.
  const bool forSale = currentBull >= 0 && static_cast<std::size_t>(currentBull) < prices.size();
  int32_t price = at(prices, currentBull, kNotForSale);
  // The price stand-in is the largest balance there is, so a full purse alone must not buy it.
  if (!forSale || coins < price) {
    show(notEnoughCashPanel, true);
    return;
  }
  if (currentBull >= 0 && static_cast<std::size_t>(currentBull) < bullsUnlocked.size())
    bullsUnlocked[static_cast<std::size_t>(currentBull)] = true;
  // The bull and its price go to disk together: a kill in between must not give it away.
  PreferencesStore& prefs = engine().prefs();
  // changeCoins reads the balance again inside the transaction and returns the new one, which
  // keeps the coins member and the label in step with the store.
  prefs.transaction([&] {
    prefs.setInt(keys::vehicle(currentBull), 1);
    coins = changeCoins(prefs, -static_cast<int64_t>(price));
  });
  if (coinsText) coinsText->text = std::to_string(coins);
  show(buyButton, false);
  show(selectButton, true);
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShotClip(sm->purchaseClip);
}

void BullSelection::OpenStore() {
  show(storePanel, true);
  SoundManager::click();
}

void BullSelection::Back() {
  gameObject().setActive(false);
  show(modeSelectionPanel, true);
  SoundManager::click();
}

void BullSelection::CloseNotEnoughCashPanel() { show(notEnoughCashPanel, false); }

void BullSelection::Continue() {
  PreferencesStore& prefs = engine().prefs();
  // A nonzero mode leads to the level selection; zero is free mode, which fixes the level itself
  // and loads the scene after a delay.
  if (prefs.getInt(keys::Mode, 0) != 0) {
    gameObject().setActive(false);
    show(levelSelectionPanel, true);
    SoundManager::click();
    prefs.setInt(keys::CurrentVehicle, currentBull);
    return;
  }
  show(loadingPanel, true);
  gameObject().setActive(false);
  prefs.transaction([&] {
    prefs.setInt(keys::CurrentVehicle, currentBull);
    prefs.setInt(keys::CurrentLevel, keys::kFreeModeLevel);
  });
  // The object is already inactive here, so the load depends on a delayed call still firing in
  // that state. The name must match the operation registered in describe.
  invoke("DelayOpneNext", kFreeModeLoadDelay);
}

// Marks every bull as owned in memory without touching the store, which onEnable reads again at
// the next opening.
void BullSelection::BullsPurchased() {
  show(buyButton, false);
  show(selectButton, true);
  bullsUnlocked.assign(bullsUnlocked.size(), true);
}

void BullSelection::DelayOpneNext() { engine().loadSceneAsync(2); }

}  // namespace hs
