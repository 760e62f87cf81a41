#pragma once
// One segment of the prize wheel: the object on the wheel (turned about z to its place; its first
// child is the picture shown when it wins), its weight in the draw and its prize.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Schema.h"

namespace hs {


enum ITEM_TYPES : int32_t { None = 0, Coin = 1, Gem = 2 };
inline constexpr int32_t kItemTypeCount = 3;

// The kind's name; a value outside the enumeration reads as its number.
inline std::string itemTypeName(ITEM_TYPES type) {
  switch (type) {
    case None: return "None";
    case Coin: return "Coin";
    case Gem: return "Gem";
  }
  return std::to_string(static_cast<int32_t>(type));
}

struct WheelItem {
  Ref<GameObject> itemObject;
  float dropChance = 1.0f;
  SpriteRef itemSprite;
  ITEM_TYPES itemType = None;
  int32_t itemValue = 1;
  std::string prefix = "x";
  std::string affix;

  static void describe(Schema<WheelItem>& s) {
    s.field("itemObject", &WheelItem::itemObject);
    s.field("dropChance", &WheelItem::dropChance);
    s.field("itemSprite", &WheelItem::itemSprite);
    s.field("itemType", &WheelItem::itemType);
    s.field("itemValue", &WheelItem::itemValue);
    s.field("prefix", &WheelItem::prefix);
    s.field("affix", &WheelItem::affix);
  }
};

// What a simulated series of draws produced.
struct WheelResults {
  std::string output;
  std::vector<WheelItem> itemsWon;
};

}  // namespace hs
