// SPDX-License-Identifier: MIT
// Shared set-up of the window tests.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "window/message_box.h"
#include "window/web_pages.h"

namespace galton::testing {

// Drives a real window through its tests without anyone at the screen. SetUp routes messages and
// web addresses into the fixture's lists before it creates the form, and TearDown destroys the
// form before it replaces those handlers, which hold the fixture's pointer. The waiting helpers
// keep Qt events flowing through short timed waits, while RunToStop calls the tick handler
// directly and so needs no real time.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

SeenBox AnswerMessageBox(const std::function<void()>& open, int key,
                         const std::function<bool()>& readyToAnswer) {
    SeenBox seen;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(20);
    // The answer comes from a timer because open() may block in the box's own event loop, where
    // timeouts still fire.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        const bool ready = !readyToAnswer || readyToAnswer();
        // Once 10 s have passed since just before open(), the box is answered even if not ready,
        // so a blocked open() can return; readyInTime then stays false.
        if (!ready && clock.elapsed() < 10000) {
            return;
        }
        // Stopping first keeps a later box from being answered too. The fields are read before the
        // key is sent, since that may close the box.
        poll.stop();
        seen.shown = true;
        seen.readyInTime = ready;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttonCount = box->buttons().size();
        seen.okIsTheButton = box->buttons().size() == 1 &&
                             box->standardButton(box->buttons().front()) == QMessageBox::Ok;
        const QPoint offset =
            box->frameGeometry().center() - box->screen()->availableGeometry().center();
        // The offsets in x and y are added: (1, 1) still counts as centred, (2, 1) does not.
        seen.centredOnScreen = offset.manhattanLength() <= 2;
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    clock.start();
    poll.start();
    open();
    // A command triggered from the menu runs, and opens its box, once the trigger is handled.
    WaitUntil([&] { return seen.shown && QApplication::activeModalWidget() == nullptr; }, 15000);
    // If no box appeared, the timer is still running here and shown is still false.
    poll.stop();
    return seen;
}

int32_t CupWallsShown(TestForm& form) {
    const Board& b = form.board();
    // Half way down the walls, well above the bars of a short run.
    return GreyRunsInRow(form.pictures().FramePicture().Image(),
                         (b.CupTop + b.BoardHeight - 30) / 2);
}

void WindowTest::SetUp() {
    ASSERT_TRUE(dataFolder.isValid());
    SetMessageHandler([this](const QString& text) { messages.append(text); });
    SetWebPageOpener([this](const QUrl& address) { openedPages.push_back(address); });
    form = std::make_unique<TestForm>();
    form->SetDataFolder(QFile::encodeName(dataFolder.path()).toStdString());
}

void WindowTest::TearDown() {
    form.reset();
    SetMessageHandler({});
    // Never the real browser, not even after a test: pages are dropped from here on.
    SetWebPageOpener([](const QUrl&) {});
}

void WindowTest::UseRealMessageBox() {
    SetMessageHandler({});
}

void WindowTest::WriteDataFile(const std::string& bytes) {
    QFile file(dataFolder.filePath(QStringLiteral("dann.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure.
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

void WindowTest::ClickMenuBar(QAction* action) {
    QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {},
                      form->MainMenu1->actionGeometry(action).center());
    // The command runs once the click has been handled.
    QCoreApplication::sendPostedEvents();
}

void WindowTest::RunToStop() {
    // The limit of 5000 ticks turns an endless run into a failure instead of a hang.
    for (int32_t i = 0; i < 5000 && form->Timer1->isActive(); ++i) {
        form->Timer1Timer();
    }
    ASSERT_FALSE(form->Timer1->isActive()) << "the run did not stop";
}

}  // namespace galton::testing
