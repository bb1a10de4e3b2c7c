// SPDX-License-Identifier: MIT
// The window from the keyboard alone: the focus, Tab between the picture and the links, the menu
// bar from Alt or F10, and the focus frame that only a keyboard user sees.
#include <QMenuBar>
#include <QTest>

#include "window/accessibility.h"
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
            EXPECT_TRUE(form->Timer1->isActive()) << "Старт from the keyboard";
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form->Image1; }));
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
    EXPECT_EQ(PixelAt(onLink, label.left() - 2, label.center().y()), kBluePixel);
    EXPECT_EQ(PixelAt(designed, label.left() - 2, label.center().y()), kYellowPixel);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);  // the picture: framed just inside its edge
    const QImage onPicture = Shown();
    const QPoint corner = form->Image1->pos();
    EXPECT_EQ(PixelAt(onPicture, corner.x() + 1, corner.y() + 200), kBluePixel);
    EXPECT_EQ(PixelAt(onPicture, label.left() - 2, label.center().y()), kYellowPixel);
    // Inside the frame the picture is as designed, the captions of the links that had the focus
    // included.
    EXPECT_EQ(onPicture.copy(QRect(corner + QPoint(2, 2), form->Image1->size() - QSize(4, 4))),
              designed.copy(QRect(corner + QPoint(2, 2), form->Image1->size() - QSize(4, 4))));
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
