// SPDX-License-Identifier: MIT
// The menu commands, the help message, the two links and closing the window.
#include <QTest>

#include "window/help_text.h"
#include "window/message_box.h"
#include "window/web_pages.h"
#include "window_fixture.h"

namespace galton::testing {
namespace {

const QString kHelpLines = QStringLiteral(
    "В файл   dann.txt\n\nзапишите число шаров в воронке,\n"
    "в следующей строке количество стаканов (от 5 до 10),\n"
    "в третьей строке скорость (числом от 1 до 5)\n\n"
    "В меню выберите: Файл -> Читать данные\n\nОстается нажать СТАРТ... ");

class WindowCommandsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};

TEST_F(WindowCommandsTest, StartRunsTheBoardFromTheMenuBar) {
    ClickMenuBar(form->N2);
    ASSERT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 300);
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= 3; }));
    EXPECT_LT(form->board().BallsLeft, 100);
    EXPECT_TRUE(HasColour(form->Image1->grab().toImage(), Colour(kRed)));

    // Start during a run throws it away and begins again with a full funnel; its first tick
    // comes a full period later, however close the old run's next tick was.
    ASSERT_TRUE(WaitUntil([&] { return form->Timer1->remainingTime() < 100; }));
    const int32_t ticksBefore = form->board().Tick;
    ClickMenuBar(form->N2);
    EXPECT_GT(form->Timer1->remainingTime(), 200);
    EXPECT_LT(form->board().Tick, ticksBefore);
    EXPECT_EQ(form->board().BallsLeft, 100);
    EXPECT_TRUE(form->Timer1->isActive());
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= 1; }));
}

TEST_F(WindowCommandsTest, ClearStopsTheRunAndShowsTheEmptyBoard) {
    ClickMenuBar(form->N2);
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= 2; }));
    ClickMenuBar(form->N3);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->board().BallsLeft, 100);
    const QImage shown = form->Image1->grab().toImage();
    EXPECT_FALSE(HasColour(shown, Colour(kRed)));
    EXPECT_EQ(GreyRunsInRow(shown, 430), 7);
    const int32_t tick = form->board().Tick;
    QTest::qWait(700);
    EXPECT_EQ(form->board().Tick, tick);
}

