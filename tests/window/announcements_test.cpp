// SPDX-License-Identifier: MIT
// What is spoken, and when: one table per kind of moment, fed with the board and the clock.
#include <gtest/gtest.h>

#include <functional>

#include "window/announcements.h"
#include "window/board_description.h"

namespace galton::testing {
namespace {

// Plays timed tables of board changes through one AnnouncementSchedule and checks the text and
// urgency it returns at each moment. Board builds the starting state, each Moment alters it and
// names the event to report, and Play passes both to the schedule along with the row's own time.
// No real clock is involved, so waits of many seconds are tested at once. Board and schedule both
// carry over from row to row, so the order of rows within a table matters.
BoardState Board(int32_t balls, int32_t cups) {
    BoardState board;
    board.BallsTotal = board.BallsLeft = balls;
    board.CupCount = cups;
    board.Speed = 3;
    board.Cups.assign(static_cast<size_t>(cups), 0);
    return board;
}

// One moment: what happens to the board, then what the schedule is told at that time.
struct Moment {
    // Time since the start of the table, not since the previous row.
    int64_t ms;
    // Applied before the event is reported, so the schedule sees the board already changed. Left
    // empty, the board stays as the previous row left it.
    std::function<void(BoardState&)> change;
    enum { Start, Tick, Clear, Read, FailedRead, Focus } event;
    const char* said;  // nullptr: nothing is said
    // Compared only when said is not nullptr.
    Urgency urgency = Urgency::Polite;
};

// The board is taken by value: changes add up over the moments of one table and never reach
// another.
void Play(BoardState board, const std::vector<Moment>& moments) {
    AnnouncementSchedule schedule;
    for (const Moment& m : moments) {
        SCOPED_TRACE(::testing::Message() << "at " << m.ms << " ms");
        // An empty std::function throws when called, so rows written with {} are skipped here.
        if (m.change) {
            m.change(board);
        }
        // Stays empty for Focus, whose call yields no announcement, so a Focus row has to expect
        // nullptr.
        std::optional<Announcement> said;
        switch (m.event) {
            case Moment::Start:
                said = schedule.Started(board, m.ms);
                break;
            case Moment::Tick:
                said = schedule.Ticked(board, m.ms);
                break;
            case Moment::Clear:
                said = schedule.Cleared(board, m.ms);
                break;
            case Moment::Read:
            case Moment::FailedRead:
                said = schedule.Read(board, m.event == Moment::FailedRead, m.ms);
                break;
            case Moment::Focus:
                schedule.Focused(BoardDescription(board), m.ms);
                break;
        }
        if (m.said == nullptr) {
            // The streamed text is evaluated only when the check fails, which is just when there
            // is a value to dereference.
            EXPECT_EQ(said, std::nullopt) << said->text.toStdString();
        } else {
            // A missing announcement ends this table at once, as the lines below dereference it.
            ASSERT_TRUE(said.has_value());
            EXPECT_EQ(said->text.toStdString(), m.said);
            EXPECT_EQ(said->urgency, m.urgency);
        }
    }
}

void Running(BoardState& b) {
    b.TimerPeriod = 60;
}
// In the run of no balls this is the only change before the tick that speaks the closing message.
void Stopped(BoardState& b) {
    b.TimerPeriod = 0;
}

// The limits are tried from both sides: silent at 9999 and spoken at 10000, then silent at 19990,
// 9990 ms after that message, and spoken at 20050.
TEST(AnnouncementScheduleTest, ARunIsStartedShortProgressAtMostEveryTenSecondsTheWholeEnd) {
    Play(Board(100, 6),
         {
             {0, Running, Moment::Start, "Опыт начат: 100 шаров, 6 стаканов.", Urgency::Assertive},
             {60, [](BoardState& b) { b.BallsLeft = 99; }, Moment::Tick, nullptr},
             {9999, {}, Moment::Tick, nullptr},
             {10000, [](BoardState& b) { b.BallsLeft = 62; }, Moment::Tick, "В воронке 62 шара."},
             {19990, {}, Moment::Tick, nullptr},
             {20050, [](BoardState& b) { b.BallsLeft = 1; }, Moment::Tick, "В воронке 1 шар."},
             // The funnel empty, balls still falling: the fullest cup, the leftmost of equals.
             {30100,
              [](BoardState& b) {
                  b.BallsLeft = 0;
                  // These add up to 94 of 100 balls, so six are still falling. Cups 2 and 3 tie at
                  // 30, and the spoken number counts from one.
                  b.Cups = {2, 30, 30, 21, 10, 1};
              },
              Moment::Tick, "Больше всего в стакане 2: 30 шаров."},
             // The end is said at once, however soon after the last message.
             {30160,
              [](BoardState& b) {
                  b.TimerPeriod = 0;
                  // All 100 balls have landed. The closing message comes 60 ms after the previous
                  // one, and the tick at 60000 shows that nothing follows it.
                  b.Cups = {2, 30, 31, 21, 10, 6};
              },
              Moment::Tick,
              "Опыт окончен. В воронке 0 шаров. В стаканах слева направо: 2, 30, 31, 21, 10, 6.",
              Urgency::Assertive},
             {60000, {}, Moment::Tick, nullptr},
         });
}

// Ten seconds after the start would allow progress at 10000, but the focus at 8000 holds it back
// until 8000 + 6400 = 14400.
TEST(AnnouncementScheduleTest, ProgressWaitsUntilTheBoardSpokenOnFocusHasBeenHeard) {
    // The board in full is 16 words, 6.4 s at the default rate.
    Play(Board(100, 6), {
                            {0, Running, Moment::Start, "Опыт начат: 100 шаров, 6 стаканов.",
                             Urgency::Assertive},
                            {8000, {}, Moment::Focus, nullptr},
                            {10000, {}, Moment::Tick, nullptr},
                            {14399, {}, Moment::Tick, nullptr},
                            {14400, {}, Moment::Tick, "В воронке 100 шаров."},
                        });
}

// The ticks at 20000 and 40000 come 15 and 19 seconds after a command, long enough for progress if
// a run were still going. The second start, one second after the first, shows that commands do not
// wait for the ten seconds.
TEST(AnnouncementScheduleTest, CommandsAreOneSentenceAndStopTheRunsMessages) {
    Play(Board(100, 6),
         {
             {0, Running, Moment::Start, "Опыт начат: 100 шаров, 6 стаканов.", Urgency::Assertive},
             {5000, Stopped, Moment::Clear, "Доска очищена: 100 шаров, 6 стаканов.",
              Urgency::Assertive},
             {20000, {}, Moment::Tick, nullptr},
             {21000, [](BoardState& b) { b = Board(21, 10); }, Moment::Read,
              "Данные прочитаны: 21 шар, 10 стаканов, скорость 3.", Urgency::Assertive},
             {40000, {}, Moment::Tick, nullptr},
             // Start again during a run, and a run of no balls that ends on its first tick.
             {50000, Running, Moment::Start, "Опыт начат: 21 шар, 10 стаканов.",
              Urgency::Assertive},
             {51000, Running, Moment::Start, "Опыт начат: 21 шар, 10 стаканов.",
              Urgency::Assertive},
             {52000, [](BoardState& b) { b = Board(0, 5); }, Moment::FailedRead,
              "Данные не прочитаны, на доске: 0 шаров, 5 стаканов, скорость 3.",
              Urgency::Assertive},
             {53000, Running, Moment::Start, "Опыт начат: 0 шаров, 5 стаканов.",
              Urgency::Assertive},
             {53060, Stopped, Moment::Tick,
              "Опыт не начат. В воронке 0 шаров. В стаканах слева направо: 0, 0, 0, 0, 0.",
              Urgency::Assertive},
         });
}

TEST(AnnouncementScheduleTest, SpeakingTimeIsCountedInWords) {
    EXPECT_EQ(AnnouncementSchedule::SpeakingMs(QString()), 0);
    // Four words at 400 ms each; the doubled space and those at the ends add none.
    EXPECT_EQ(AnnouncementSchedule::SpeakingMs(QStringLiteral("  В воронке  62 шара. ")), 1600);
}

}  // namespace
}  // namespace galton::testing
