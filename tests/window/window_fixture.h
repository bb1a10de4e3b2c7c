// SPDX-License-Identifier: MIT
// Shared set-up of the window tests: answered message boxes, recorded web pages, a data folder;
// the pixel helpers of tests/support/pixels.h come with it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/support/test_form.h"

namespace galton::testing {

// Processes events until the condition holds or the time is up; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// What a real message box showed before the test answered it.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttonCount = 0;
    bool okIsTheButton = false;
    bool centredOnScreen = false;
    bool readyInTime = false;  // the condition to answer held before the time was up
};

// Runs open(), which must show a real modal message box (at once, or once the events it posted
// have been handled), and answers the box with the key once readyToAnswer() holds while it is
// open (at once if none is given, at the latest after 10 s).
SeenBox AnswerMessageBox(const std::function<void()>& open, int key,
                         const std::function<bool()>& readyToAnswer = {});

// The cup walls shown on the window's picture (CupCount + 1 on a correct board).
int32_t CupWallsShown(TestForm& form);

// Every test gets a window whose message boxes and web pages are recorded instead of shown;
// a test that wants the real message box calls UseRealMessageBox().
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void UseRealMessageBox();
    // Writes dann.txt into the test's data folder with exactly these bytes.
    void WriteDataFile(const std::string& bytes);
    // Clicks a command on the menu bar, as the user would, and lets the command run.
    void ClickMenuBar(QAction* action);
    // Runs the board until its timer stops, tick by tick without waiting.
    void RunToStop();

    std::unique_ptr<TestForm> form;
    QStringList messages;           // texts handed to the message box, in order
    std::vector<QUrl> openedPages;  // addresses handed to the browser, in order
    QTemporaryDir dataFolder;
};

}  // namespace galton::testing
