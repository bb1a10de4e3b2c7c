// SPDX-License-Identifier: MIT
// What a screen reader is told about the board, and when.
#include "announcements.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "board_description.h"

namespace galton {
namespace {

// "100 шаров, 6 стаканов": there are always 5 to 10 cups.
QString BallsAndCups(const BoardState& board) {
    return QStringLiteral("%1 %2, %3 стаканов")
        .arg(board.BallsTotal)
        .arg(BallsWord(board.BallsTotal))
        .arg(board.CupCount);
}

// While balls wait in the funnel, their number; once it is empty, the fullest cup so far.
QString Progress(const BoardState& board) {
    // An empty cup list also takes this branch, so the search below has at least one cup and its
    // result can be dereferenced.
    if (board.BallsLeft > 0 || board.Cups.empty()) {
        return QStringLiteral("В воронке %1 %2.").arg(board.BallsLeft).arg(BallsWord(board.BallsLeft));
    }
    // The first of equal maxima is found, so a tie names the leftmost cup; adding 1 makes the
    // number count from one. Counts 0, 3, 12, 12 give cup 3 with 12 balls.
    const auto fullest = std::max_element(board.Cups.begin(), board.Cups.end());
    return QStringLiteral("Больше всего в стакане %1: %2 %3.")
        .arg(fullest - board.Cups.begin() + 1)
        .arg(*fullest)
        .arg(BallsWord(*fullest));
}

}  // namespace

QString KeysHint() {
    return QStringLiteral("Меню: F10 или Alt, в нём Старт. Tab: ссылки.");
}

// Empty parts are skipped, so doubled spaces add no time: "Опыт начат: 100 шаров, 6 стаканов." is
// 6 words, 2400 ms.
int64_t AnnouncementSchedule::SpeakingMs(const QString& text) {
    return kMsPerWord * text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
}

// Only reserves the time: nothing is returned to be said, and lastMs_ keeps counting the gap from
// the last message.
void AnnouncementSchedule::Focused(const QString& spoken, int64_t nowMs) {
    speakingUntilMs_ = nowMs + SpeakingMs(spoken);
}

Announcement AnnouncementSchedule::Started(const BoardState& board, int64_t nowMs) {
    running_ = board.TimerPeriod > 0;
    return Say(QStringLiteral("Опыт начат: %1.").arg(BallsAndCups(board)), Urgency::Assertive,
               nowMs);
}

Announcement AnnouncementSchedule::Cleared(const BoardState& board, int64_t nowMs) {
    running_ = false;
    return Say(QStringLiteral("Доска очищена: %1.").arg(BallsAndCups(board)), Urgency::Assertive,
               nowMs);
}

Announcement AnnouncementSchedule::Read(const BoardState& board, bool failed, int64_t nowMs) {
    running_ = false;
    return Say((failed ? QStringLiteral("Данные не прочитаны, на доске: %1, скорость %2.")
                       : QStringLiteral("Данные прочитаны: %1, скорость %2."))
                   .arg(BallsAndCups(board))
                   .arg(board.Speed),
               Urgency::Assertive, nowMs);
}

std::optional<Announcement> AnnouncementSchedule::Ticked(const BoardState& board, int64_t nowMs) {
    // Silent until the next Started once the board was cleared, data was read or the result was
    // given.
    if (!running_) {
        return std::nullopt;
    }
    if (board.TimerPeriod <= 0) {
        // Cleared first, so a further tick on the stopped board does not repeat the result.
        running_ = false;
        return Say(BoardDescription(board), Urgency::Assertive, nowMs);
    }
    // Both waits must be over. After a message at 0 ms, progress is due from 10000; if the focus
    // at 9000 starts 20 words, it waits until 17000.
    if (nowMs - lastMs_ < kProgressGapMs || nowMs < speakingUntilMs_) {
        return std::nullopt;
    }
    return Say(Progress(board), Urgency::Polite, nowMs);
}

Announcement AnnouncementSchedule::Say(QString text, Urgency urgency, int64_t nowMs) {
    // A polite message is heard after what is still being spoken; an assertive one at once.
    const int64_t from = urgency == Urgency::Polite ? std::max(nowMs, speakingUntilMs_) : nowMs;
    // Measured before the text is moved out below. With speech lasting until 7000, three words
    // given at 5000 end at 8200 if polite, at 6200 if assertive.
    speakingUntilMs_ = from + SpeakingMs(text);
    lastMs_ = nowMs;
    return {std::move(text), urgency};
}

}  // namespace galton
