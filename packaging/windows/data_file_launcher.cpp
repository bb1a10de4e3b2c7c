// SPDX-License-Identifier: MIT
// GaltonBoardData.exe, the Start menu's «Доска Гальтона — данные (dann.txt)»: opens the user's own
// data file, %LOCALAPPDATA%\galton-board\dann.txt, in Notepad. Where the user has none yet, the
// sample beside this launcher is copied there first, so that Notepad shows numbers to change
// and saves them where the program looks first. The program itself never writes a file.
// windows.h first: the shell headers build on it.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <string>

namespace {

constexpr wchar_t kTitle[] = L"Доска Гальтона";

// This launcher's folder, where the installer and the zip put the sample dann.txt.
std::wstring OwnFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        if (name.size() >= 32768) {
            return {};
        }
        name.resize(name.size() * 2);
    }
    return name.substr(0, name.find_last_of(L'\\'));
}

// The folder the program names %LOCALAPPDATA% (Qt's configuration folder on Windows).
std::wstring LocalAppData() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) {
        folder = path;
    }
    ::CoTaskMemFree(path);
    return folder;
}

int Fail(const std::wstring& text) {
    ::MessageBoxW(nullptr, text.c_str(), kTitle, MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    const std::wstring base = LocalAppData();
    if (base.empty()) {
        return Fail(L"Не удалось найти папку %LOCALAPPDATA%.");
    }
    const std::wstring folder = base + L"\\galton-board";
    const std::wstring file = folder + L"\\dann.txt";
    if (::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ::CreateDirectoryW(folder.c_str(), nullptr);
        // Never over a file that appeared meanwhile. Without the sample Notepad offers to
        // create the file itself.
        ::CopyFileW((OwnFolder() + L"\\dann.txt").c_str(), file.c_str(), TRUE);
    }
    // Notepad by name rather than whatever opens .txt files: the readme's advice on saving is
    // Notepad's.
    const std::wstring arguments = L"\"" + file + L"\"";
    const auto started = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", L"notepad.exe", arguments.c_str(), nullptr, show));
    if (started <= 32) {
        return Fail(L"Не удалось открыть в Блокноте файл " + file);
    }
    return 0;
}
