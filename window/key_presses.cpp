// SPDX-License-Identifier: MIT
// One act per press of a key.
#include "key_presses.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <set>

namespace galton {
namespace {

// A key as its press and its release both name it: the keyboard's own code where the platform
// gives one (the key's text and Qt's key code change with the modifiers held: Tab pressed with
// Shift is Backtab, released without it Tab), else Qt's key code.
uint64_t KeyOf(const QKeyEvent& key) {
    if (key.nativeScanCode() != 0) {
        return key.nativeScanCode();
    }
    return (uint64_t{1} << 32) | static_cast<uint32_t>(key.key());
}

// How long after a release the press of a repeat may come in: the window system sends both at
// once, but the program may take in the release before the press has reached it.
constexpr int kRepeatPressMs = 100;

bool Acts(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_F10:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

class KeyPresses : public QObject {
    Q_OBJECT
  public:
    explicit KeyPresses(QObject* parent) : QObject(parent), presses_(this) {
        qApp->installEventFilter(this);
        // A release may be half of a repeat whose press has not come in yet: the keys count as
        // up only once none has come down again for a moment.
        upAgain_.setSingleShot(true);
        upAgain_.setInterval(kRepeatPressMs);
        connect(&upAgain_, &QTimer::timeout, this, [this] {
            if (down_.empty()) {
                emit NoneDown();
            }
        });
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    // Another application has the keyboard: the releases go there.
                    if (state != Qt::ApplicationActive) {
                        AllUp();
                    }
                });
    }

    bool StillDown() const { return !down_.empty() || upAgain_.isActive(); }

  signals:
    void NoneDown();

  protected:
    // Application-wide, ahead of everything: which windows there are, and every release however
    // it comes (a screen reader's bridge holds a key back and delivers it again; a release is
    // taken twice then, which changes nothing).
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat() && down_.erase(KeyOf(*key)) > 0) {
                lastRelease_ = {KeyOf(*key), key->timestamp()};
                if (down_.empty()) {
                    upAgain_.start();
                }
            }
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowHandle() != nullptr) {
                // Installed again, it moves instead of adding a second one.
                widget->windowHandle()->installEventFilter(&presses_);
            }
        }
        return false;
    }

  private:
    // On each window, after the application's filters: a press reaches it once, whether a
    // screen reader's bridge held it back first or not.
    class Presses : public QObject {
      public:
        explicit Presses(KeyPresses* owner) : owner_(owner) {}

      protected:
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() != QEvent::KeyPress) {
                return false;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            // X11 repeats a held key as a release and a press at the same time, which Qt flags
            // as a repeat only when it has both in hand at once.
            const Release& last = owner_->lastRelease_;
            const bool repeat = !owner_->down_.insert(KeyOf(*key)).second || key->isAutoRepeat() ||
                                (key->timestamp() != 0 && last.key == KeyOf(*key) &&
                                 last.timestamp == key->timestamp());
            return repeat && Acts(key->key());
        }

      private:
        KeyPresses* owner_;
    };

    void AllUp() {
        down_.clear();
        upAgain_.stop();
        emit NoneDown();
    }

    struct Release {
        uint64_t key = 0;
        quint64 timestamp = 0;
    };

    Presses presses_;
    std::set<uint64_t> down_;
    Release lastRelease_;
    QTimer upAgain_;
};

QPointer<KeyPresses>& Tracker() {
    static QPointer<KeyPresses> tracker;
    return tracker;
}

}  // namespace

void ActOncePerPress() {
    if (Tracker() == nullptr) {
        Tracker() = new KeyPresses(qApp);
    }
}

void WaitUntilKeysUp(int limitMs) {
    if (Tracker() == nullptr || !Tracker()->StillDown()) {
        return;
    }
    QEventLoop loop;
    QObject::connect(Tracker().data(), &KeyPresses::NoneDown, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace galton

#include "key_presses.moc"
