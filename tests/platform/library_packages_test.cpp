// SPDX-License-Identifier: MIT
// The Debian packages named for a library the window system could not load: each the package that
// really holds that library, wherever the library is installed here.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

#include "platform/library_packages.h"

namespace galton::testing {
namespace {

// The packages that own files of these names, by file name, as dpkg tells ("libx11-6:amd64,
// libx11-6:i386: /usr/lib/..." or a line each), without their architecture. One search for all:
// each scans dpkg's whole list of files. A name installed nowhere has no entry.
std::map<QString, QStringList> OwnersOf(const QString& dpkg, const QStringList& libraries) {
    QStringList patterns;
    for (const QString& library : libraries) {
        patterns.append(QStringLiteral("*/") + library);
    }
    QProcess search;
    search.start(dpkg, QStringList{QStringLiteral("-S")} + patterns);
    std::map<QString, QStringList> owners;
    // dpkg exits 1 when some name is installed nowhere, and still lists the others.
    if (!search.waitForFinished(60000) || search.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "dpkg -S did not finish";
        return owners;
    }
    for (const QString& line : QString::fromUtf8(search.readAllStandardOutput()).split('\n')) {
        const qsizetype path = line.indexOf(QStringLiteral(": /"));
        if (path < 0) {
            continue;
        }
        const QString file = line.section(QLatin1Char('/'), -1);
        for (const QString& owner : line.left(path).split(QStringLiteral(", "))) {
            owners[file].append(owner.section(QLatin1Char(':'), 0, 0).trimmed());
        }
    }
    return owners;
}

TEST(LibraryPackagesTest, EachIsThePackageThatHoldsTheLibrary) {
    const QString dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
    if (dpkg.isEmpty()) {
        GTEST_SKIP() << "no dpkg to ask";
    }
    QStringList libraries;
    for (const LibraryPackage& known : LibraryPackages()) {
        libraries.append(QString::fromUtf8(known.library));
    }
    const std::map<QString, QStringList> owners = OwnersOf(dpkg, libraries);
    // The libraries of Qt's own xcb plugin are on every machine the tests run on.
    EXPECT_FALSE(owners.empty());
    for (const LibraryPackage& known : LibraryPackages()) {
        const std::string library = known.library;
        SCOPED_TRACE(library);
        EXPECT_EQ(PackageOfLibrary(library + ": cannot open shared object file"), known.package);
        const auto found = owners.find(QString::fromStdString(library));
        if (found == owners.end()) {
            continue;  // not installed here
        }
        EXPECT_TRUE(found->second.contains(QString::fromUtf8(known.package)))
            << "the table says " << known.package << ", dpkg says "
            << found->second.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace
}  // namespace galton::testing
