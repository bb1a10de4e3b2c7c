// SPDX-License-Identifier: MIT
// The window from the keyboard alone: the focus, Tab between the picture and the links, the menu
// bar from Alt or F10, and the focus frame that only a keyboard user sees.
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "accessibility/accessibility.h"
#include "window/web_pages.h"
#include "window_fixture.h"

namespace galton::testing {
namespace {

class KeyboardTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QImage Shown() { return form->grab().toImage(); }
    void Key(int key) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); }
};

TEST_F(KeyboardTest, TabGoesRoundThePictureAndTheLinksWhichOpenWithEnterOrSpace) {
    EXPECT_EQ(QApplication::focusWidget(), form->Image1) << "the picture has the focus at first";
    const QWidget* expected[] = {form->Label2, form->Label3, form->Image1, form->Label2};
    for (const QWidget* next : expected) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    EXPECT_EQ(openedPages, (std::vector<QUrl>{SitePage(), AboutPage()}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->Label2);
    Key(Qt::Key_Return);
    // Enter on the picture opens nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    Key(Qt::Key_Return);
    EXPECT_EQ(openedPages.size(), 3u);
}

TEST_F(KeyboardTest, AltOrF10ReachesTheMenuBarAndACommandGivesThePictureTheFocusBack) {
    for (const int menuKey : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(menuKey == Qt::Key_Alt ? "Alt" : "F10");
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Key(Qt::Key_Tab);  // on a link
            ASSERT_EQ(QApplication::focusWidget(), form->Label2);
            Key(menuKey);
            ASSERT_TRUE(WaitUntil([&] { return form->MainMenu1->activeAction() != nullptr; }));
            EXPECT_EQ(form->MainMenu1->activeAction(), form->N1->menuAction());
            Key(Qt::Key_Right);
            EXPECT_EQ(form->MainMenu1->activeAction(), form->N2);
            Key(Qt::Key_Return);
            EXPECT_TRUE(WaitUntil([&] { return form->Timer1->isActive(); }))
                << "Старт from the keyboard";
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form->Image1; }));
            // The link no longer has the focus, and no frame is left round it.
            QCoreApplication::sendPostedEvents();
            const QImage shown = Shown();
            const QRect label = form->Label2->geometry().translated(form->Image1->pos());
            EXPECT_NE(PixelAt(shown, label.left() - 2, label.center().y()), Colour(kBlue));
            EXPECT_NE(PixelAt(shown, label.center().x(), label.bottom() + 2), Colour(kBlue));
            form->N3Click();
        }
        // Escape leaves the menu for the picture, and so does the key that opened it.
        for (const int leaveKey : {int{Qt::Key_Escape}, menuKey}) {
            Key(menuKey);
            ASSERT_TRUE(WaitUntil([&] { return form->MainMenu1->activeAction() != nullptr; }));
            Key(leaveKey);
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form->Image1; }));
            EXPECT_EQ(form->MainMenu1->activeAction(), nullptr);
        }
    }
    // F10 with a modifier is left alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(form->MainMenu1->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->Image1);
}

// While a screen reader listens, Qt's accessibility bridge holds every key back for it and, when
// the reader does not want it, delivers it again: the menu bar, which has the focus by then, sees
// Alt's shortcut check and release once more. The menu that Alt opened must stay open.
TEST_F(KeyboardTest, AnAltDeliveredAgainForAScreenReaderLeavesTheMenuOpen) {
    Key(Qt::Key_Alt);
    ASSERT_TRUE(WaitUntil([&] { return form->MainMenu1->activeAction() != nullptr; }));
    ASSERT_EQ(QApplication::focusWidget(), form->MainMenu1);
    QKeyEvent again(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MainMenu1, &again);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(form->MainMenu1, &release);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->MainMenu1->activeAction(), form->N1->menuAction());
    EXPECT_EQ(QApplication::focusWidget(), form->MainMenu1);
    Key(Qt::Key_Right);
    EXPECT_EQ(form->MainMenu1->activeAction(), form->N2) << "the menu no longer takes the keys";
}

