#pragma once
// The house ads as the page's house adapter (web/ads/house.js) reaches them:
// exported functions that pass its calls to the one exposed house-ad service,
// and its results back to the adapter. Calls while none is exposed do nothing.

#include "backends/houseads/HouseAdService.h"

// The service the page's house adapter drives; null takes it away.
void ExposeHouseAds(backends::houseads::HouseAdService* ads);
