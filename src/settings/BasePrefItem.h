#pragma once
// One preference item: a value of type T bound to one store key, held in
// memory, written to the store only when the manager flushes it.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "settings/IPrefItem.h"

template <PrefBasicValue T>
class BasePrefItem : public IPrefItem {
  public:
    using IPrefItem::GetValue;
    using IPrefItem::Subscribe;
    using IPrefItem::Unsubscribe;
    using IPrefItem::Update;

    // Subscribers in the order they were added; one may appear more than once.
    std::vector<PrefCallback<T>> OnUpdatedEvent;
    // The store key.
    std::string Name;
    // What a read gives while the store has no entry under Name.
    T DefaultValue{};
    // The value in memory.
    T CurrentItem{};

    PrefType Type() const override { return type_; }
    bool IsUpdate() const override { return isUpdate_; }

    void Update() override {
        isUpdate_ = false;
        SetItem(CurrentItem);
        engine::Log::Format("******************{0} --- {1}******************",
                            {Name, ConvertPrefValue<std::string>(MakePrefValue(CurrentItem))});
        OnOnUpdatedEvent(CurrentItem);
    }

    // Reads the store into CurrentItem and returns it.
    T Item() { return GetPref(); }
    // Takes the value into CurrentItem and writes it to the store.
    void SetItem(const T& value) {
        CurrentItem = value;
        SetPref(CurrentItem);
    }

    // Calls every subscriber with value, in subscription order.
    void OnOnUpdatedEvent(T value) {
        const std::vector<PrefCallback<T>> callbacks = OnUpdatedEvent;
        for (const PrefCallback<T>& callback : callbacks) callback(value);
    }

  protected:
    BasePrefItem(std::string name, T defaultValue, PrefType type)
        : Name(std::move(name)), DefaultValue(std::move(defaultValue)), type_(type) {
        CurrentItem = Item();
    }

    void SubscribeErased(const ErasedCallback& callback) override {
        OnUpdatedEvent.push_back(Accept(callback));
    }
    void UnsubscribeErased(const ErasedCallback& callback) override {
        const PrefCallback<T> wanted = Accept(callback);
        auto last = std::find(OnUpdatedEvent.rbegin(), OnUpdatedEvent.rend(), wanted);
        if (last != OnUpdatedEvent.rend()) OnUpdatedEvent.erase(std::next(last).base());
    }
    void UpdateErased(const PrefValue& value) override {
        CurrentItem = ConvertPrefValue<T>(value);
        isUpdate_ = true;
    }
    PrefValue GetErased() const override { return MakePrefValue(CurrentItem); }

  private:
    static engine::PreferenceStore& Store() { return engine::Engine::Current()->prefs(); }

    static PrefCallback<T> Accept(const ErasedCallback& callback) {
        if (const auto* typed = std::any_cast<PrefCallback<T>>(&callback.callback)) return *typed;
        throw PrefConversionError(std::string("a callback taking ") + callback.valueType +
                                  " cannot subscribe to an item of type " + PrefTypeName<T>());
    }

    // Only int, float and text have a store entry; other types read as empty.
    T GetPref() {
        if constexpr (std::is_same_v<T, int>)
            CurrentItem = Store().GetInt(Name, DefaultValue);
        else if constexpr (std::is_same_v<T, float>)
            CurrentItem = Store().GetFloat(Name, DefaultValue);
        else if constexpr (std::is_same_v<T, std::string>)
            CurrentItem = Store().GetString(Name, DefaultValue);
        else
            CurrentItem = T{};
        return CurrentItem;
    }

    void SetPref(const T& value) {
        if constexpr (std::is_same_v<T, int>)
            Store().SetInt(Name, value);
        else if constexpr (std::is_same_v<T, float>)
            Store().SetFloat(Name, value);
        else if constexpr (std::is_same_v<T, std::string>)
            Store().SetString(Name, value);
    }

    PrefType type_;
    bool isUpdate_ = false;
};
