#pragma once
// An int that the main thread and the sound thread both touch without a lock. Every load and
// store is atomic with relaxed ordering: each side only needs to see the other's latest value
// eventually, and nothing else is published through it.
#include <atomic>

struct SharedInt {
    std::atomic<int> value;

    constexpr SharedInt(int v = 0) : value(v) {}
    SharedInt(const SharedInt&) = delete;
    operator int() const { return value.load(std::memory_order_relaxed); }
    SharedInt& operator=(int v) {
        value.store(v, std::memory_order_relaxed);
        return *this;
    }
    int operator++(int) { return value.fetch_add(1, std::memory_order_relaxed); }
    int operator--(int) { return value.fetch_sub(1, std::memory_order_relaxed); }
};
