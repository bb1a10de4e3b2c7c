// SPDX-License-Identifier: MIT
// What a screen reader gets from the window: the picture area as a graphic that describes the
// board in words, the two labels as links, and word when the board has changed.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "model/board_state.h"

class QWidget;

namespace galton {

// Puts the program's accessible interfaces for the picture area and the link labels in place of
// Qt's plain ones. Call before those widgets are created; calling again does nothing.
void InstallAccessibleInterfaces();

// Qt makes and keeps an object's accessible interface the first time anything asks for it. A
// screen reader already listening asks while a widget is still being constructed, before the
// widget is of its own class, and Qt's plain interface would stay. Call once the widgets are
// made: it drops such an interface, so the next question gets the program's own.
void RenewAccessibleInterfaces(std::initializer_list<QObject*> objects);

// Replaces where the board's announcements go, so tests can see them on a platform without
// assistive technology (where Qt drops every accessibility event); while one is set the board
// announces as if a screen reader listened. An empty recorder restores Qt's events.
using AnnouncementRecorder = std::function<void(QObject* picture)>;
void SetAnnouncementRecorder(AnnouncementRecorder recorder);

// Supplies the picture area's description and tells assistive technology when it has changed.
// Lives as a child of the picture area; reads the board, which must outlive it.
class BoardAnnouncer : public QObject {
    Q_OBJECT
  public:
    BoardAnnouncer(QWidget* picture, const BoardState& board);

    // The board in words, as it is now.
    QString Description() const;

    // The board was drawn anew (start-up, Start, Clear, data file, resize): announced once the
    // current command is done, so a command that draws twice is announced once.
    void BoardRedrawn();
    // After a tick's frame: announces when the run has just stopped and otherwise at most once
    // a second of run time, so that speech keeps up with fast runs.
    void Ticked();

    // The least run time between two announcements during a run.
    static constexpr int64_t kRunAnnouncementMs = 1000;

  private:
    void Schedule();
    void Announce();

    QWidget* picture_;
    const BoardState& board_;
    int32_t announcedTick_ = 0;  // board tick when the last announcement was decided
    bool pending_ = false;
};

}  // namespace galton
