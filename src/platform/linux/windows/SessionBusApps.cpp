// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/SessionBusApps.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/windows/WindowRoute.h"

namespace {

// Reaches a row's application by its well-known name on the D-Bus session bus, to run its quit
// action or activate it. reach() derives the name from the desktop-file id, checks that one of the
// row's processes owns it and keeps it in name_. close() and activate() send their calls to that
// kept name, so they depend on a successful reach() on the same object. Calls block the calling
// thread.
constexpr int kAnswerMs = 2000;  // an application that takes longer counts as not answering

// Object paths allow no '-', hence the second replacement: org.example.Text-Editor becomes
// /org/example/Text_Editor.
QString objectPathOf(const QString& busName)
{
    QString path = QLatin1Char('/') + busName;
    path.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

// A timeout comes back as an error message, so callers that test for ReplyMessage treat it like a
// refusal.
QDBusMessage call(const QDBusMessage& message)
{
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kAnswerMs);
}

class SessionBusRoute final : public WindowRoute {
public:
    std::string unavailable() const override
    {
        return QDBusConnection::sessionBus().isConnected() ? "" : "no session bus";
    }

    // The application's name on the bus stands for its windows, while one of
    // the row's processes owns it.
    RouteReach reach(const RouteRow& row, RouteAction action) override
    {
        // Overwritten before the checks below, so after a refusal it may hold a name that must not
        // be called.
        name_ = QString::fromStdString(busNameOf(row.entry));
        if (name_.isEmpty())
            return {{}, "the desktop-file id is no bus name"};
        // Only Show needs this: the entry's D-Bus activatable key is what promises the
        // org.freedesktop.Application interface that activate() calls.
        if (action == RouteAction::activate) {
            const DesktopEntry* entry = DesktopIndexCache::session().current()->byId(row.entry);
            if (entry == nullptr || !entry->dbusActivatable)
                return {{}, "the entry is not D-Bus activatable"};
        }
        // The bus itself answers this, so it works even when the application hangs; a name without
        // an owner gives an error.
        QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("GetConnectionUnixProcessID"));
        ask << name_;
        const QDBusMessage answer = call(ask);
        if (answer.type() != QDBusMessage::ReplyMessage)
            return {{}, "no process owns " + name_.toStdString()};
        const std::vector<int32_t> pids = row.pids();
        const auto owner = static_cast<int32_t>(answer.arguments().value(0).toUInt());
        if (std::find(pids.begin(), pids.end(), owner) == pids.end())
            return {{}, name_.toStdString() + " is owned by pid " + std::to_string(owner) + ", not the row's"};
        // A single default window stands for the whole application; close() and activate() ignore
        // it and go by name_.
        return {{RouteWindow{}}, {}};
    }

    // Runs the application's own "quit" action (org.gtk.Actions), as its Quit
    // menu item would; false when it has none or does not answer.
    bool close(const std::vector<RouteWindow>&) override
    {
        QDBusMessage quit = QDBusMessage::createMethodCall(name_, objectPathOf(name_), QStringLiteral("org.gtk.Actions"),
                                                           QStringLiteral("Activate"));
        // The action's name, then its parameters and the platform data, both empty but required by
        // the method's signature.
        quit << QStringLiteral("quit") << QVariantList() << QVariantMap();
        return call(quit).type() == QDBusMessage::ReplyMessage;
    }

    // As launching it again from its desktop entry would.
    bool activate(const RouteWindow&) override
    {
        QDBusMessage activate = QDBusMessage::createMethodCall(
            name_, objectPathOf(name_), QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        activate << QVariantMap();
        return call(activate).type() == QDBusMessage::ReplyMessage;
    }

private:
    QString name_;
};

}  // namespace

std::string busNameOf(const std::string& desktopId)
{
    // 8 is the length of ".desktop"; an id without that ending is checked as it stands.
    std::string name = desktopId.ends_with(".desktop") ? desktopId.substr(0, desktopId.size() - 8) : desktopId;
    // Two or more dot-separated elements of [A-Za-z0-9_-], none empty or
    // starting with a digit, 255 characters at most.
    bool elementStart = true;
    // Counts dots plus one: "org.example.App" has 3 elements and passes, "editor" has 1 and yields
    // an empty string, and "org.7zip" fails at the digit that starts its element.
    int elements = 1;
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (elementStart)
                return {};
            elementStart = true;
            ++elements;
        } else if (letter || (digit && !elementStart)) {
            elementStart = false;
        } else {
            return {};
        }
    }
    // elementStart is still true after a trailing dot, which the loop alone does not refuse.
    return elements >= 2 && !elementStart && name.size() <= 255 ? name : std::string();
}

std::unique_ptr<WindowRoute> openSessionBusRoute()
{
    return std::make_unique<SessionBusRoute>();
}
