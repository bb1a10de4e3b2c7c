// SPDX-License-Identifier: MIT
// The board's whole state: run settings, geometry, run counters, cups and ball slots.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace galton {

// A ball is drawn as a circle in an 18 x 18 box; its centre is 9 pixels in from the box's corner.
inline constexpr int32_t kBallSize = 18;
inline constexpr int32_t kBallHalf = 9;

// Fixed pool of ball slots; at most 2 * CupCount / 3 of them take part in a run.
inline constexpr int32_t kSlotCount = 20;

// Settings the program starts with, before any data file is read.
inline constexpr int32_t kDefaultBalls = 100;
inline constexpr int32_t kDefaultCupCount = 6;
inline constexpr int32_t kDefaultSpeed = 2;

// One ball slot. X is the left edge of the ball's box, Y its top edge (pixels).
// X == 0 marks an empty slot whatever Y holds; a ball in play has X > 0.
// Dir is the direction of the current sideways hop: +1 right, -1 left, 0 once cleared.
struct TShar {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Dir = 0;
};

// All coordinates are pixels of the picture area, x to the right, y downwards.
struct BoardState {
    // Settings (changed only by reading the data file).
    int32_t BallsLeft = kDefaultBalls;  // balls still waiting in the funnel
    int32_t BallsTotal = kDefaultBalls;
    // Within kMinCups..kMaxCups and kMinSpeed..kMaxSpeed (geometry.h) once the data file has
    // been read.
    int32_t CupCount = kDefaultCupCount;
    int32_t Speed = kDefaultSpeed;

    // Geometry, derived from the picture size and CupCount by ComputeGeometry.
    int32_t BoardWidth = 0;
    int32_t BoardHeight = 0;
    int32_t PegTop = 0;   // y of the top of the first peg row
    int32_t CupTop = 0;   // y where the cup walls begin
    int32_t BarBase = 0;  // y of the line the count bars stand on
    int32_t StepX = 0;    // half the distance between neighbouring pegs; half a cup's width
    int32_t StepY = 0;    // vertical distance between peg rows

    // Run counters.
    int32_t Arrived = 0;    // balls that reached a cup in this run
    int32_t StopTick = -1;  // tick at which the run stops, -1 while none is scheduled
    int32_t Tick = 0;       // ticks since Start
    int32_t LastLaunchTick = 0;
    int32_t ActiveSlots = 0;  // slots 0 .. ActiveSlots - 1 take part in the run

    std::vector<int32_t> Cups;  // one count per cup, index 0 = leftmost, length CupCount
    std::array<TShar, kSlotCount> Shars{};

    // Period the window's timer should run with, in ms; 0 means stopped.
    int32_t TimerPeriod = 0;
};

}  // namespace galton
