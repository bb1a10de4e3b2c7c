// SPDX-License-Identifier: MIT
// What a screen reader is told about the board, and when: one short sentence for each command and
// for every end of a run, short progress during a run only when it can be heard at once, and the
// whole result at its end.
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

// Every key of the window, said on request (F1 on the picture).
QString KeysHint();
// What the picture says of the keys the first time it is read: how to ask for them.
QString StartHint();

// Decides the announcements from the board and the time in ms (any steady clock); keeps what it
// has said, so that progress is said only when nothing else is being spoken and never again the
// same.
class AnnouncementSchedule {
  public:
    // The least time between the messages of a run.
    static constexpr int64_t kProgressGapMs = 10000;
    // Played through speech-dispatcher and espeak-ng's Russian voice at the default rate, the
    // program's sentences took 0.42 to 0.70 s a word (numbers and key names the longest).
    static constexpr int64_t kMsPerWord = 700;

    // How long speaking the text takes, counted in words.
    static int64_t SpeakingMs(const QString& text);

    // The reader speaks this by itself (what took the focus: the picture, a link, a message
    // box); nothing the program says should be heard after it, stale. Where the reader cuts
    // what it was saying for it (Orca 48 at every focus), only this is still to be heard.
    void Heard(const QString& spoken, int64_t nowMs, bool cutsWhatWasSaid = false);
    // A message box has been asked for; it opens once its key is up, and the reader reads it
    // first: progress waits for it (at most kMessageOpensMs, until the reader speaks).
    void MessageAsked(int64_t nowMs);
    static constexpr int64_t kMessageOpensMs = 2000;
    // A run has started on this board (again, when one was going).
    Announcement Started(const BoardState& board, int64_t nowMs);
    // The board was cleared.
    Announcement Cleared(const BoardState& board, int64_t nowMs);
    // The window's size changed, which clears the board: said only when that stopped a run.
    std::optional<Announcement> Resized(const BoardState& board, int64_t nowMs);
    // The data file was read, or failed to be (the board keeps what could be read).
    Announcement Read(const BoardState& board, bool failed, int64_t nowMs);
    // Asked for: the board in words, or the keys.
    Announcement Board(const BoardState& board, int64_t nowMs);
    Announcement Keys(int64_t nowMs);
    // After each tick of a run: the whole result on the tick that ended the run; otherwise a
    // short progress message once the gap has passed, nothing is being spoken and it says
    // something new.
    std::optional<Announcement> Ticked(const BoardState& board, int64_t nowMs);

    // Whether the last run was stopped before its end (by a command or a resize) and no other
    // has started since.
    bool RunStopped() const { return stopped_; }

  private:
    Announcement Say(QString text, Urgency urgency, int64_t nowMs);
    // Ends the run, if one was going; whether one was.
    bool StopRun();

    bool running_ = false;
    bool stopped_ = false;
    int64_t lastMs_ = 0;           // when the last message was given
    int64_t speakingUntilMs_ = 0;  // when all that was said has been heard
    int64_t heldUntilMs_ = 0;      // a message box asked for is to open before then
    QString lastText_;             // the last message given
};

}  // namespace galton
