// The program: one main window and its message loop, until the window closes.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "form1.h"
#include "platform_start.h"
#include "scale_check.h"

int main(int argc, char* argv[]) {
    std::optional<galton::PlatformStartGuard> guard(
        std::in_place, galton::NoDisplayLine(std::filesystem::path(argv[0]).filename().string()));
    QApplication app(argc, argv);
    guard.reset();
    if (const auto line = galton::UnusableScaleLine(
            std::filesystem::path(argv[0]).filename().string())) {
        std::fprintf(stderr, "%s\n", line->c_str());
        return 1;
    }

    galton::TForm1 form;
    form.show();
    return QApplication::exec();
}
