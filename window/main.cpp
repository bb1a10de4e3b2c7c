// The program: one main window and its message loop, until the window closes.
#include <QApplication>
#include <optional>
#include <string>
#include <string_view>

#include "form1.h"
#include "platform_start.h"

namespace {

// The executable's file name as the system passed it, its bytes untouched. Windows passes argv
// in the ANSI code page, which std::filesystem may fail to convert (and throw) in a folder named
// in Cyrillic under code page 1251.
std::string FileNameOf(const char* path) {
    const std::string_view whole = path != nullptr ? path : "";
#ifdef _WIN32
    const std::string_view separators = "/\\";
#else
    const std::string_view separators = "/";
#endif
    const size_t last = whole.find_last_of(separators);
    return std::string(last == std::string_view::npos ? whole : whole.substr(last + 1));
}

}  // namespace

int main(int argc, char* argv[]) {
    std::optional<galton::PlatformStartGuard> guard(
        std::in_place, galton::NoDisplayLine(FileNameOf(argc > 0 ? argv[0] : nullptr)));
    QApplication app(argc, argv);
    guard.reset();

    galton::TForm1 form;
    form.show();
    return QApplication::exec();
}
