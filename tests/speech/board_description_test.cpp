// SPDX-License-Identifier: MIT
// The board in words: run state, funnel count with the right plural, every cup's count.
#include <gtest/gtest.h>

#include "speech/board_description.h"

namespace galton::testing {
namespace {

// One board and the exact sentence expected for it. With a zero timerPeriod the rows expect "не
// начат" while balls remain in the funnel and "окончен" at 0 balls.
struct DescriptionCase {
    int32_t ballsLeft;
    // CupCount stays at its default in this test, so the length of the expected list has to come
    // from this vector.
    std::vector<int32_t> cups;
    // Nonzero means a run is on; 300 and 60 give the same words.
    int32_t timerPeriod;
    const char* expected;
};

TEST(BoardDescriptionTest, SaysWhatTheBoardShows) {
    const DescriptionCase cases[] = {
        {100,
         {0, 0, 0, 0, 0, 0},
         0,
         "Опыт не начат. В воронке 100 шаров. В стаканах слева направо: 0, 0, 0, 0, 0, 0."},
        {37,
         {0, 3, 12, 9, 2},
         300,
         "Опыт идёт. В воронке 37 шаров. В стаканах слева направо: 0, 3, 12, 9, 2."},
        {0,
         {1, 5, 10, 10, 5, 1, 0, 0, 0, 0},
         0,
         "Опыт окончен. В воронке 0 шаров. "
         "В стаканах слева направо: 1, 5, 10, 10, 5, 1, 0, 0, 0, 0."},
        // Start has emptied the cups, and no ball has arrived yet.
        {200,
         {0, 0, 0, 0, 0, 0, 0, 0},
         60,
         "Опыт идёт. В воронке 200 шаров. В стаканах слева направо: 0, 0, 0, 0, 0, 0, 0, 0."},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.expected);
        BoardState board;
        board.BallsLeft = c.ballsLeft;
        board.Cups = c.cups;
        board.TimerPeriod = c.timerPeriod;
        EXPECT_EQ(BoardDescription(board), QString::fromUtf8(c.expected));
    }
}

TEST(BoardDescriptionTest, BallsTakeTheirRussianPluralForm) {
    // The last two digits decide first: 11 to 14 take "шаров", so 111 differs from 21 and 101.
    // Otherwise a final 1 takes "шар", 2 to 4 "шара", the rest "шаров". The sign is ignored; the
    // lowest int32_t has no positive counterpart in its type, so plain negation would overflow.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "1 шар."},       {2, "2 шара."},
        {4, "4 шара."},      {5, "5 шаров."},
        {11, "11 шаров."},   {12, "12 шаров."},
        {14, "14 шаров."},   {21, "21 шар."},
        {22, "22 шара."},    {25, "25 шаров."},
        {101, "101 шар."},   {111, "111 шаров."},
        {112, "112 шаров."}, {1000, "1000 шаров."},
        {-1, "-1 шар."},     {-2147483647 - 1, "-2147483648 шаров."},
    };
    for (const auto& [balls, words] : cases) {
        SCOPED_TRACE(balls);
        BoardState board;
        board.BallsLeft = balls;
        board.Cups = {0, 0, 0, 0, 0};
        // The words before the number and the full stop after the noun pin both ends: "1 шар."
        // cannot match inside "11 шаров.".
        EXPECT_TRUE(BoardDescription(board).contains(QStringLiteral(" В воронке ") +
                                                     QString::fromUtf8(words)))
            << BoardDescription(board).toStdString();
    }
}

}  // namespace
}  // namespace galton::testing
