// SPDX-License-Identifier: MIT
// What a screen reader is told about the board, and when.
#include "announcements.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "board_description.h"

namespace galton {
namespace {

// While balls wait in the funnel, their number; once it is empty, the fullest cup so far.
QString Progress(const BoardState& board) {
    if (board.BallsLeft > 0 || board.Cups.empty()) {
        return QStringLiteral("В воронке %1 %2.")
            .arg(board.BallsLeft)
            .arg(BallsWord(board.BallsLeft));
    }
    const auto fullest = std::max_element(board.Cups.begin(), board.Cups.end());
    return QStringLiteral("Больше всего в стакане %1: %2 %3.")
        .arg(fullest - board.Cups.begin() + 1)
        .arg(*fullest)
        .arg(BallsWord(*fullest));
}

const QString kStopped = QStringLiteral("Опыт остановлен");

}  // namespace

QString KeysHint() {
    return QStringLiteral("Меню: F10 или Alt, в нём Старт. Пробел: доска словами. Tab: ссылки.");
}

QString StartHint() {
    return QStringLiteral("Клавиши: F1.");
}

int64_t AnnouncementSchedule::SpeakingMs(const QString& text) {
    return kMsPerWord * text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
}

void AnnouncementSchedule::MessageAsked(int64_t nowMs) {
    heldUntilMs_ = nowMs + kMessageOpensMs;
}

void AnnouncementSchedule::Heard(const QString& spoken, int64_t nowMs, bool cutsWhatWasSaid) {
    heldUntilMs_ = 0;
    speakingUntilMs_ =
        (cutsWhatWasSaid ? nowMs : std::max(nowMs, speakingUntilMs_)) + SpeakingMs(spoken);
}

bool AnnouncementSchedule::StopRun() {
    const bool was = running_;
    running_ = false;
    stopped_ = was;
    return was;
}

Announcement AnnouncementSchedule::Started(const BoardState& board, int64_t nowMs) {
    const bool again = running_;
    running_ = board.TimerPeriod > 0;
    stopped_ = false;
    return Say(again ? QStringLiteral("Опыт начат заново.") : QStringLiteral("Опыт начат."),
               Urgency::Assertive, nowMs);
}

Announcement AnnouncementSchedule::Cleared(const BoardState& /*board*/, int64_t nowMs) {
    return Say(StopRun() ? kStopped + QStringLiteral(", доска очищена.")
                         : QStringLiteral("Доска очищена."),
               Urgency::Assertive, nowMs);
}

std::optional<Announcement> AnnouncementSchedule::Resized(const BoardState& /*board*/,
                                                          int64_t nowMs) {
    if (!StopRun()) {
        return std::nullopt;
    }
    return Say(QStringLiteral("Окно изменилось, опыт остановлен."), Urgency::Assertive, nowMs);
}

Announcement AnnouncementSchedule::Read(const BoardState& board, bool failed, int64_t nowMs) {
    const QString stopped = StopRun() ? kStopped + QStringLiteral(". ") : QString();
    return Say(
        stopped + (failed ? QStringLiteral("Данные не прочитаны, на доске: %1 %2, %3 стаканов, "
                                           "скорость %4.")
                          : QStringLiteral("Данные прочитаны: %1 %2, %3 стаканов, скорость %4."))
                      .arg(board.BallsTotal)
                      .arg(BallsWord(board.BallsTotal))
                      .arg(board.CupCount)
                      .arg(board.Speed),
        Urgency::Assertive, nowMs);
}

Announcement AnnouncementSchedule::Board(const BoardState& board, int64_t nowMs) {
    return Say(BoardDescription(board, stopped_), Urgency::Assertive, nowMs);
}

Announcement AnnouncementSchedule::Keys(int64_t nowMs) {
    return Say(KeysHint(), Urgency::Assertive, nowMs);
}

std::optional<Announcement> AnnouncementSchedule::Ticked(const BoardState& board, int64_t nowMs) {
    if (!running_) {
        return std::nullopt;
    }
    if (board.TimerPeriod <= 0) {
        running_ = false;
        return Say(BoardDescription(board), Urgency::Assertive, nowMs);
    }
    // Said while something else is still being spoken, it would be heard after it, no longer
    // true; so it waits until nothing is.
    if (nowMs - lastMs_ < kProgressGapMs || nowMs < speakingUntilMs_ || nowMs < heldUntilMs_) {
        return std::nullopt;
    }
    QString text = Progress(board);
    if (text == lastText_) {
        return std::nullopt;
    }
    // Every ball has arrived and the run ends at a known tick: a line that would still be
    // spoken then keeps the whole result waiting behind it.
    if (board.StopTick >= board.Tick &&
        static_cast<int64_t>(board.StopTick - board.Tick) * board.TimerPeriod < SpeakingMs(text)) {
        return std::nullopt;
    }
    return Say(std::move(text), Urgency::Polite, nowMs);
}

Announcement AnnouncementSchedule::Say(QString text, Urgency urgency, int64_t nowMs) {
    // The reader queues what it is given (even an assertive message, on Orca): heard once all
    // before it has been.
    speakingUntilMs_ = std::max(nowMs, speakingUntilMs_) + SpeakingMs(text);
    lastMs_ = nowMs;
    lastText_ = text;
    return {std::move(text), urgency};
}

}  // namespace galton
