#pragma once
// A subscriber of a preference item: takes the new value, returns nothing.
// Copies share one identity, so the copy handed to Unsubscribe removes what
// the copy handed to Suscribe added; a default-constructed one is absent.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class T>
class PrefCallback {
  public:
    PrefCallback() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PrefCallback> && std::is_invocable_v<F&, T>)
        PrefCallback(F fn)  // implicit, so a lambda can be passed where a callback is asked
        : fn_(std::make_shared<const std::function<void(T)>>(std::move(fn))) {}

    void operator()(const T& value) const { (*fn_)(value); }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const PrefCallback&) const = default;

  private:
    std::shared_ptr<const std::function<void(T)>> fn_;
};
