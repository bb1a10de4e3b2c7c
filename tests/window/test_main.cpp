// SPDX-License-Identifier: MIT
// Runs the window tests inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // The offscreen platform's own screen (800 x 800) is too small for the designed window:
    // unless told otherwise the tests get the screen this program was built for.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" GALTON_OFFSCREEN_SCREEN);
    }
    QApplication app(argc, argv);
    // Tests close windows; that must not end the application under the next test.
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
