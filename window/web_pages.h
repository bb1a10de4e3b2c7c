// SPDX-License-Identifier: MIT
// The maker's web pages and how they are opened in the user's browser.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace galton {

// The maker's web site, a build setting; it is also the site label's caption.
QString SiteAddress();

// The site's page behind the site label and behind the "more possibilities" label.
QUrl SitePage();
QUrl AboutPage();

// The counter page opened whenever the main window closes, on the counter host of the build.
// Nothing when the host is empty: a build without a counter opens no page on close.
std::optional<QUrl> CounterPage();
std::optional<QUrl> CounterPageOn(const QString& host);

// Opens the address in the user's browser; the result is not examined.
void OpenWebPage(const QUrl& address);

// Replaces what OpenWebPage does, so no test starts a browser; an empty opener restores it.
using WebPageOpener = std::function<void(const QUrl& address)>;
void SetWebPageOpener(WebPageOpener opener);

}  // namespace galton
