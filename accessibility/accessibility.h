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

    static inline const QString kPictureName = QStringLiteral("Доска Гальтона");

    // The picture's name: kPictureName, led by the last command's sentence where the reader is to
    // hear it as the focus comes back (Qt 6.8 and later, see FocusComesFirst).
    QString Name() const;
    // Short, so that the reader is soon done with it when the focus comes back from the menu: the
    // run's state in one sentence; until the picture is first left, the key that says the keys;
    // before Qt 6.8, the last command's sentence where the focus came back before the command ran
    // (an item of Файл), as the reader reads the picture before anything the program says.
    QString Description() const;

    // The board was drawn anew (start-up, Start, Clear, data file, resize): the description is
    // told anew once the current command is done, so a command that draws twice tells it once.
    void BoardRedrawn();
    // After a tick's frame: progress when the schedule says so, and the description anew when
    // the run has just stopped.
    void Ticked();

    // Commands and a resize, each spoken in one sentence at once: for a command of the menu bar
    // before the menu gives the focus back to the picture, so that it is heard first.
    void Started();
    void Cleared();
    void Read(bool failed);
    void Resized();
    // A message box has been asked for and opens once its key is up: read before any progress.
    void MessageAsked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tells assistive technology (or the test's recorder) the description anew once the event
    // loop turns, once however often it is asked meanwhile.
    void TellDescriptionSoon();
    void TellDescription();
    void Speak(const Announcement& announcement);
    // Whether the reader will read the picture, which takes the focus, before what is said now.
    bool FocusComesFirst() const;
    // Tells the reader the picture's name and description anew.
    void TellPictureChanged();
    void ForgetFocusSentence();
    // The reader speaks whatever takes the focus: counted, so that progress waits for it.
    void FocusMoved(QWidget* now);

    AnnouncementSchedule speech_;
    QElapsedTimer clock_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QObject* message_ = nullptr;  // what is spoken, where Qt has no announcements of its own
#endif
    bool hintSaid_ = false;        // the picture has been left, or a command given, since start-up
    bool focusJustCame_ = false;   // the picture took the focus, and the event loop has not turned
    bool focusComesBack_ = false;  // the focus is in the menu or a message box, or on its way back
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    bool windowLed_ = false;  // a sentence leads the window's name, until it is not active
    bool sentenceInWindowName_ = false;  // the one there is the focus sentence
#endif
    QString focusSentence_;  // said as the picture is read, the focus coming first

    QWidget* picture_;
    const BoardState& board_;
    bool descriptionDue_ = false;
};

}  // namespace galton
