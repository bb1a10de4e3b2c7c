// SPDX-License-Identifier: MIT
// The maker's web pages and how they are opened.
#include "web_pages.h"

#include <QDesktopServices>

namespace galton {
namespace {

// Holds the one opener shared by OpenWebPage and SetWebPageOpener, returned by reference so it can
// be replaced; it starts empty.
WebPageOpener& Opener() {
    static WebPageOpener opener;
    return opener;
}

}  // namespace

QString SiteAddress() {
    return QStringLiteral(GALTON_SITE_URL);
}

QUrl SitePage() {
    // The file name is appended with no separator, so the configured address must end in a slash.
    return QUrl(SiteAddress() + QStringLiteral("GaltonBoard.htm"));
}

QUrl AboutPage() {
    return QUrl(SiteAddress() + QStringLiteral("about.htm"));
}

std::optional<QUrl> CounterPage() {
    return CounterPageOn(QStringLiteral(GALTON_COUNTER_URL));
}

std::optional<QUrl> CounterPageOn(const QString& host) {
    if (host.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(host + QStringLiteral("drwcou.php?ep=Brennoval&dt=151026"));
}

void OpenWebPage(const QUrl& address) {
    // An empty std::function tests false, and calling it would throw std::bad_function_call, so
    // that case goes to the desktop's own handler.
    if (Opener()) {
        Opener()(address);
    } else {
        QDesktopServices::openUrl(address);
    }
}

void SetWebPageOpener(WebPageOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace galton
