/*
 * Gives three item classes their own names without adding behaviour. Each constructor passes its
 * arguments on to BasePrefItem, which reads the store at once, so the engine and its preference
 * store must exist before an item is built.
 */
#pragma once
// The registry's three integer items.

#include "settings/BasePrefItem.h"

class CoinsPrefItem : public BasePrefItem<int> {
  public:
    CoinsPrefItem(std::string name, int defaultValue, PrefType type)
        : BasePrefItem(std::move(name), defaultValue, type) {}
};

class SharePrefItem : public BasePrefItem<int> {
  public:
    SharePrefItem(std::string name, int defaultValue, PrefType type)
        : BasePrefItem(std::move(name), defaultValue, type) {}
};

class RatePrefItem : public BasePrefItem<int> {
  public:
    RatePrefItem(std::string name, int defaultValue, PrefType type)
        : BasePrefItem(std::move(name), defaultValue, type) {}
};