// With the keys in the menu bar its current item stands out, under every style (the test runs
// under Fusion and the Windows style too), and only that item.
TEST_F(KeyboardTest, TheMenuBarShowsTheItemTheKeysAreOn) {
    QMenuBar* bar = form->MainMenu1;
    const auto itemShown = [&](const QImage& shown, QAction* item) {
        return shown.copy(bar->actionGeometry(item));
    };
    const QImage designed = bar->grab().toImage();
    QAction* const items[] = {form->N1->menuAction(), form->N2, form->N3, form->N4, form->N5};
    for (const int menuKey : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(menuKey == Qt::Key_Alt ? "Alt" : "F10");
        Key(menuKey);
        ASSERT_TRUE(WaitUntil([&] { return bar->activeAction() != nullptr; }));
        for (QAction* current : items) {
            SCOPED_TRACE(current->text().toStdString());
            ASSERT_EQ(bar->activeAction(), current);
            const QImage shown = bar->grab().toImage();
            for (QAction* item : items) {
                EXPECT_EQ(itemShown(shown, item) != itemShown(designed, item), item == current)
                    << item->text().toStdString();
            }
            Key(Qt::Key_Right);
        }
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return bar->activeAction() == nullptr; }));
        EXPECT_EQ(bar->grab().toImage(), designed);
    }
}

// A key held down, as the window system delivers it: presses through the window, repeated
// without a release in between, and one release at the end.
TEST_F(KeyboardTest, AHeldKeyActsOnceAndTheArrowsStillRepeat) {
    QWindow* window = form->windowHandle();
    const auto hold = [&](Qt::Key key, int repeats) {
        for (int i = 0; i <= repeats; ++i) {
            QTest::keyPress(window, key);
        }
    };
    Key(Qt::Key_Tab);  // on the site's link
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        openedPages.clear();
        hold(key, 5);
        QTest::keyRelease(window, key);
        EXPECT_EQ(openedPages, std::vector<QUrl>{SitePage()});
        // Pressed again, a moment later (a press at the very time of a release is X11's repeat):
        // opens again.
        QTest::qWait(5);
        QTest::keyClick(window, key);
        EXPECT_EQ(openedPages.size(), 2u);
    }

    // F10 held stays in the menu bar, where a held arrow goes on from item to item.
    hold(Qt::Key_F10, 3);
    QTest::keyRelease(window, Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return form->MainMenu1->activeAction() != nullptr; }));
    EXPECT_EQ(form->MainMenu1->activeAction(), form->N1->menuAction());
    hold(Qt::Key_Right, 1);
    QTest::keyRelease(window, Qt::Key_Right);
    EXPECT_EQ(form->MainMenu1->activeAction(), form->N3);
    QTest::keyClick(window, Qt::Key_Escape);
}

// A screen reader stops speaking at a key: the box that key asked for opens once it is up, so
// that its text is read whole. Справка on the menu bar, and Читать данные in the menu of Файл (a
// window of its own) with no data file to read.
TEST_F(KeyboardTest, AMessageBoxOpensOnceItsKeyIsUp) {
    QWindow* window = form->windowHandle();
    const struct {
        const char* command;
        int rights;  // from Файл along the menu bar
        bool inFileMenu;
    } cases[] = {{"Справка", 3, false}, {"Читать данные", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        messages.clear();
        QTest::keyClick(window, Qt::Key_F10);
        ASSERT_TRUE(WaitUntil([&] { return form->MainMenu1->activeAction() != nullptr; }));
        for (int i = 0; i < c.rights; ++i) {
            QTest::keyClick(window, Qt::Key_Right);
        }
        QWindow* pressedIn = window;
        if (c.inFileMenu) {
            QTest::keyClick(window, Qt::Key_Return);
            ASSERT_TRUE(WaitUntil([&] { return form->N1->isVisible(); }));
            pressedIn = form->N1->windowHandle();
            QTest::qWait(5);  // a press at the very time of the last release would be a repeat
        }
        // The release comes from the event loop, where the command waits for it, and to the main
        // window, the menu having closed at the press.
        bool shownWhileDown = true;
        QTimer::singleShot(300, [&] {
            shownWhileDown = !messages.isEmpty();
            QTest::keyRelease(window, Qt::Key_Return);
        });
        QTest::keyPress(pressedIn, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return messages.size() == 1; }));
        EXPECT_FALSE(shownWhileDown) << "the box opened while its key was down";
        QTest::qWait(150);  // a new press, not the end of this one
    }
}

