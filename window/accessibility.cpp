// SPDX-License-Identifier: MIT
// Accessible interfaces of the picture area and the link labels, and the board's announcements.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "board_description.h"
#include "link_label.h"
#include "picture_view.h"

namespace galton {
namespace {

// The picture area: a graphic named like the window, described by the board's state. Its
// children, the two link labels, stay as Qt finds them.
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return QStringLiteral("Доска Гальтона");
            case QAccessible::Description: {
                // Asked afresh every time, so it is always the board as it is now.
                const auto* announcer = widget()->findChild<const BoardAnnouncer*>(
                    QString(), Qt::FindDirectChildrenOnly);
                return announcer != nullptr ? announcer->Description() : QString();
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }
};

// A link label: a link named by its caption whose one action, press, does what a click does.
class LinkAccessible : public QAccessibleWidget {
  public:
    explicit LinkAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return Label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            emit Label()->Clicked();
        }
    }

    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

  private:
    LinkLabel* Label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureView::staticMetaObject.className())) {
        if (auto* picture = qobject_cast<PictureView*>(object)) {
            return new PictureAccessible(picture);
        }
    }
    if (className == QLatin1String(LinkLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<LinkLabel*>(object)) {
            return new LinkAccessible(label);
        }
    }
    return nullptr;
}

AnnouncementRecorder& Recorder() {
    static AnnouncementRecorder recorder;
    return recorder;
}

// Whether anybody hears an announcement: a screen reader through Qt, or a test's recorder.
bool Listening() {
    return QAccessible::isActive() || Recorder();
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

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface);
}

BoardAnnouncer::BoardAnnouncer(QWidget* picture, const BoardState& board)
    : QObject(picture), picture_(picture), board_(board) {}

QString BoardAnnouncer::Description() const {
    return BoardDescription(board_);
}

void BoardAnnouncer::BoardRedrawn() {
    if (!Listening()) {
        return;
    }
    announcedTick_ = board_.Tick;
    Schedule();
}

void BoardAnnouncer::Ticked() {
    // The only cost of a tick while no screen reader listens.
    if (!Listening()) {
        return;
    }
    const bool stopped = board_.TimerPeriod <= 0;
    const int64_t sinceLast = static_cast<int64_t>(board_.Tick) - announcedTick_;
    // A tick count from before the last Start is due at once.
    if (stopped || sinceLast < 0 || sinceLast * board_.TimerPeriod >= kRunAnnouncementMs) {
        announcedTick_ = board_.Tick;
        Schedule();
    }
}

void BoardAnnouncer::Schedule() {
    if (pending_) {
        return;
    }
    pending_ = true;
    QMetaObject::invokeMethod(this, &BoardAnnouncer::Announce, Qt::QueuedConnection);
}

void BoardAnnouncer::Announce() {
    pending_ = false;
    if (Recorder()) {
        Recorder()(picture_);
        return;
    }
    QAccessibleEvent event(picture_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace galton
