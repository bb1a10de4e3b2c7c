// SPDX-License-Identifier: MIT
// The Galton board's behaviour: ball stepping and run control over BoardState.
//
// The board knows nothing of windows, timers or pictures. After each operation the caller
// applies TimerPeriod to its real timer and draws what the state shows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "board_state.h"
#include "geometry.h"
#include "random_source.h"

namespace galton {

// The move DefineHod finds due for a ball, by where it stands.
inline constexpr int32_t kHodNone = 0;      // in none of the move windows
inline constexpr int32_t kHodHalfOff = 1;   // half way off a peg
inline constexpr int32_t kHodMostlyOn = 2;  // most of the way onto the next row's peg
inline constexpr int32_t kHodOnPeg = 3;     // on top of a peg: a left-or-right decision
inline constexpr int32_t kHodFall = 4;      // above the pegs or below the last row

// Where a ball stands, as DefineHod classifies it.
struct HodResult {
    int32_t Row = 0;  // -1 above the first peg row, 0 on it, k > 0 below it
    int32_t Col = 0;  // anchor column of the current hop (centre line ColumnX(StepX, Col))
    int32_t Hod = kHodNone;
};

// Placement kinds for SetShar.
enum PlacementKind : int32_t {
    kEnter = 0,      // a new ball just below the funnel
    kHopFirst = 1,   // first stage of a hop off a peg
    kHopSecond = 2,  // second stage
    kHopDone = 3,    // on top of a peg of the next row
    kFall = 5,       // straight down by one row
};

// The placement that takes a ball on from the move DefineHod found: a decision on a peg starts
// the hop, each stage of it leads to the next, and a ball in no window falls, which keeps it
// moving down towards a cup instead of standing still for ever (the grid the geometry allows
// never gives kHodNone).
constexpr PlacementKind PlacementAfter(int32_t hod) {
    switch (hod) {
        case kHodOnPeg:
            return kHopFirst;
        case kHodHalfOff:
            return kHopSecond;
        case kHodMostlyOn:
            return kHopDone;
        default:
            return kFall;
    }
}

// Random must offer Reseed() and Below(bound); tests hand in scripted draws.
template <class Random>
class BasicBoard : public BoardState {
  public:
    BasicBoard() = default;
    explicit BasicBoard(Random random) : random_(std::move(random)) {}

    Random& random() { return random_; }

    // Places the ball so that its centre lies dx from column Col in the direction of Dir and
    // its lower edge dy below the top of row Row - 1. Dir is left as it is.
    void SetShar(int32_t Row, int32_t Col, int32_t Kind, TShar& Shar) const {
        int32_t dx = 0;
        int32_t dy = 0;
        switch (Kind) {
            case kEnter:
                dy = 4;
                break;
            case kHopFirst:
                dx = Round(0.5 * StepX);
                dy = Round(0.2 * StepY);
                break;
            case kHopSecond:
                dx = Round(0.8 * StepX);
                dy = Round(0.5 * StepY);
                break;
            case kHopDone:
                dx = StepX;
                dy = StepY;
                break;
            case kFall:
                dy = 2 * StepY;
                break;
            default:
                break;
        }
        Shar.X = ColumnX(StepX, Col) + Shar.Dir * dx - kBallHalf;
        Shar.Y = (Row - 1) * StepY + PegTop + dy - kBallSize;
    }

    // Classifies the ball's position: its row, the anchor column of its hop and the move due.
    HodResult DefineHod(const TShar& Shar) const {
        HodResult r;
        r.Col = (Shar.X + kBallHalf - kMargin) / StepX;
        const int32_t e = Shar.Y + kBallSize - PegTop;  // lower edge relative to the first row
        if (e < -5) {
            r.Row = -1;
        } else if (e <= 0) {
            r.Row = 0;
        } else {
            r.Row = (e - 2) / StepY + 1;
        }
        const int32_t pct = ((Shar.X + kBallHalf - ColumnX(StepX, r.Col)) % StepX) * 100 / StepX;

        if (pct < 5 && r.Row >= 0 && r.Row < CupCount - 1) {
            r.Hod = kHodOnPeg;
        } else if (pct > 15 && pct < 25) {
            r.Hod = kHodMostlyOn;  // hopping left, 20 % into the cell left of the anchor
            r.Col = r.Col + 1;
        } else if (pct > 75 && pct < 85) {
            r.Hod = kHodMostlyOn;
        } else if (pct > 45 && pct < 55) {
            r.Hod = kHodHalfOff;
            if (Shar.Dir < 0) {
                r.Col = r.Col + 1;
            }
        } else if (r.Row < 0 || r.Row > CupCount - 2) {
            r.Hod = kHodFall;
        } else {
            r.Hod = kHodNone;
        }
        return r;
    }

