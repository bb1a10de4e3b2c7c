// SPDX-License-Identifier: MIT
// What a screen reader gets through QAccessible: the picture area, the two links, the
// announcements while the board changes, and the message box.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <numeric>
#include <optional>
#include <utility>

#include "accessibility/accessibility.h"
#include "window/help_text.h"
#include "window/message_box.h"
#include "window/web_pages.h"
#include "window_fixture.h"

namespace galton::testing {
namespace {

// Announcements are recorded: on the offscreen platform Qt drops accessibility events, and the
// real ones are read over the accessibility bus by the end-to-end test.
class AccessibilityTest : public WindowTest {
  protected:
    void SetUp() override {
        SetAnnouncementRecorder([this](QObject* picture) { announced.push_back(picture); });
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetAnnouncementRecorder({});
    }

    QAccessibleInterface* Picture() { return QAccessible::queryAccessibleInterface(form->Image1); }

    // Announcements of the picture's description so far, once the current command is done.
    int32_t Announcements() {
        QCoreApplication::sendPostedEvents();
        return static_cast<int32_t>(std::count(announced.begin(), announced.end(), form->Image1));
    }

    void ReadData(const std::string& bytes) {
        WriteDataFile(bytes);
        form->N6Click();
    }

    std::vector<QObject*> announced;
};

QString CupsInWords(const Board& b) {
    QStringList counts;
    for (const int32_t c : b.Cups) {
        counts.append(QString::number(c));
    }
    return QStringLiteral("В стаканах слева направо: ") + counts.join(QStringLiteral(", ")) + ".";
}

TEST_F(AccessibilityTest, PictureSaysTheRunsStateInOneSentenceAndTheBoardOnItsKeys) {
    QAccessibleInterface* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Доска Гальтона"));
    EXPECT_TRUE(picture->state().focusable);
    const auto description = [&] { return picture->text(QAccessible::Description); };
    // Until the picture is left or a command given: the key that says the keys.
    EXPECT_EQ(description(), StartHint());

    std::vector<Announcement> spoken;
    SetSpeechRecorder([&](const Announcement& a) { spoken.push_back(a); });
    const auto key = [&](Qt::Key k) {
        spoken.clear();
        QTest::keyClick(form->Image1, k);
        return spoken.size() == 1 ? spoken[0].text : QStringLiteral("(%1 said)").arg(spoken.size());
    };
    for (const int32_t cups : {5, 10}) {
        SCOPED_TRACE(cups);
        ReadData("12\n" + std::to_string(cups) + "\n5\n");
        ASSERT_EQ(form->board().CupCount, cups);
        EXPECT_EQ(description(), QStringLiteral("Опыт не начат."));
        const QString zeros = QStringList(cups, QStringLiteral("0")).join(QStringLiteral(", "));
        EXPECT_EQ(key(Qt::Key_Space),
                  "Опыт не начат. В воронке 12 шаров. В стаканах слева направо: " + zeros + ".");

        // During the run: the board as it stands at that tick, on Space or Enter.
        form->N2Click();
        for (int32_t i = 0; i < 500 && form->board().Arrived < 2; ++i) {
            form->Timer1Timer();
        }
        const Board& b = form->board();
        ASSERT_GE(b.Arrived, 2);
        ASSERT_GT(b.BallsLeft, 0);
        EXPECT_EQ(description(), QStringLiteral("Опыт идёт."));
        EXPECT_EQ(
            key(Qt::Key_Return),
            QStringLiteral("Опыт идёт. В воронке %1 шаров. ").arg(b.BallsLeft) + CupsInWords(b));

        RunToStop();
        EXPECT_EQ(std::accumulate(b.Cups.begin(), b.Cups.end(), 0), 12);
        EXPECT_EQ(description(), QStringLiteral("Опыт окончен."));
        EXPECT_EQ(key(Qt::Key_Enter), "Опыт окончен. В воронке 0 шаров. " + CupsInWords(b));
    }
    // A run cleared before its end has not simply not begun.
    form->N2Click();
    form->N3Click();
    EXPECT_EQ(description(), QStringLiteral("Опыт остановлен."));
    EXPECT_TRUE(
        key(Qt::Key_Space).startsWith(QStringLiteral("Опыт остановлен. В воронке 12 шаров.")));
    EXPECT_EQ(key(Qt::Key_F1), KeysHint());
    EXPECT_EQ(key(Qt::Key_A), QStringLiteral("(0 said)"));
    SetSpeechRecorder({});
}

// The keys are told until the first command, whichever of the board's commands it is; from then
// on the user has found the menu.
TEST_F(AccessibilityTest, TheKeysHintGoesWithTheFirstCommand) {
    WriteDataFile("12\n8\n5\n");
    const std::pair<const char*, QAction * TForm1::*> firsts[] = {
        {"Старт", &TForm1::N2}, {"Очистить", &TForm1::N3}, {"Читать данные", &TForm1::N6}};
    for (const auto& [name, command] : firsts) {
        SCOPED_TRACE(name);
        form.reset();
        form = std::make_unique<TestForm>();
        form->SetDataFolder(QFile::encodeName(dataFolder.path()).toStdString());
        ASSERT_TRUE(Picture()->text(QAccessible::Description).endsWith(StartHint()));
        ((*form).*command)->trigger();
        // The command runs once the trigger has returned, and the picture is told after it.
        EXPECT_TRUE(WaitUntil(
            [&] { return !Picture()->text(QAccessible::Description).contains(StartHint()); }));
        EXPECT_FALSE(Picture()->text(QAccessible::Description).contains(StartHint()))
            << Picture()->text(QAccessible::Description).toStdString();
    }
}

TEST_F(AccessibilityTest, LabelsAreLinksWhosePressOpensTheirPage) {
    const struct {
        LinkLabel* label;
        QString caption;
        QUrl page;
    } cases[] = {
        {form->Label2, QStringLiteral(GALTON_SITE_URL), SitePage()},
        {form->Label3, QStringLiteral("Еще возможности..."), AboutPage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(c.label);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), c.caption);
        EXPECT_EQ(link->parent()->object(), form->Image1);
        QAccessibleActionInterface* actions = link->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        openedPages.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(openedPages, std::vector<QUrl>{c.page});
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(openedPages.size(), 1u);

        // A stop of Tab, not of a click.
        EXPECT_EQ(c.label->focusPolicy(), Qt::TabFocus);
        EXPECT_TRUE(link->state().focusable);
    }
}

TEST_F(AccessibilityTest, AnnouncesEveryRedrawOnceAndTheEndOfARun) {
    EXPECT_EQ(Announcements(), 1) << "start-up";
    form->N2Click();
    EXPECT_EQ(Announcements(), 2) << "Start";
    form->N3Click();
    EXPECT_EQ(Announcements(), 3) << "Clear";
    ReadData("5\n5\n5\n");  // draws the board twice, announced once
    EXPECT_EQ(Announcements(), 4) << "data file read";
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int32_t shown = Announcements();
    form->resize(form->width() + 40, form->height() + 30);
    ASSERT_TRUE(WaitUntil([&] { return form->board().BoardWidth == form->Image1->width(); }));
    EXPECT_EQ(Announcements(), shown + 1) << "resize";

    form->N2Click();
    const int32_t started = Announcements();
    RunToStop();
    EXPECT_GT(Announcements(), started) << "end of the run";
    const int32_t ended = Announcements();
    QTest::qWait(100);
    EXPECT_EQ(Announcements(), ended);
}

// The description says «Опыт идёт.» from the start of a run to its end: told anew only when that
// changes, whatever the speed, at the tick that ends the run.
TEST_F(AccessibilityTest, DuringARunTheDescriptionIsToldAnewOnlyAtItsEnd) {
    for (const int32_t speed : {5, 1}) {
        SCOPED_TRACE(speed);
        ReadData("15\n6\n" + std::to_string(speed) + "\n");
        form->N2Click();
        const int32_t started = Announcements();
        std::vector<int32_t> ticks;  // board ticks after which it was told
        while (form->Timer1->isActive() && form->board().Tick < 5000) {
            form->Timer1Timer();
            if (Announcements() != started + static_cast<int32_t>(ticks.size())) {
                ticks.push_back(form->board().Tick);
            }
        }
        ASSERT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(ticks, std::vector<int32_t>{form->board().Tick});
    }
}

TEST_F(AccessibilityTest, CommandsAndEveryEndOfARunAreSpokenAtOnce) {
    // At once: before the menu that ran the command gives the focus back to the picture, which
    // the reader would otherwise read first.
    std::vector<Announcement> spoken;
    SetSpeechRecorder([&](const Announcement& a) { spoken.push_back(a); });
    const auto said = [&] {
        std::vector<QString> texts;
        for (const Announcement& a : spoken) {
            EXPECT_EQ(a.urgency, Urgency::Assertive) << a.text.toStdString();
            texts.push_back(a.text);
        }
        spoken.clear();
        return texts;
    };
    using Said = std::vector<QString>;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(said(), Said{}) << "start-up: the reader reads the focused picture itself";

    ReadData("12\n8\n5\n");
    EXPECT_EQ(said(), Said{QStringLiteral("Данные прочитаны: 12 шаров, 8 стаканов, скорость 5.")});
    form->N2Click();
    EXPECT_EQ(said(), Said{QStringLiteral("Опыт начат.")});
    form->N2Click();
    EXPECT_EQ(said(), Said{QStringLiteral("Опыт начат заново.")});
    form->N3Click();
    EXPECT_EQ(said(), Said{QStringLiteral("Опыт остановлен, доска очищена.")});
    form->N2Click();
    form->Timer1Timer();
    said();
    ReadData("13\n8\n5\n");
    EXPECT_EQ(said(),
              Said{QStringLiteral("Опыт остановлен. Данные прочитаны: 13 шаров, 8 стаканов, "
                                  "скорость 5.")});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::sendPostedEvents();
    form->N2Click();
    said();
    form->resize(form->size() + QSize(40, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->board().TimerPeriod == 0; }));
    EXPECT_EQ(said(), Said{QStringLiteral("Окно изменилось, опыт остановлен.")});
    form->resize(form->size() - QSize(40, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Image1->width() == form->board().BoardWidth; }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(said(), Said{}) << "a resize without a run";

    form->N2Click();
    said();
    RunToStop();  // in far less than the ten seconds between progress messages
    EXPECT_EQ(said(), Said{"Опыт окончен. В воронке 0 шаров. " + CupsInWords(form->board())});
    form->N3Click();
    EXPECT_EQ(said(), Said{QStringLiteral("Доска очищена.")});

    const QString read = QStringLiteral("Данные прочитаны: 14 шаров, 8 стаканов, скорость 5.");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A command given in the menu, to which the focus went: Orca 48 reads the picture the focus
    // comes back to before anything said a moment earlier, and cuts it; so the sentence is what
    // it reads first there, the name after it, until the focus leaves.
    form->MainMenu1->setFocus(Qt::MenuBarFocusReason);
    ReadData("14\n8\n5\n");
    EXPECT_EQ(said(), Said{read});
    EXPECT_EQ(Picture()->text(QAccessible::Name), read + QStringLiteral(" Доска Гальтона"));
    EXPECT_EQ(Picture()->text(QAccessible::Description), QString());
    form->Image1->setFocus(Qt::MenuBarFocusReason);
#else
    // The focus came back to the picture before the command ran (an item of Файл): the reader
    // reads the picture first, so the sentence is what it reads there, until the focus leaves.
    QFocusEvent in(QEvent::FocusIn, Qt::MenuBarFocusReason);
    QCoreApplication::sendEvent(form->Image1, &in);
    ReadData("14\n8\n5\n");
    EXPECT_EQ(said(), Said{read});
    EXPECT_EQ(Picture()->text(QAccessible::Description), read);
#endif
    QCoreApplication::sendPostedEvents();
    // The next command with the focus on the picture: said as it is, the picture back as it was.
    form->N2Click();
    EXPECT_EQ(said(), Said{QStringLiteral("Опыт начат.")});
    EXPECT_EQ(Picture()->text(QAccessible::Name), QStringLiteral("Доска Гальтона"));
    EXPECT_EQ(Picture()->text(QAccessible::Description), QStringLiteral("Опыт идёт."));
    SetSpeechRecorder({});
}

// Qt's own switch for joining the accessibility bus: the program turns it on where it is unset,
// and leaves a value the user gave, 0 included, as it is.
TEST(AccessibilityBridgeTest, IsKeptOnUnlessTheUserSetItOneWayOrTheOther) {
    const char* const name = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    const std::optional<QByteArray> users =
        qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    const std::pair<std::optional<QByteArray>, QByteArray> cases[] = {
        {std::nullopt, "1"}, {"0", "0"}, {"1", "1"}};
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given ? given->toStdString() : "unset");
        if (given) {
            qputenv(name, *given);
        } else {
            qunsetenv(name);
        }
        KeepAccessibilityBridgeOn();
        EXPECT_TRUE(qEnvironmentVariableIsSet(name));
        EXPECT_EQ(qgetenv(name), kept);
    }
    if (users) {
        qputenv(name, *users);
    } else {
        qunsetenv(name);
    }
}

