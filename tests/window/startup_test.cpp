// SPDX-License-Identifier: MIT
// Start-up: the window as laid out, the empty default board, and no periodic work while idle.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>

#include "window/web_pages.h"
#include "window_fixture.h"

namespace galton::testing {
namespace {

// Timers registered for the window or anything inside it: each one would wake the program.
int32_t RegisteredTimers(QObject& root) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto count = [&](QObject* o) {
        return static_cast<int32_t>(dispatcher->registeredTimers(o).size());
    };
    int32_t n = count(&root);
    for (QObject* child : root.findChildren<QObject*>()) {
        n += count(child);
    }
    return n;
}

using WindowStartupTest = WindowTest;

TEST_F(WindowStartupTest, ShowsTheEmptyDefaultBoardAndWaitsForStart) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    EXPECT_EQ(form->Image1->size(), QSize(784, 542));
    const Board& b = form->board();
    EXPECT_EQ(b.BoardWidth, 784);
    EXPECT_EQ(b.BoardHeight, 542);
    EXPECT_EQ(b.CupCount, 6);
    EXPECT_EQ(b.Speed, 2);
    EXPECT_EQ(b.BallsLeft, 100);
    EXPECT_EQ(b.BallsTotal, 100);

    // What the picture area really paints: funnel neck, a peg, seven walls, no ball.
    const QImage shown = form->Image1->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(784, 542));
    EXPECT_EQ(PixelAt(shown, 5, 100), Colour(kYellow));
    EXPECT_EQ(PixelAt(shown, 392, 60), Colour(kGrey));
    EXPECT_EQ(PixelAt(shown, 392, 165), Colour(kBlack));
    EXPECT_EQ(GreyRunsInRow(shown, 430), 7);
    EXPECT_FALSE(HasColour(shown, Colour(kRed)));
    // The funnel count: yellow digits in the grey box at the top middle.
    EXPECT_TRUE(HasColour(shown.copy(362, 18, 60, 16), Colour(kYellow)));

    // Idle: no tick comes and nothing in the window holds a timer.
    QTest::qWait(700);
    EXPECT_EQ(b.Tick, 0);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(RegisteredTimers(*form), 0);
}

TEST_F(WindowStartupTest, IdleAgainOnceARunHasStopped) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->N2Click();
    EXPECT_GT(RegisteredTimers(*form), 0);
    RunToStop();
    QTest::qWait(50);
    EXPECT_EQ(RegisteredTimers(*form), 0);
}

TEST_F(WindowStartupTest, LaidOutAsDesigned) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Доска Гальтона"));
    EXPECT_EQ(form->pos(), QPoint(196, 118));
    EXPECT_EQ(form->centralWidget(), form->Image1);
    EXPECT_EQ(form->font().pixelSize(), 11);  // 8 points at 96 dpi
    EXPECT_EQ(form->palette().color(QPalette::Window),
              QApplication::palette("QMenu").color(QPalette::Window));

    // The bar: a "File" menu holding "Read data", then four commands on the bar itself.
    const QList<QAction*> bar = form->MainMenu1->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("Файл"));
    ASSERT_EQ(bar[0]->menu(), form->N1);
    ASSERT_EQ(form->N1->actions().size(), 1);
    EXPECT_EQ(form->N1->actions()[0], form->N6);
    EXPECT_EQ(form->N6->text(), QStringLiteral("Читать данные"));
    const QString commands[] = {QStringLiteral("Старт"), QStringLiteral("Очистить"),
                                QStringLiteral("Справка"), QStringLiteral("Выход")};
    const QAction* parts[] = {form->N2, form->N3, form->N4, form->N5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar[i + 1], parts[i]);
        EXPECT_EQ(bar[i + 1]->text(), commands[i]);
        EXPECT_EQ(bar[i + 1]->menu(), nullptr) << commands[i].toStdString();
    }

    struct LabelCase {
        LinkLabel* label;
        QString caption;
        QPoint topLeft;
    };
    const LabelCase labels[] = {
        {form->Label2, SiteAddress(), QPoint(64, 8)},
        {form->Label3, QStringLiteral("Еще возможности..."), QPoint(576, 8)},
    };
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(c.label->text(), c.caption);
        EXPECT_EQ(c.label->parentWidget(), form->Image1);
        EXPECT_EQ(c.label->geometry().topLeft(), c.topLeft);
        EXPECT_EQ(c.label->size(), c.label->sizeHint());
        EXPECT_EQ(c.label->font().pixelSize(), 13);
        EXPECT_TRUE(c.label->font().bold());
        EXPECT_EQ(c.label->cursor().shape(), Qt::PointingHandCursor);
        // Blue text on yellow, as painted over the picture.
        const QImage painted = c.label->grab().toImage();
        EXPECT_EQ(PixelAt(painted, 0, 0), Colour(kYellow));
        EXPECT_TRUE(HasColour(painted, Colour(kBlue)));
    }
    EXPECT_EQ(SiteAddress(), QStringLiteral(GALTON_SITE_URL));
}

}  // namespace
}  // namespace galton::testing
