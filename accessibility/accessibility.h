// SPDX-License-Identifier: MIT
// What a screen reader gets from the window: the picture area as a graphic that describes the
// board in words, the two labels as links, word when the board has changed, and spoken
// announcements of the commands and runs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "model/board_state.h"
#include "speech/announcements.h"

class QWidget;
struct QMetaObject;

namespace galton {

// Qt on Linux joins the accessibility bus at start-up only when a screen reader already runs or
// the desktop's setting is on, and never looks again. Call before the application object is made:
// the program then joins whenever the bus is there, so a screen reader started later finds it.
void KeepAccessibilityBridgeOn();

// The window's widget classes the program's accessible interfaces stand for: the picture area,
// whose child BoardAnnouncer describes it, and the link labels (QLabels), which `press` clicks.
struct AccessibleWidgets {
    const QMetaObject* picture;
    const QMetaObject* link;
    void (*press)(QWidget* link);
};

// Puts the program's accessible interfaces for the picture area and the link labels in place of
// Qt's plain ones. Call before those widgets are created; calling again does nothing.
void InstallAccessibleInterfaces(const AccessibleWidgets& widgets);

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

// Replaces where spoken announcements go, as SetAnnouncementRecorder does for the description's.
using SpeechRecorder = std::function<void(const Announcement& announcement)>;
void SetSpeechRecorder(SpeechRecorder recorder);

// Supplies the picture area's description and tells assistive technology when it has changed;
// speaks the sentence of every command, the end of every run, progress during a run, and on the
// picture's keys the board in words (Space or Enter) and the keys (F1). Lives as a child of the
// picture area; reads the board, which must outlive it.
class BoardAnnouncer : public QObject {
    Q_OBJECT
  public:
    BoardAnnouncer(QWidget* picture, const BoardState& board);

    // Short, so that the reader is soon done with it when the focus comes back from the menu: the
    // run's state in one sentence; until the picture is first left, the key that says the keys;
    // the last command's sentence where the focus came back before the command ran (an item of
    // Файл), as the reader reads the picture before anything the program says.
    QString Description() const;

    // The board was drawn anew (start-up, Start, Clear, data file, resize): announced once the
    // current command is done, so a command that draws twice is announced once.
    void BoardRedrawn();
    // After a tick's frame: announces when the run has just stopped and otherwise at most once
    // a second of run time, so that speech keeps up with fast runs.
    void Ticked();

    // Commands and a resize, each spoken in one sentence at once: for a command of the menu bar
    // before the menu gives the focus back to the picture, so that it is heard first.
    void Started();
    void Cleared();
    void Read(bool failed);
    void Resized();

    // The least run time between two announcements during a run.
    static constexpr int64_t kRunAnnouncementMs = 1000;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Schedule();
    void Announce();
    void Speak(const Announcement& announcement);
    // Whether the reader will read the picture, which takes the focus, before what is said now.
    bool FocusComesFirst() const;
    // The reader speaks whatever takes the focus: counted, so that progress waits for it.
    void FocusMoved(QWidget* now);

    AnnouncementSchedule speech_;
    QElapsedTimer clock_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QObject* message_ = nullptr;  // what is spoken, where Qt has no announcements of its own
#endif
    bool hintSaid_ = false;       // the picture has been left, or a command given, since start-up
    bool focusJustCame_ = false;  // the picture took the focus, and the event loop has not turned
    QString focusSentence_;       // said as the picture's description, the focus having come first

    QWidget* picture_;
    const BoardState& board_;
    int32_t announcedTick_ = 0;  // board tick when the last announcement was decided
    bool pending_ = false;
};

}  // namespace galton