TEST_F(AccessibilityTest, MessageBoxIsReadWholeWithItsButton) {
    UseRealMessageBox();
    QString boxName;
    QStringList texts;
    QStringList buttons;
    bool pressed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->role() == QAccessible::AlertMessage ||
                    dialog->role() == QAccessible::Dialog)
            << dialog->role();
        boxName = dialog->text(QAccessible::Name);
        // An alert also carries its whole text itself, which is what a screen reader speaks
        // when it pops up.
        if (dialog->role() == QAccessible::AlertMessage) {
            texts.append(dialog->text(QAccessible::Value));
        }
        // Everything under the dialog, as a screen reader walks it.
        std::vector<QAccessibleInterface*> todo{dialog};
        QAccessibleInterface* ok = nullptr;
        while (!todo.empty()) {
            QAccessibleInterface* node = todo.back();
            todo.pop_back();
            if (node->state().invisible) {
                continue;  // the empty icon place of a box without icon
            }
            if (node->role() == QAccessible::StaticText) {
                texts.append(node->text(QAccessible::Name));
            }
            if (node->role() == QAccessible::Button) {
                buttons.append(node->text(QAccessible::Name));
                ok = node;
            }
            for (int i = 0; i < node->childCount(); ++i) {
                todo.push_back(node->child(i));
            }
        }
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(ok->actionInterface(), nullptr);
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        pressed = true;
    });
    poll.start();
    QTimer::singleShot(10000, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    form->N4Click();
    poll.stop();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(boxName, QCoreApplication::applicationName());
    const QString shown = DisplayedMessageText(QString::fromUtf8(kHelpText));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts, QStringList(texts.size(), shown));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(QApplication::activeModalWidget()) << "pressing OK did not close the box";
}

}  // namespace
}  // namespace galton::testing
