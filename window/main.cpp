// The program: one main window and its message loop, until the window closes.
#include <QApplication>

#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    galton::TForm1 form;
    form.show();
    return QApplication::exec();
}
