// SPDX-License-Identifier: MIT
// The board's state in words, for the picture area's accessible description.
#include "board_description.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace galton {

// Puts the board into Russian sentences by joining three parts: the state of the run, the balls
// left and the cup counts in their stored order. The noun after a number is chosen from its last
// two digits, with the sign dropped. Nothing is kept between calls, so whether a run was stopped
// has to come from the caller.
QString BallsWord(int64_t n) {
    const int64_t last2 = std::llabs(n) % 100;
    const int64_t last = last2 % 10;
    if (last2 >= 11 && last2 <= 14) {
        return QStringLiteral("шаров");
    }
    if (last == 1) {
        return QStringLiteral("шар");
    }
    if (last >= 2 && last <= 4) {
        return QStringLiteral("шара");
    }
    return QStringLiteral("шаров");
}

// The order of the tests decides: a going run wins over filled cups, and a single filled cup wins
// over the stopped flag. The flag therefore matters only while every cup is zero.
QString RunState(const BoardState& board, bool stopped) {
    if (board.TimerPeriod > 0) {
        return QStringLiteral("Опыт идёт.");
    }
    if (std::any_of(board.Cups.begin(), board.Cups.end(), [](int32_t c) { return c != 0; })) {
        return QStringLiteral("Опыт окончен.");
    }
    return stopped ? QStringLiteral("Опыт остановлен.") : QStringLiteral("Опыт не начат.");
}

QString BoardDescription(const BoardState& board, bool stopped) {
    QString text = RunState(board, stopped);
    text +=
        QStringLiteral(" В воронке %1 %2.").arg(board.BallsLeft).arg(BallsWord(board.BallsLeft));
    QStringList counts;
    counts.reserve(static_cast<qsizetype>(board.Cups.size()));
    for (const int32_t c : board.Cups) {
        counts.append(QString::number(c));
    }
    text += QStringLiteral(" В стаканах слева направо: %1.").arg(counts.join(QStringLiteral(", ")));
    return text;
}

}  // namespace galton
