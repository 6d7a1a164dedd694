#pragma once
// Owns the typed preference items, looks them up by PrefType and flushes
// pending changes to the store once per frame, notifying their subscribers.

#include <memory>
#include <vector>

#include "components/Singleton.h"
#include "engine/core/Reflection.h"
#include "settings/IPrefItem.h"

class PlayerPrefManager : public Singleton<PlayerPrefManager> {
    FF_COMPONENT(PlayerPrefManager)
  public:
    // The registered items, in registration order.
    std::vector<std::unique_ptr<IPrefItem>> Items;

    // Adds callback to the item of type; throws PrefConversionError unless T is its type.
    template <PrefBasicValue T>
    static void Suscribe(PrefType type, const PrefCallback<T>& callback) {
        Find(type).Subscribe<T>(callback);
    }
    // Removes the most recent occurrence of callback from the item of type.
    template <PrefBasicValue T>
    static void Unsubscribe(PrefType type, const PrefCallback<T>& callback) {
        Find(type).Unsubscribe<T>(callback);
    }
    // Changes the item's value in memory at once; store and subscribers follow at the next flush.
    template <PrefBasicValue T>
    static void UpdateValue(PrefType type, const T& value) {
        Find(type).Update<T>(value);
        Instance()->_isUpdate = true;
    }
    // The item's value in memory, converted to T.
    template <PrefBasicValue T>
    static T GetValue(PrefType type) {
        return Find(type).GetValue<T>();
    }

    // Registers the Coins, Share and Rate items, each reading its stored value.
    void Start() override;
    // Flushes the pending items in list order.
    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerPrefManager>&) {}

  private:
    // The first item of type; throws std::invalid_argument when there is none.
    static IPrefItem& Find(PrefType type);

    bool _isUpdate = false;
};
