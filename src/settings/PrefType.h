#pragma once
// Names the items of the preference registry. Used in memory only: the store
// is keyed by each item's Name.

#include <string>

enum class PrefType : int { Coins = 0, Share = 1, Rate = 2 };

// "Coins", "Share", "Rate"; the number for values outside the list.
std::string ToString(PrefType type);