    // Steps one slot: an empty slot takes the next ball from the funnel, a ball in play moves one
    // stage on, and a ball that has passed into a cup is counted there and leaves the slot.
    void OneStepShar(TShar& Shar) {
        if (Shar.X == 0) {
            if (BallsLeft > 0) {
                SetShar(0, CupCount, kEnter, Shar);
                BallsLeft = BallsLeft - 1;
            }
        } else {
            HodResult h = DefineHod(Shar);
            if (h.Hod == kHodOnPeg) {
                h.Row = h.Row + 1;
                Shar.Dir = random_.Below(10000) < 5000 ? 1 : -1;
            }
            SetShar(h.Row, h.Col, PlacementAfter(h.Hod), Shar);
        }

        if (Shar.X != 0 && Shar.Y > CupTop + StepY) {
            Arrived = Arrived + 1;
            CountInCup(Shar.X);
            Shar.X = 0;
        }
    }

    // State half of clearing the board: empties the slots and cups, refills the funnel, stops
    // the timer and recomputes the geometry. The caller then draws the empty board.
    void ClearBoard() {
        for (TShar& s : Shars) {
            s.X = 0;
            s.Dir = 0;
        }
        Cups.assign(static_cast<size_t>(std::max(CupCount, 0)), 0);
        BallsLeft = BallsTotal;
        TimerPeriod = 0;
        ComputeGeometry(*this);
    }

    // Start: a fresh seed, a cleared board and a new run with the current settings.
    // Starting during a run throws the current run away.
    void Start() {
        random_.Reseed();
        ClearBoard();
        BallsTotal = BallsLeft;
        Tick = 0;
        LastLaunchTick = 1;
        ActiveSlots = 1;
        Arrived = 0;
        StopTick = -1;
        TimerPeriod = TimerPeriodForSpeed(Speed);
    }

    // One timer tick, up to but not including the frame the caller draws afterwards.
    void RunTick() {
        Tick = Tick + 1;
        const int32_t active = std::clamp(ActiveSlots, 0, kSlotCount);
        for (int32_t i = 0; i < active; ++i) {
            OneStepShar(Shars[static_cast<size_t>(i)]);
        }

        if (Tick - LastLaunchTick == 4 && BallsLeft > 0) {
            ActiveSlots = ActiveSlots + 1;
            if (ActiveSlots > 2.0 * CupCount / 3.0) {
                ActiveSlots = MaxActiveSlots(CupCount);
            }
            ActiveSlots = std::min(ActiveSlots, kSlotCount);  // only for cup counts beyond 30
            LastLaunchTick = Tick;
        }

        // At or past the total, not only on it: a negative ball count has nothing to count and
        // must end like a run of 0 balls instead of ticking for ever.
        if (StopTick == -1 && Arrived >= BallsTotal) {
            StopTick = Tick + 50;
        }

        if (StopTick == Tick) {
            TimerPeriod = 0;
            for (int32_t i = 0; i < active; ++i) {
                Shars[static_cast<size_t>(i)].X = 0;
            }
        }
    }

    // Picture area resized: the new size and a cleared board for it (which ends any run).
    void Resize(int32_t width, int32_t height) {
        BoardWidth = width;
        BoardHeight = height;
        ClearBoard();
    }

    // After the data file has been read: settings within their limits, the run's ball count
    // and the cup array's length follow. The caller clears the board next.
    void ApplySettingLimits() {
        CupCount = CupsWithinLimits(CupCount);
        Speed = SpeedWithinLimits(Speed);
        BallsTotal = BallsLeft;
        Cups.resize(static_cast<size_t>(CupCount), 0);
    }

  private:
    // Round half to even, as the hop offsets require (17.5 -> 18, 22.5 -> 22).
    static int32_t Round(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

    // Counts an arriving ball in the cup under its box. The index is clamped so that no
    // geometry, however small, can count outside the cups.
    void CountInCup(int32_t x) {
        if (Cups.empty()) {
            return;
        }
        const int32_t last = static_cast<int32_t>(Cups.size()) - 1;
        Cups[static_cast<size_t>(std::clamp(CupIndexAt(StepX, x), 0, last))] += 1;
    }

    Random random_;
};

using Board = BasicBoard<ClockSeededRandom>;
extern template class BasicBoard<ClockSeededRandom>;

}  // namespace galton
