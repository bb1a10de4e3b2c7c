// SPDX-License-Identifier: MIT
// Accessible interfaces of the picture area and the link labels, and the board's announcements.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWidget>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

#include "speech/board_description.h"

namespace galton {
namespace {

// The classes InstallAccessibleInterfaces was given: the factory is a plain function.
AccessibleWidgets& Widgets() {
    static AccessibleWidgets widgets{};
    return widgets;
}

// The picture area: a graphic named like the window, described by the board's state. Its
// children, the two link labels, stay as Qt finds them.
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const BoardAnnouncer* announcer = Announcer();
                return announcer != nullptr ? announcer->Name() : BoardAnnouncer::kPictureName;
            }
            case QAccessible::Description: {
                // Asked afresh every time, so it is always the board as it is now.
                const BoardAnnouncer* announcer = Announcer();
                return announcer != nullptr ? announcer->Description() : QString();
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }

  private:
    const BoardAnnouncer* Announcer() const {
        return widget()->findChild<const BoardAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// A link label: a link named by its caption whose one action, press, does what a click does.
class LinkAccessible : public QAccessibleWidget {
  public:
    explicit LinkAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return Label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            Widgets().press(widget());
        }
    }

    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

  private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// Where Qt has no announcement event (before 6.8), a spoken message is a notification that
// shows: Orca speaks a notification's name when it appears, wherever the focus is.
class SpokenMessage : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    QString text;
};

class SpokenMessageAccessible : public QAccessibleObject {
  public:
    explicit SpokenMessageAccessible(SpokenMessage* message) : QAccessibleObject(message) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<SpokenMessage*>(object())->text : QString();
    }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    const AccessibleWidgets& widgets = Widgets();
    if (className == QLatin1String(widgets.picture->className())) {
        if (auto* picture = qobject_cast<QWidget*>(widgets.picture->cast(object))) {
            return new PictureAccessible(picture);
        }
    }
    if (className == QLatin1String(widgets.link->className())) {
        if (auto* label = qobject_cast<QLabel*>(widgets.link->cast(object))) {
            return new LinkAccessible(label);
        }
    }
    if (className == QLatin1String(SpokenMessage::staticMetaObject.className())) {
        if (auto* message = qobject_cast<SpokenMessage*>(object)) {
            return new SpokenMessageAccessible(message);
        }
    }
    return nullptr;
}

AnnouncementRecorder& Recorder() {
    static AnnouncementRecorder recorder;
    return recorder;
}

SpeechRecorder& Speech() {
    static SpeechRecorder recorder;
    return recorder;
}

// Whether anybody hears an announcement: a screen reader through Qt, or a test's recorder.
bool Listening() {
    return QAccessible::isActive() || Recorder() || Speech();
}

}  // namespace

void RenewAccessibleInterfaces(std::initializer_list<QObject*> objects) {
    for (QObject* object : objects) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
        if (made != nullptr && dynamic_cast<PictureAccessible*>(made) == nullptr &&
            dynamic_cast<LinkAccessible*>(made) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}

void SetAnnouncementRecorder(AnnouncementRecorder recorder) {
    Recorder() = std::move(recorder);
}

void SetSpeechRecorder(SpeechRecorder recorder) {
    Speech() = std::move(recorder);
}

void KeepAccessibilityBridgeOn() {
    // Qt's own switch; whatever value the user gave it stays.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
}

void InstallAccessibleInterfaces(const AccessibleWidgets& widgets) {
    Widgets() = widgets;
    QAccessible::installFactory(CreateInterface);
}

BoardAnnouncer::BoardAnnouncer(QWidget* picture, const BoardState& board)
    : QObject(picture), picture_(picture), board_(board) {
    clock_.start();
    picture->installEventFilter(this);
    picture->window()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { FocusMoved(now); });
}

