#pragma once
// The type-independent view through which PlayerPrefManager drives items of
// any value type.
//
// Design: C++ templates cannot be virtual, so the typed operations
// (Subscribe<TValue>, Update<TValue>, GetValue<TValue>) are thin templates here
// that erase their argument into a PrefValue (a std::variant of the basic value
// types) or a tagged std::any callback and call one virtual each; BasePrefItem<T>
// converts from the variant with ConvertPrefValue, and accepts only callbacks
// that take exactly its T. Every conversion happens before any state changes.

#include <any>

#include "settings/PrefCallback.h"
#include "settings/PrefType.h"
#include "settings/PrefValue.h"

class IPrefItem {
  public:
    virtual ~IPrefItem() = default;

    // The item's registry name.
    virtual PrefType Type() const = 0;
    // Whether a change waits for the next flush.
    virtual bool IsUpdate() const = 0;
    // Flush: writes the value to the store, logs it and notifies the subscribers.
    virtual void Update() = 0;

    // Adds a callback; throws PrefConversionError unless TValue is the item's type.
    template <PrefBasicValue TValue>
    void Subscribe(const PrefCallback<TValue>& callback) {
        if (callback) SubscribeErased({callback, PrefTypeName<TValue>()});
    }
    // Removes the most recent occurrence of the callback; same type rule.
    template <PrefBasicValue TValue>
    void Unsubscribe(const PrefCallback<TValue>& callback) {
        if (callback) UnsubscribeErased({callback, PrefTypeName<TValue>()});
    }
    // Takes a new value (converted to the item's type) and marks it pending.
    template <PrefBasicValue TValue>
    void Update(const TValue& value) {
        UpdateErased(MakePrefValue(value));
    }
    // The value in memory, converted to TValue.
    template <PrefBasicValue TValue>
    TValue GetValue() const {
        return ConvertPrefValue<TValue>(GetErased());
    }

  protected:
    // A PrefCallback<V> with the name of V, for the type check and its message.
    struct ErasedCallback {
        std::any callback;
        const char* valueType;
    };
    virtual void SubscribeErased(const ErasedCallback& callback) = 0;
    virtual void UnsubscribeErased(const ErasedCallback& callback) = 0;
    virtual void UpdateErased(const PrefValue& value) = 0;
    virtual PrefValue GetErased() const = 0;
};
