#pragma once
// Event data of a preference change: the new item and who sent it. Kept for
// handlers that want one argument; the registry itself passes plain values.

#include <any>
#include <utility>

template <class T>
struct EventArgs {
    EventArgs(T item, std::any sender) : Item(std::move(item)), Sender(std::move(sender)) {}

    T Item;
    std::any Sender;
};
