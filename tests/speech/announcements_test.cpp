// SPDX-License-Identifier: MIT
// What is spoken, and when: one table per kind of moment, fed with the board and the clock.
// Durations are counted at the measured 0.7 s a word.
#include <gtest/gtest.h>

#include <functional>

#include "speech/announcements.h"
#include "speech/board_description.h"

namespace galton::testing {
namespace {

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
    int64_t ms;
    std::function<void(BoardState&)> change;
    enum {
        Start,
        Tick,
        Clear,
        Read,
        FailedRead,
        Resize,
        Heard,
        HeardCutting,
        AskBoard,
        MessageAsked
    } event;
    const char* said;  // nullptr: nothing is said; for Heard, what the reader says
    Urgency urgency = Urgency::Polite;
};

void Play(BoardState board, const std::vector<Moment>& moments) {
    AnnouncementSchedule schedule;
    for (const Moment& m : moments) {
        SCOPED_TRACE(::testing::Message() << "at " << m.ms << " ms");
        if (m.change) {
            m.change(board);
        }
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
            case Moment::Resize:
                said = schedule.Resized(board, m.ms);
                break;
            case Moment::Heard:
            case Moment::HeardCutting:
                // What the reader says by itself; nothing is said in answer.
                schedule.Heard(QString::fromUtf8(m.said), m.ms, m.event == Moment::HeardCutting);
                continue;
            case Moment::MessageAsked:
                schedule.MessageAsked(m.ms);
                continue;
            case Moment::AskBoard:
                said = schedule.Board(board, m.ms);
                break;
        }
        if (m.said == nullptr) {
            EXPECT_EQ(said, std::nullopt) << said->text.toStdString();
        } else {
            ASSERT_TRUE(said.has_value());
            EXPECT_EQ(said->text.toStdString(), m.said);
            EXPECT_EQ(said->urgency, m.urgency);
        }
    }
}

void Running(BoardState& b) {
    b.TimerPeriod = 60;
}
void Stopped(BoardState& b) {
    b.TimerPeriod = 0;
}

