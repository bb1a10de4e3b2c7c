// SPDX-License-Identifier: MIT
// What a screen reader is told about the board, and when: one sentence for each command, short
// progress at a pace that speech can follow during a run, and the whole result at its end.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "model/board_state.h"

namespace galton {

// Polite waits for what is being spoken; assertive replaces it.
enum class Urgency { Polite, Assertive };

struct Announcement {
    QString text;
    Urgency urgency = Urgency::Polite;

    bool operator==(const Announcement&) const = default;
};

// The keys a listener needs first: spoken with the board when the picture area takes the focus.
QString KeysHint();

// Decides the announcements from the board and the time in ms (any steady clock); keeps what it
// has said, so that progress never crowds the speech before it.
class AnnouncementSchedule {
  public:
    // The least time between the messages of a run.
    static constexpr int64_t kProgressGapMs = 10000;
    // A screen reader's default rate: about 150 words a minute.
    static constexpr int64_t kMsPerWord = 400;

    // How long speaking the text takes, counted in words.
    static int64_t SpeakingMs(const QString& text);

    // The picture area took the focus: the reader speaks its name and description, the board in
    // full, and nothing should be said over that.
    void Focused(const QString& spoken, int64_t nowMs);
    // A run has started on this board.
    Announcement Started(const BoardState& board, int64_t nowMs);
    // The board was cleared, or drawn anew for a new size.
    Announcement Cleared(const BoardState& board, int64_t nowMs);
    // The data file was read, or failed to be (the board keeps what could be read).
    Announcement Read(const BoardState& board, bool failed, int64_t nowMs);
    // After each tick of a run: the whole result on the tick that ended the run; otherwise a
    // short progress message once the gap has passed and the last message has been spoken.
    std::optional<Announcement> Ticked(const BoardState& board, int64_t nowMs);

  private:
    Announcement Say(QString text, Urgency urgency, int64_t nowMs);

    bool running_ = false;
    int64_t lastMs_ = 0;           // when the last message was given
    int64_t speakingUntilMs_ = 0;  // when it has been spoken, at the default rate
};

}  // namespace galton
