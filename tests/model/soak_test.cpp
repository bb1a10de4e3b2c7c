// A million-ball run on the model alone: counts add up, the stop is on time, memory stays flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <numeric>

#include "model/board.h"

namespace {

// Every heap allocation of this test program is counted, so a run that allocates is caught.
std::atomic<int64_t> g_allocations{0};

}  // namespace

// Every form of operator new and delete is replaced, so that whatever form the standard library
// or GoogleTest picks (a sort's scratch buffer comes from the nothrow form), each block is freed by
// the allocator that made it.
namespace {

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    size = size == 0 ? 1 : size;
#ifdef _WIN32
    // Windows has no aligned_alloc; its aligned blocks need their own free, so every block is one.
    return _aligned_malloc(size, std::max(alignment, alignof(std::max_align_t)));
#else
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size);
    }
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void Free(void* p) noexcept {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

std::size_t Bytes(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, Bytes(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, Bytes(alignment));
}

void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}

namespace galton {
namespace {

TEST(SoakTest, MillionBallsWithTenCups) {
    constexpr int32_t kBalls = 1'000'000;
    BasicBoard<ClockSeededRandom> b{ClockSeededRandom(99u)};
    b.CupCount = 10;
    b.Resize(784, 542);
    b.BallsTotal = kBalls;
    b.ClearBoard();
    b.Start();

    const int64_t allocationsBefore = g_allocations.load();
    int32_t lastArrivalTick = 0;
    while (b.TimerPeriod != 0) {
        const int32_t before = b.Arrived;
        b.RunTick();
        if (b.Arrived != before) {
            lastArrivalTick = b.Tick;
        }
    }
    EXPECT_EQ(g_allocations.load(), allocationsBefore) << "the run allocated memory";

    EXPECT_EQ(b.Arrived, b.BallsTotal);
    EXPECT_EQ(std::accumulate(b.Cups.begin(), b.Cups.end(), int64_t{0}), kBalls);
    EXPECT_EQ(b.Tick, lastArrivalTick + 50);
    EXPECT_EQ(b.StopTick, b.Tick);
}

}  // namespace
}  // namespace galton
