#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/AppListing.h"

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
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows where your computer's memory goes and helps you get it back."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listApps(QStringLiteral("list-apps"),
        QStringLiteral("Print the applications Lumora lists now, with their processes, their memory and the "
                       "rule that recognised each, then exit."));
    parser.addOption(listApps);
    // Listed for --help; the start itself never reaches this parser.
    parser.addOption({QStringLiteral("background"),
                      QStringLiteral("Start without opening the window, as at login.")});
    parser.process(app);  // --help, --version and unknown options end here

    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    const std::string listing = describeApps("/proc", getuid(), getpid(), *index);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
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