void BoardAnnouncer::FocusMoved(QWidget* now) {
    if (now == nullptr || !Listening()) {
        // Nowhere, as while a message box closes: it still comes back to the picture.
        return;
    }
    // The menu and the message boxes give the focus back to the picture after their command,
    // so a command run from there is heard when the picture is read.
    focusComesBack_ = qobject_cast<QMenuBar*>(now) != nullptr ||
                      qobject_cast<QMenu*>(now) != nullptr ||
                      qobject_cast<QMessageBox*>(now->window()) != nullptr;
    QString spoken;
    if (now == picture_) {
        spoken = Name() + QStringLiteral(" изображение ") + Description();
    } else if (const auto* box = qobject_cast<const QMessageBox*>(now->window())) {
        spoken = box->windowTitle() + QLatin1Char(' ') + box->text() + QStringLiteral(" OK кнопка");
    } else if (QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(now)) {
        spoken = focused->text(QAccessible::Name);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 cuts what it was saying for a new focus (Orca 43 lets it finish first).
    speech_.Heard(spoken, clock_.elapsed(), true);
#else
    speech_.Heard(spoken, clock_.elapsed());
#endif
}

bool BoardAnnouncer::eventFilter(QObject* watched, QEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (watched == picture_->window() && event->type() == QEvent::WindowDeactivate && windowLed_) {
        // Orca 48 speaks a new name of the active window at once: given back while it is not.
        windowLed_ = false;
        picture_->window()->setAccessibleName(QString());
    }
#endif
    if (watched != picture_) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // Until the event loop turns: a command that runs meanwhile came after the focus (a menu
        // gives it back before it runs the command of an item in a submenu).
        focusJustCame_ = true;
        const auto focusSettled = [this] { focusJustCame_ = false; };
        QMetaObject::invokeMethod(this, focusSettled, Qt::QueuedConnection);

    } else if (event->type() == QEvent::FocusOut) {
        ForgetFocusSentence();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Orca 48 reads on focus what it was last told of the name and the description (and
        // would read the picture again at a change while it has the focus): told as the focus
        // leaves.
        TellPictureChanged();
#endif
        // Leaving the picture by a key: the hint has been heard. A window that loses its
        // activation at start-up has not yet been read.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            hintSaid_ = true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
            return false;
        }
        const int code = key->key();
        if (code == Qt::Key_Space || code == Qt::Key_Return || code == Qt::Key_Enter) {
            if (!key->isAutoRepeat()) {
                Speak(speech_.Board(board_, clock_.elapsed()));
            }
            return true;
        }
        if (code == Qt::Key_F1) {
            if (!key->isAutoRepeat()) {
                hintSaid_ = true;
                Speak(speech_.Keys(clock_.elapsed()));
            }
            return true;
        }
    }
    return false;
}

QString BoardAnnouncer::Description() const {
    if (!focusSentence_.isEmpty()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return QString();  // the name carries it
#else
        return focusSentence_;
#endif
    }
    if (!hintSaid_) {
        // At start-up the board is empty, as anybody expects: the key to the rest is enough.
        return StartHint();
    }
    return RunState(board_, speech_.RunStopped());
}

void BoardAnnouncer::Started() {
    hintSaid_ = true;
    Speak(speech_.Started(board_, clock_.elapsed()));
}

void BoardAnnouncer::Cleared() {
    hintSaid_ = true;
    Speak(speech_.Cleared(board_, clock_.elapsed()));
}

void BoardAnnouncer::Read(bool failed) {
    hintSaid_ = true;
    Speak(speech_.Read(board_, failed, clock_.elapsed()));
}

void BoardAnnouncer::Resized() {
    if (auto said = speech_.Resized(board_, clock_.elapsed())) {
        Speak(*said);
    }
}

void BoardAnnouncer::MessageAsked() {
    speech_.MessageAsked(clock_.elapsed());
}

void BoardAnnouncer::BoardRedrawn() {
    if (Listening()) {
        TellDescriptionSoon();
    }
}

