// SPDX-License-Identifier: MIT
// "Read data": the settings read from dann.txt, the failure message and the board that follows.
#include <QAccessible>
#include <QDir>
#include <QTest>

#include "platform/data_folders.h"
#include "settings/data_file.h"
#include "tests/support/scoped_environment.h"
#include "window_fixture.h"

namespace galton::testing {
namespace {

using ReadDataCommandTest = WindowTest;

// What the board has been through before the file is read.
enum class Before { Defaults, RunInProgress, FinishedRun };

struct ReadCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no dann.txt at all
    Before before;
    int32_t balls, cups, speed;
    bool message;
};

TEST_F(ReadDataCommandTest, ResultsTable) {
    const ReadCase cases[] = {
        {"file missing", std::nullopt, Before::Defaults, 100, 6, 2, true},
        {"empty", "", Before::Defaults, 0, 5, 1, false},
        {"50 alone", "50", Before::Defaults, 50, 5, 1, false},
        {"50 and 7", "50\n7\n", Before::Defaults, 50, 7, 1, false},
        {"three lines", "50\n7\n3\n", Before::Defaults, 50, 7, 3, false},
        {"any separators", "\r\n50\t\t7\r\n\r\n\n 3", Before::Defaults, 50, 7, 3, false},
        {"over the limits", "50\n12\n9", Before::Defaults, 50, 10, 5, false},
        {"under the limits", "-5\n0\n0", Before::Defaults, -5, 5, 1, false},
        {"sign and hex", "+50\n$A\n0x3", Before::Defaults, 50, 10, 3, false},
        {"ctrl-z ends the file", "50\x1a\n7\n3", Before::Defaults, 50, 5, 1, false},
        // A token that is no number leaves its setting as it was.
        {"50, 7 and a letter", "50\n7\nq\n", Before::Defaults, 50, 7, 2, true},
        {"bad second number", "50\n7a\n3\n", Before::Defaults, 50, 6, 2, true},
        // No ball count read: the run's count stays, not what is left in the funnel.
        {"missing after a finished run", std::nullopt, Before::FinishedRun, 100, 6, 2, true},
        {"missing during a run", std::nullopt, Before::RunInProgress, 100, 6, 2, true},
        {"bad first number after a run", "many\n7\n3\n", Before::FinishedRun, 100, 6, 2, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QFile::remove(dataFolder.filePath(QStringLiteral("dann.txt")));
        form = std::make_unique<TestForm>();
        form->SetDataFolder(QFile::encodeName(dataFolder.path()).toStdString());
        if (c.before != Before::Defaults) {
            form->N2Click();
            for (int i = 0; i < 30; ++i) {
                form->Timer1Timer();
            }
            if (c.before == Before::FinishedRun) {
                RunToStop();
                ASSERT_EQ(form->board().BallsLeft, 0);
            } else {
                ASSERT_LT(form->board().BallsLeft, 100);
            }
        }
        if (c.file) {
            WriteDataFile(*c.file);
        }

        form->N6Click();

        const Board& b = form->board();
        EXPECT_EQ(b.BallsLeft, c.balls);
        EXPECT_EQ(b.BallsTotal, c.balls);
        EXPECT_EQ(b.CupCount, c.cups);
        EXPECT_EQ(b.Speed, c.speed);
        EXPECT_EQ(b.Cups, std::vector<int32_t>(static_cast<size_t>(c.cups), 0));
        EXPECT_EQ(messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(messages.value(0), QString::fromUtf8(kDataFileMessage));
        }
        // The timer is stopped whatever was read, and the empty board for the cups is shown.
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(b.TimerPeriod, 0);
        EXPECT_EQ(CupWallsShown(*form), c.cups + 1);
        EXPECT_FALSE(HasColour(form->pictures().FramePicture().Image(), Colour(kRed)));
    }
}

TEST_F(ReadDataCommandTest, ANegativeBallCountRunsToAStop) {
    struct Case {
        const char* file;
        int32_t balls;
    };
    const Case cases[] = {{"-5\n6\n5\n", -5}, {"$FFFFFFFF\n6\n5\n", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteDataFile(c.file);
        form->N6Click();
        form->N2Click();
        RunToStop();
        const Board& b = form->board();
        EXPECT_EQ(b.Tick, 51);
        EXPECT_EQ(b.Cups, std::vector<int32_t>(6, 0));
        EXPECT_EQ(b.BallsLeft, c.balls) << "the funnel shows the number read";
    }
}

TEST_F(ReadDataCommandTest, AFileBeyondTheReadBoundFailsOnceKeepingWhatWasRead) {
    // Two numbers, then a 200 MB hole of NUL bytes (no disk used), then the third.
    QFile file(dataFolder.filePath(QStringLiteral("dann.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("50\n7\n"), 5);
    constexpr qint64 kThirdAt = qint64{200} << 20;
    ASSERT_TRUE(file.resize(kThirdAt));
    ASSERT_TRUE(file.seek(kThirdAt));
    ASSERT_EQ(file.write("3\n"), 2);
    file.close();

    form->N6Click();
    const Board& b = form->board();
    EXPECT_EQ(b.BallsLeft, 50);
    EXPECT_EQ(b.CupCount, 7);
    EXPECT_EQ(b.Speed, 2);
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(kDataFileMessage)});
    EXPECT_EQ(CupWallsShown(*form), 8);
}

TEST_F(ReadDataCommandTest, TheMessageIsAnsweredAndTheBoardFollows) {
    UseRealMessageBox();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    WriteDataFile("30 8 x");
    const SeenBox box = AnswerMessageBox([&] { form->N6->trigger(); }, Qt::Key_Return);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, QString::fromUtf8(kDataFileMessage));
    EXPECT_EQ(box.title, QCoreApplication::applicationName());
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_TRUE(box.okIsTheButton);
    EXPECT_EQ(form->board().BallsLeft, 30);
    EXPECT_EQ(form->board().CupCount, 8);
    EXPECT_EQ(GreyRunsInRow(form->Image1->grab().toImage(),
                            (form->board().CupTop + form->board().BoardHeight - 30) / 2),
              9);
}

// While the failure's box is open the window still resizes and repaints behind it: the numbers
// read wait for the answer, so the board behind the box is the one before the read, and after OK
// they all take effect at once, within their limits.
TEST_F(ReadDataCommandTest, AResizeBehindTheBoxKeepsTheBoardAsItWas) {
    struct Case {
        const char* file;
        int32_t cups;  // after OK
    };
    const Case cases[] = {
        {"50\n12\nx\n", 10},         {"50\n300\nx\n", 10},        {"50\n100000\nx\n", 10},
        {"50\n2147483647\nx\n", 10}, {"50\n-2147483648\nx\n", 5},
    };
    UseRealMessageBox();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        form->N3Click();
        const BoardState before = form->board();
        WriteDataFile(c.file);
        bool resized = false;
        BoardState behind;
        int32_t wallsBehind = 0;
        const SeenBox box = AnswerMessageBox(
            [&] { form->N6->trigger(); }, Qt::Key_Return,
            [&] {
                const int32_t width = form->Image1->width();
                form->resize(form->width() + (width % 2 == 0 ? 41 : -41), form->height());
                resized = WaitUntil([&] { return form->Image1->width() != width; }, 5000);
                form->Image1->repaint();
                behind = form->board();
                wallsBehind = CupWallsShown(*form);
                return true;
            });
        ASSERT_TRUE(box.shown);
        ASSERT_TRUE(resized);
        EXPECT_EQ(behind.CupCount, before.CupCount);
        EXPECT_EQ(behind.BallsLeft, before.BallsLeft);
        EXPECT_EQ(behind.Speed, before.Speed);
        EXPECT_EQ(wallsBehind, before.CupCount + 1);

        const Board& b = form->board();
        EXPECT_EQ(b.BallsLeft, 50) << "the funnel shows the number read";
        EXPECT_EQ(b.BallsTotal, 50);
        EXPECT_EQ(b.CupCount, c.cups);
        EXPECT_EQ(b.Speed, before.Speed);
        EXPECT_EQ(b.BoardWidth, form->Image1->width());
        EXPECT_EQ(CupWallsShown(*form), c.cups + 1);
    }
}

// Assistive technology can trigger a menu command past the modal box, where the mouse cannot:
// it is refused as a click would be.
TEST_F(ReadDataCommandTest, CommandsOverAccessibilityWaitForTheBox) {
    UseRealMessageBox();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->MainMenu1);
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* start = nullptr;
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->text(QAccessible::Name) == form->N2->text()) {
            start = bar->child(i);
        }
    }
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->actionInterface(), nullptr);

    WriteDataFile("50\n7\nx\n");
    bool ranBehind = true;
    const SeenBox box = AnswerMessageBox(
        [&] { form->N6->trigger(); }, Qt::Key_Return,
        [&] {
            start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTest::qWait(50);
            ranBehind = form->Timer1->isActive() || form->board().Tick != 0;
            return true;
        });
    ASSERT_TRUE(box.shown);
    EXPECT_FALSE(ranBehind) << "a run started behind the box";
    EXPECT_EQ(form->board().BallsLeft, 50);
    EXPECT_EQ(form->board().CupCount, 7);
    EXPECT_FALSE(form->Timer1->isActive());

    // Once the box is answered the same command runs.
    start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(WaitUntil([&] { return form->Timer1->isActive(); }));
}