TEST(AnnouncementScheduleTest, ARunIsStartedShortProgressAtMostEveryTenSecondsTheWholeEnd) {
    Play(Board(100, 6),
         {
             {0, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {60, [](BoardState& b) { b.BallsLeft = 99; }, Moment::Tick, nullptr},
             {9999, {}, Moment::Tick, nullptr},
             {10000, [](BoardState& b) { b.BallsLeft = 62; }, Moment::Tick, "В воронке 62 шара."},
             {19990, {}, Moment::Tick, nullptr},
             {20050, [](BoardState& b) { b.BallsLeft = 1; }, Moment::Tick, "В воронке 1 шар."},
             // The funnel empty, balls still falling: the fullest cup, the leftmost of equals.
             {30100,
              [](BoardState& b) {
                  b.BallsLeft = 0;
                  b.Cups = {2, 30, 30, 21, 10, 1};
              },
              Moment::Tick, "Больше всего в стакане 2: 30 шаров."},
             // The last balls land elsewhere: the same line is not said again.
             {40200, [](BoardState& b) { b.Cups = {2, 30, 30, 21, 10, 7}; }, Moment::Tick, nullptr},
             {45000, {}, Moment::Tick, nullptr},
             {46000, [](BoardState& b) { b.Cups = {2, 30, 31, 21, 10, 7}; }, Moment::Tick,
              "Больше всего в стакане 3: 31 шар."},
             // The end is said at once, however soon after the last message.
             {46060,
              [](BoardState& b) {
                  b.TimerPeriod = 0;
                  b.Cups = {2, 30, 31, 21, 10, 6};
              },
              Moment::Tick,
              "Опыт окончен. В воронке 0 шаров. В стаканах слева направо: 2, 30, 31, 21, 10, 6.",
              Urgency::Assertive},
             {60000, {}, Moment::Tick, nullptr},
         });
}

TEST(AnnouncementScheduleTest, ProgressWaitsUntilAllBeforeItHasBeenHeard) {
    const char* help =
        "GaltonBoard В файл dann.txt запишите число шаров в воронке, в следующей строке "
        "количество стаканов (от 5 до 10), в третьей строке скорость (числом от 1 до 5) В меню "
        "выберите: Файл -> Читать данные Остается нажать СТАРТ... OK кнопка";  // 39 words, 27.3 s
    Play(Board(100, 6),
         {
             // 2 words, 1.4 s; then the picture, which took the focus back, 5 words, 3.5 s.
             {0, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {0, {}, Moment::Heard, "Доска Гальтона изображение Опыт идёт."},
             // The board asked for: 16 words, 11.2 s.
             {9000,
              {},
              Moment::AskBoard,
              "Опыт идёт. В воронке 100 шаров. В стаканах слева направо: 0, 0, 0, 0, 0, 0.",
              Urgency::Assertive},
             {19000, {}, Moment::Tick, nullptr},
             {20199, {}, Moment::Tick, nullptr},
             {20200, {}, Moment::Tick, "В воронке 100 шаров."},
             // The help box, read while the run goes on.
             {25000, {}, Moment::Heard, help},
             {40000, [](BoardState& b) { b.BallsLeft = 40; }, Moment::Tick, nullptr},
             {52299, {}, Moment::Tick, nullptr},
             {52300, {}, Moment::Tick, "В воронке 40 шаров."},
         });
}

// A reader that cuts what it was saying for the focus (Orca 48): what was cut is not waited for.
// Without that, every command given while the last was still said would put progress off further.
TEST(AnnouncementScheduleTest, WhatTheFocusCutsIsNotWaitedFor) {
    for (const auto heard : {Moment::Heard, Moment::HeardCutting}) {
        SCOPED_TRACE(heard == Moment::Heard ? "queued" : "cut");
        Play(Board(100, 6),
             {
                 // 8 words, 5.6 s; 2 words, 1.4 s; the picture as the focus comes back, 3.5 s.
                 {0,
                  {},
                  Moment::Read,
                  "Данные прочитаны: 100 шаров, 6 стаканов, скорость 3.",
                  Urgency::Assertive},
                 {100, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
                 {200, {}, heard, "Опыт начат. Доска Гальтона изображение"},
                 {10100,
                  {},
                  Moment::Tick,
                  heard == Moment::Heard ? nullptr : "В воронке 100 шаров."},
                 {10500,
                  {},
                  Moment::Tick,
                  heard == Moment::Heard ? "В воронке 100 шаров." : nullptr},
             });
    }
}

// Once every ball has arrived the run ends 50 ticks later: a line still spoken by then would keep
// the result waiting. «Больше всего в стакане 3: 31 шар.» is 7 words, 4.9 s.
TEST(AnnouncementScheduleTest, NoProgressThatWouldStillBeSpokenWhenTheRunEnds) {
    const auto arrived = [](int32_t tick, int32_t stopTick) {
        return [=](BoardState& b) {
            b.BallsLeft = 0;
            b.Cups = {2, 30, 31, 21, 10, 6};
            b.Tick = tick;
            b.StopTick = stopTick;
        };
    };
    Play(Board(100, 6),
         {
             {0, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {10000, arrived(1000, 1050), Moment::Tick, nullptr},  // 3 s left at 60 ms a tick
             {10100, arrived(1000, 1081), Moment::Tick, nullptr},  // 4.86 s left
             {10200, arrived(1000, 1082), Moment::Tick, "Больше всего в стакане 3: 31 шар."},
         });
}

// Справка's box opens once its key is up: a line due meanwhile would be heard before the box.
TEST(AnnouncementScheduleTest, ProgressWaitsForABoxAskedFor) {
    Play(Board(100, 6),
         {
             {0, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {9900, {}, Moment::MessageAsked, nullptr},
             {10000, {}, Moment::Tick, nullptr},
             {10400, {}, Moment::Heard, "GaltonBoard В файл dann.txt OK кнопка"},  // 4.2 s
             {14599, {}, Moment::Tick, nullptr},
             {14600, {}, Moment::Tick, "В воронке 100 шаров."},
             // A box that never came holds nothing for long.
             {30000, {}, Moment::MessageAsked, nullptr},
             {31999, [](BoardState& b) { b.BallsLeft = 90; }, Moment::Tick, nullptr},
             {32000, {}, Moment::Tick, "В воронке 90 шаров."},
         });
}

TEST(AnnouncementScheduleTest, EveryEndOfARunIsSaidAndCommandsAreShort) {
    Play(Board(100, 6),
         {
             // Without a run, a resize clears the board silently; the commands say what they did.
             {0, {}, Moment::Resize, nullptr},
             {100, {}, Moment::Clear, "Доска очищена.", Urgency::Assertive},
             {200, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {1000, Running, Moment::Start, "Опыт начат заново.", Urgency::Assertive},
             {5000, Stopped, Moment::Clear, "Опыт остановлен, доска очищена.", Urgency::Assertive},
             {20000, {}, Moment::Tick, nullptr},
             {21000, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {22000, Stopped, Moment::Resize, "Окно изменилось, опыт остановлен.",
              Urgency::Assertive},
             {23000, {}, Moment::Resize, nullptr},
             {24000, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {25000, [](BoardState& b) { b = Board(21, 10); }, Moment::Read,
              "Опыт остановлен. Данные прочитаны: 21 шар, 10 стаканов, скорость 3.",
              Urgency::Assertive},
             {26000,
              {},
              Moment::Read,
              "Данные прочитаны: 21 шар, 10 стаканов, скорость 3.",
              Urgency::Assertive},
             {40000, {}, Moment::Tick, nullptr},
             {50000, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {52000, [](BoardState& b) { b = Board(0, 5); }, Moment::FailedRead,
              "Опыт остановлен. Данные не прочитаны, на доске: 0 шаров, 5 стаканов, скорость 3.",
              Urgency::Assertive},
             // A run of no balls ends on its first tick: said as any end, and nothing was stopped.
             {53000, Running, Moment::Start, "Опыт начат.", Urgency::Assertive},
             {53060, Stopped, Moment::Tick,
              "Опыт не начат. В воронке 0 шаров. В стаканах слева направо: 0, 0, 0, 0, 0.",
              Urgency::Assertive},
             {54000, {}, Moment::Clear, "Доска очищена.", Urgency::Assertive},
         });
}

TEST(AnnouncementScheduleTest, SpeakingTimeIsCountedInWords) {
    EXPECT_EQ(AnnouncementSchedule::SpeakingMs(QString()), 0);
    EXPECT_EQ(AnnouncementSchedule::SpeakingMs(QStringLiteral("  В воронке  62 шара. ")), 2800);
}

}  // namespace
}  // namespace galton::testing