void BoardAnnouncer::Ticked() {
    const bool stopped = board_.TimerPeriod <= 0;
    // The only cost of a tick while no screen reader listens; the end of the run is still noted,
    // so that a command after it says no run was stopped.
    if (!Listening()) {
        if (stopped) {
            speech_.Ticked(board_, clock_.elapsed());
        }
        return;
    }
    if (auto said = speech_.Ticked(board_, clock_.elapsed())) {
        Speak(*said);
    }
    // During a run the description stays «Опыт идёт.»: new only once the run has stopped.
    if (stopped) {
        TellDescriptionSoon();
    }
}

void BoardAnnouncer::TellDescriptionSoon() {
    if (descriptionDue_) {
        return;
    }
    descriptionDue_ = true;
    QMetaObject::invokeMethod(this, &BoardAnnouncer::TellDescription, Qt::QueuedConnection);
}

void BoardAnnouncer::TellDescription() {
    descriptionDue_ = false;
    if (Recorder()) {
        Recorder()(picture_);
        return;
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Refreshes what clients keep of the description. Qt before 6.8 sends the object instead of
    // the text with it, so Orca speaks none of these: the spoken announcements do that.
    QAccessibleEvent event(picture_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
#else
    // From 6.8 on Orca would speak it in full while the picture or one of its links has the
    // focus, after what was said: told then as the focus leaves (see FocusOut).
    const QWidget* focus = QApplication::focusWidget();
    if (focus != picture_ && !picture_->isAncestorOf(focus)) {
        QAccessibleEvent event(picture_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

QString BoardAnnouncer::Name() const {
    QString name = kPictureName;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 speaks the name first and the description after the role: the sentence leads,
    // unless the window's name, said before it, does.
    if (!focusSentence_.isEmpty() && !sentenceInWindowName_) {
        name.prepend(focusSentence_ + QLatin1Char(' '));
    }
#endif
    return name;
}

bool BoardAnnouncer::FocusComesFirst() const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 handles a focus before an announcement that came a moment earlier, and its focus
    // speech cuts what is being spoken: a sentence said while the focus is on its way back to
    // the picture is heard only after the picture's name, role and description (2.1-2.8 s), or
    // not at all.
    return focusComesBack_ && QApplication::focusWidget() != picture_;
#else
    return focusJustCame_;
#endif
}

void BoardAnnouncer::TellPictureChanged() {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent name(picture_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(picture_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void BoardAnnouncer::ForgetFocusSentence() {
    focusSentence_.clear();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    sentenceInWindowName_ = false;
#endif
}

void BoardAnnouncer::Speak(const Announcement& announcement) {
    ForgetFocusSentence();
    if (!Listening()) {
        return;
    }
    // Progress is never held for the focus: by then it could be stale.
    if (announcement.urgency == Urgency::Assertive && FocusComesFirst()) {
        // The reader has yet to read the picture that takes the focus, and would say it first:
        // the sentence is what it reads there, in place of the state.
        focusSentence_ = announcement.text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QWidget* window = picture_->window();
        if (!window->isActiveWindow()) {
            // Coming back from a message box, Orca 48 says the window's name before the
            // picture: the sentence leads that name (the caption stays as it is).
            windowLed_ = sentenceInWindowName_ = true;
            window->setAccessibleName(announcement.text + QLatin1Char(' ') + window->windowTitle());
        } else {
            // Told now, while the picture has not the focus, so that Orca keeps it without
            // saying it, and reads it when the focus comes.
            TellPictureChanged();
        }
#endif
        if (Speech()) {
            Speech()(announcement);
        }
        return;
    }
    if (Speech()) {
        Speech()(announcement);
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(picture_, announcement.text);
    event.setPoliteness(announcement.urgency == Urgency::Assertive
                            ? QAccessible::AnnouncementPoliteness::Assertive
                            : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    if (message_ == nullptr) {
        message_ = new SpokenMessage(this);
    }
    static_cast<SpokenMessage*>(message_)->text = announcement.text;
    QAccessibleEvent event(message_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

}  // namespace galton

#include "accessibility.moc"
