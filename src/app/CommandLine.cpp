// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/AppGrowth.h"
#include "model/AppHistoryCodec.h"
#include "model/ModelServices.h"
#include "model/SettingsStore.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "ui/shared/Format.h"
#include "platform/linux/processes/AppListing.h"

namespace {

// Recognises the arguments that make Lumora print and exit, and carries them out. The caller asks
// isCommand first, on the raw arguments, and only then calls runCommand, which creates its own
// QCoreApplication. The parser ends the program for help, version and unknown options; otherwise
// the application listing is printed, followed by the growth report read from the stored history.
QString minutes(double seconds)
{
    // Rounds to the nearest minute, halves away from zero: 3570 seconds is 59.5 and prints "60
    // min".
    return QStringLiteral("%1 min").arg(std::lround(seconds / 60));
}

// Each recorded application's change over the last hour, from the history the
// running Lumora keeps; read-only.
std::string describeGrowth()
{
    const double now = secondsSince2001();
    const QString key = QString::fromLatin1(AppHistoryCodec::kStoreKey);
    const SettingsStore store;
    const auto blob = store.blob(key);
    const auto lines = blob ? AppHistoryCodec::decode(*blob) : std::nullopt;
    QString text = QStringLiteral("\nChange over the last hour, by desktop entry, from Lumora's history:\n");
    // lines is empty both when nothing is stored and when decoding fails; contains() tells the two
    // apart, so a first run is not reported as unreadable.
    if (store.contains(key) && !lines)
        return (text + QStringLiteral("  the stored history could not be read\n")).toStdString();
    // Counts the applications printed, not those stored: if every change is unknown, the closing
    // "nothing recorded" line still appears.
    int shown = 0;
    for (const AppLine& line : lines.value_or(std::vector<AppLine>{})) {
        const AppGrowth::HourChange change = AppGrowth::hourChange(line.points, now);
        if (change.kind == AppGrowth::HourChange::Kind::unknown)
            continue;
        ++shown;
        text += QStringLiteral("  %1: ").arg(QString::fromStdString(line.entry));
        // The word carries the sign and the amount is made positive, so a negative change reads
        // "shrank" with a plain size.
        text += change.kind == AppGrowth::HourChange::Kind::steady ? QStringLiteral("steady")
            : QStringLiteral("%1 %2 in %3").arg(change.bytes > 0 ? QStringLiteral("grew") : QStringLiteral("shrank"),
                                               formatBytes(std::abs(change.bytes)), minutes(change.seconds));
        // Judged separately from the hour's change, so this can follow "steady" too.
        if (const auto growth = AppGrowth::keepsGrowing(line.points, now))
            text += QStringLiteral("; keeps growing: %1 more in %2").arg(formatBytes(growth->bytes), minutes(growth->seconds));
        text += QLatin1Char('\n');
    }
    if (shown == 0)
        text += QStringLiteral("  nothing recorded in the last hour (Lumora records while it runs)\n");
    return text.toStdString();
}

}  // namespace

// Compares whole arguments, so "--list-apps=x" is no command and leads to a normal start. It needs
// no Qt object, which lets it run before any application exists.
bool isCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* command : {"--list-apps", "-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], command) == 0)
                return true;
        }
    }
    return false;
}

int runCommand(int& argc, char** argv)
{
    // Qt keeps referring to argc and argv, which is why argc comes in by reference and must
    // outlive app.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows where your computer's memory goes and helps you get it back."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listApps(QStringLiteral("list-apps"),
        QStringLiteral("Print the applications Lumora lists now, with their processes, their memory and the "
                       "rule that recognised each, and each recorded application's change over the last hour "
                       "and whether it keeps growing, then exit."));
    parser.addOption(listApps);
    // Listed for --help; the start itself never reaches this parser.
    parser.addOption({QStringLiteral("background"),
                      QStringLiteral("Start without opening the window, as at login.")});
    parser.process(app);  // --help, --version and unknown options end here

    // listApps is never tested: once help and version have ended the program, the listing is the
    // one command left.
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    const std::string listing = describeApps("/proc", getuid(), getpid(), *index) + describeGrowth();
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    // stdout may be buffered, so a write error can first show at the flush; it then becomes exit
    // status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool startsInBackground(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--background") == 0)
            return true;
    }
    return false;
}