TEST_F(WindowCommandsTest, ReadDataFromTheFileMenu) {
    WriteDataFile("40\n9\n5\n");
    // As a real pointer: onto "Файл", click, down onto the item, click. The events go through the
    // windows, as the pointer's do, because a menu (Qt 6.8) takes a click only once the pointer
    // has moved since the menu opened, and measures that from the pointer's last position.
    QWindow* window = form->windowHandle();
    const QPoint file = form->MainMenu1->mapTo(
        form.get(), form->MainMenu1->actionGeometry(form->N1->menuAction()).center());
    QTest::mouseMove(window, file);
    QTest::mouseClick(window, Qt::LeftButton, {}, file);
    ASSERT_TRUE(WaitUntil([&] { return form->N1->isVisible(); }));
    QWindow* popup = form->N1->windowHandle();
    const QPoint item = form->N1->actionGeometry(form->N6).center();
    QTest::mouseMove(popup, item);
    QTest::mouseClick(popup, Qt::LeftButton, {}, item);
    ASSERT_TRUE(WaitUntil([&] { return form->board().CupCount == 9; }));
    EXPECT_EQ(form->board().BallsLeft, 40);
    EXPECT_EQ(form->board().Speed, 5);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowCommandsTest, HelpShowsNineLinesWhileTheRunGoesOn) {
    UseRealMessageBox();
    ClickMenuBar(form->N2);
    int32_t tickAtOpen = -1;
    const SeenBox box = AnswerMessageBox([&] { ClickMenuBar(form->N4); }, Qt::Key_Escape,
                                         [&] {
                                             if (tickAtOpen < 0) {
                                                 tickAtOpen = form->board().Tick;
                                             }
                                             return form->board().Tick >= tickAtOpen + 2;
                                         });
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(box.readyInTime) << "no ticks arrived while the box was open";
    EXPECT_EQ(box.text, kHelpLines);
    EXPECT_EQ(box.text.split(QLatin1Char('\n')).size(), 9);
    EXPECT_EQ(box.title, QCoreApplication::applicationName());
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_TRUE(box.okIsTheButton);
    EXPECT_TRUE(box.centredOnScreen);
    EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(WindowCommandsTest, HelpTextKeepsItsCarriageReturns) {
    const QString text = QString::fromUtf8(kHelpText);
    EXPECT_EQ(text.count(QLatin1Char('\r')), 8);
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_EQ(DisplayedMessageText(text), kHelpLines);
    ClickMenuBar(form->N4);
    EXPECT_EQ(messages, QStringList{text});
}

TEST_F(WindowCommandsTest, EnterAndEscAnswerTheMessageBox) {
    UseRealMessageBox();
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        const SeenBox box = AnswerMessageBox([&] { form->N4Click(); }, key);
        EXPECT_TRUE(box.shown);
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

// How the window may close: the exit command, the close box or Alt+F4 through the window
// system, and a close of the widget itself.
struct CloseCase {
    const char* name;
    std::function<void(TForm1&)> close;
};

TEST_F(WindowCommandsTest, EveryWayOfClosingOpensTheCounterPageOnce) {
    const CloseCase cases[] = {
        {"exit command", [](TForm1& f) { f.N5->trigger(); }},
        {"window system", [](TForm1& f) { f.windowHandle()->close(); }},
        {"widget close", [](TForm1& f) { f.close(); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        openedPages.clear();
        form = std::make_unique<TestForm>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        c.close(*form);
        QTest::qWait(20);
        EXPECT_FALSE(form->isVisible());
        ASSERT_EQ(openedPages.size(), 1u);
        EXPECT_EQ(openedPages[0], CounterPage());
        EXPECT_EQ(openedPages[0].toString(),
                  QStringLiteral(GALTON_COUNTER_URL "drwcou.php?ep=Brennoval&dt=151026"));
    }
}

TEST_F(WindowCommandsTest, ExitFromTheMenuBar) {
    ClickMenuBar(form->N5);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(openedPages, std::vector<QUrl>{CounterPage().value()});
}

// An empty host is a build without a counter; the package is built so (its own test checks that
// closing its program opens nothing).
TEST_F(WindowCommandsTest, AnEmptyCounterHostMeansNoPage) {
    EXPECT_EQ(CounterPageOn(QString()), std::nullopt);
    EXPECT_EQ(CounterPageOn(QStringLiteral("https://c.example/")),
              QUrl(QStringLiteral("https://c.example/drwcou.php?ep=Brennoval&dt=151026")));
}

// Mouse events go to the window, which hands them to whatever lies under the pointer.
using LabelOfForm = LinkLabel* TForm1::*;
struct LinkCase {
    const char* name;
    LabelOfForm label;  // nullptr: a spot of the picture away from the labels
    Qt::MouseButton button;
    bool releaseOutside;
    std::vector<QString> pages;
};

TEST_F(WindowCommandsTest, LabelsOpenTheirPagesOnALeftRelease) {
    const QString site = QStringLiteral(GALTON_SITE_URL);
    const LinkCase cases[] = {
        {"site label", &TForm1::Label2, Qt::LeftButton, false, {site + "GaltonBoard.htm"}},
        {"more label", &TForm1::Label3, Qt::LeftButton, false, {site + "about.htm"}},
        {"right button", &TForm1::Label2, Qt::RightButton, false, {}},
        {"released outside", &TForm1::Label3, Qt::LeftButton, true, {}},
        {"picture", nullptr, Qt::LeftButton, false, {}},
    };
    QWindow* window = form->windowHandle();
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        openedPages.clear();
        const QPoint inside = c.label ? (form.get()->*c.label)->mapTo(form.get(), QPoint(3, 3))
                                      : form->Image1->mapTo(form.get(), QPoint(300, 300));
        const QPoint release = c.releaseOutside ? inside + QPoint(0, 200) : inside;
        QTest::mousePress(window, c.button, {}, inside);
        QTest::mouseRelease(window, c.button, {}, release);
        std::vector<QString> pages;
        for (const QUrl& u : openedPages) {
            pages.push_back(u.toString());
        }
        EXPECT_EQ(pages, c.pages);
    }
}

}  // namespace
}  // namespace galton::testing