TEST_F(ReadDataCommandTest, ReadingTheSameFileTwiceGivesTheSameBoard) {
    WriteDataFile("200\n8\n4\n");
    form->N6Click();
    const QImage first = form->pictures().FramePicture().Image().copy();
    const BoardState state = form->board();
    form->N6Click();
    EXPECT_EQ(form->pictures().FramePicture().Image(), first);
    EXPECT_EQ(form->board().BallsLeft, state.BallsLeft);
    EXPECT_EQ(form->board().CupCount, state.CupCount);
    EXPECT_EQ(form->board().Speed, state.Speed);
    EXPECT_EQ(form->board().StepX, state.StepX);
    EXPECT_EQ(form->board().Cups, state.Cups);
}

// The folder of the running file as the kernel names it (the end-to-end test copies the program
// into a folder whose name is not valid UTF-8).
TEST_F(ReadDataCommandTest, ReadsBesideTheExecutableUnlessTold) {
#if defined(__linux__)
    TestForm plain;
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(plain.DataFolders().back(), running.parent_path());
#endif
    EXPECT_EQ(
        form->DataFolders(),
        std::vector{std::filesystem::path(QFile::encodeName(dataFolder.path()).toStdString())});
}

// The user's configuration folder first, then the executable's; XDG_CONFIG_HOME moves the first.
TEST_F(ReadDataCommandTest, ReadsTheUsersFileFirstThenTheOneBesideTheExecutable) {
    QTemporaryDir config;
    const ScopedEnvironment home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto path = [](const QString& folder) {
        return std::filesystem::path(QFile::encodeName(folder).toStdString());
    };
    TestForm plain;
    EXPECT_EQ(plain.DataFolders(),
              (std::vector{path(config.path() + QStringLiteral("/galton-board")),
                           path(QCoreApplication::applicationDirPath())}));

    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("galton-board")));
    QFile file(config.filePath(QStringLiteral("galton-board/dann.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("500\n8\n5\n");
    file.close();
    plain.N6Click();
    EXPECT_EQ(plain.board().BallsLeft, 500);
    EXPECT_EQ(plain.board().CupCount, 8);
    EXPECT_EQ(plain.board().Speed, 5);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace galton::testing
