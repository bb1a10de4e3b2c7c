// SPDX-License-Identifier: MIT
// The program's one kind of message box.
#include "message_box.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include "key_presses.h"

namespace galton {
namespace {

MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

// Longer than any press of a key meant as one; a key held down beyond it sends only repeats,
// which the box drops.
constexpr int kKeyUpWaitMs = 2000;

int& Showing() {
    static int showing = 0;
    return showing;
}

// Qt places a parentless dialog by a guess at the window frame; this one centres its frame on
// the screen once its size is known.
class CentredMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
};

void ShowMessageBox(const QString& text) {
    CentredMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                          DisplayedMessageText(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // A plain "OK", without the icon some styles put on dialog buttons.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

}  // namespace

void ShowMessage(const QString& text) {
    ++Showing();
    WaitUntilKeysUp(kKeyUpWaitMs);
    if (Handler()) {
        Handler()(text);
    } else {
        ShowMessageBox(text);
    }
    --Showing();
}

bool MessageShowing() {
    return Showing() > 0;
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

QString DisplayedMessageText(const QString& text) {
    // Qt's label breaks lines only at line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace galton