TEST_F(KeyboardTest, TheFocusFrameShowsOnlyOnceTheKeyboardMovesTheFocus) {
    const QImage designed = Shown();
    // The mouse, at the window's start and over a link: nothing changes.
    QTest::mouseMove(form->Label2, form->Label2->rect().center());
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseClick(form->Label3, Qt::LeftButton, {}, form->Label3->rect().center());
    EXPECT_EQ(Shown(), designed);
    EXPECT_EQ(QApplication::focusWidget(), form->Image1) << "a click leaves the focus";

    Key(Qt::Key_Tab);
    const QImage onLink = Shown();
    const QRect label = form->Label2->geometry().translated(form->Image1->pos());
    EXPECT_EQ(PixelAt(onLink, label.left() - 2, label.center().y()), Colour(kBlue));
    EXPECT_EQ(PixelAt(designed, label.left() - 2, label.center().y()), Colour(kYellow));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);  // the picture: framed just inside its edge
    const QImage onPicture = Shown();
    const QPoint corner = form->Image1->pos();
    EXPECT_EQ(PixelAt(onPicture, corner.x() + 1, corner.y() + 200), Colour(kBlue));
    EXPECT_EQ(PixelAt(onPicture, label.left() - 2, label.center().y()), Colour(kYellow));
    // Inside the frame the picture is as designed, the captions of the links that had the focus
    // included.
    EXPECT_EQ(onPicture.copy(QRect(corner + QPoint(2, 2), form->Image1->size() - QSize(4, 4))),
              designed.copy(QRect(corner + QPoint(2, 2), form->Image1->size() - QSize(4, 4))));

    // The next press of a mouse button anywhere in the window takes the frame away, the focus
    // staying where it is; Tab or Shift+Tab brings it back.
    const struct {
        const char* where;
        QWidget* widget;
        QPoint at;
    } presses[] = {
        {"picture", form->Image1, QPoint(300, 300)},
        {"link", form->Label3, form->Label3->rect().center()},
        {"menu bar beside its items", form->MainMenu1,
         QPoint(form->MainMenu1->width() - 5, form->MainMenu1->height() / 2)},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.where);
        Key(Qt::Key_Backtab);
        ASSERT_NE(Shown(), designed) << "no frame after Shift+Tab";
        QWidget* const focused = QApplication::focusWidget();
        QTest::mouseClick(press.widget, Qt::LeftButton, {}, press.at);
        EXPECT_EQ(Shown(), designed);
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
}

TEST_F(KeyboardTest, EveryCommandIsSaidBeforeTheMenuGivesThePictureTheFocusBack) {
    // A screen reader reads the picture once it has the focus back; what the command said before
    // that is heard first. Файл's item as well as the bar's own commands.
    WriteDataFile("20\n7\n4\n");
    std::vector<std::pair<QString, bool>> spoken;  // and whether the picture had the focus
    SetSpeechRecorder([&](const Announcement& a) {
        spoken.emplace_back(a.text, QApplication::focusWidget() == form->Image1);
    });
    const struct {
        std::vector<int> keys;
        const char* said;
    } commands[] = {
        {{Qt::Key_Alt, Qt::Key_Return, Qt::Key_Return},
         "Данные прочитаны: 20 шаров, 7 стаканов, скорость 4."},
        {{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return}, "Опыт начат."},
        {{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
         "Опыт остановлен, доска очищена."},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.said);
        spoken.clear();
        for (const int key : command.keys) {
            // As the window system does: an open menu takes the keys.
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup != nullptr ? popup : QApplication::focusWidget(),
                            static_cast<Qt::Key>(key));
        }
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form->Image1; }));
        EXPECT_EQ(spoken, (std::vector<std::pair<QString, bool>>{{command.said, false}}));
        EXPECT_EQ(form->MainMenu1->activeAction(), nullptr);
        EXPECT_FALSE(form->N1->isVisible());
    }
    SetSpeechRecorder({});
}

}  // namespace
}  // namespace galton::testing
