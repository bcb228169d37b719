#include "platform/linux/windows/SessionBusApps.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

constexpr int kAnswerMs = 2000;  // an application that takes longer counts as not answering

QString objectPathOf(const QString& busName)
{
    QString path = QLatin1Char('/') + busName;
    path.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

// Sends `message`; calls then() with a successful reply, else otherwise().
void send(const QDBusMessage& message, std::function<void(const QDBusMessage&)> then, std::function<void()> otherwise)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        otherwise();
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kAnswerMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [then = std::move(then), otherwise = std::move(otherwise)](QDBusPendingCallWatcher* call) {
                         call->deleteLater();
                         if (call->isError())
                             otherwise();
                         else
                             then(call->reply());
                     });
}

// Calls then() when the owner of `busName` is one of pids, else otherwise().
void whenOwnedByOneOf(const QString& busName, const std::vector<int32_t>& pids, std::function<void()> then,
                      std::function<void()> otherwise)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetConnectionUnixProcessID"));
    ask << busName;
    send(ask, [pids, then = std::move(then), otherwise](const QDBusMessage& reply) {
        const QVariantList answer = reply.arguments();
        const auto owner = static_cast<int32_t>(answer.value(0).toUInt());
        if (std::find(pids.begin(), pids.end(), owner) != pids.end())
            then();
        else
            otherwise();
    }, otherwise);
}

}  // namespace

std::string busNameOf(const std::string& desktopId)
{
    std::string name = desktopId.ends_with(".desktop") ? desktopId.substr(0, desktopId.size() - 8) : desktopId;
    // Two or more dot-separated elements of [A-Za-z0-9_-], none empty or
    // starting with a digit, 255 characters at most.
    bool elementStart = true;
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
    return elements >= 2 && !elementStart && name.size() <= 255 ? name : std::string();
}

void quitThroughBus(const std::string& desktopId, const std::vector<int32_t>& pids, std::function<void()> otherwise)
{
    const QString name = QString::fromStdString(busNameOf(desktopId));
    if (name.isEmpty()) {
        otherwise();
        return;
    }
    whenOwnedByOneOf(name, pids, [name, otherwise] {
        QDBusMessage quit = QDBusMessage::createMethodCall(name, objectPathOf(name), QStringLiteral("org.gtk.Actions"),
                                                           QStringLiteral("Activate"));
        quit << QStringLiteral("quit") << QVariantList() << QVariantMap();
        send(quit, [](const QDBusMessage&) {}, otherwise);
    }, otherwise);
}

void activateThroughBus(const std::string& desktopId, const std::vector<int32_t>& pids)
{
    const QString name = QString::fromStdString(busNameOf(desktopId));
    if (name.isEmpty())
        return;
    whenOwnedByOneOf(name, pids, [name] {
        QDBusMessage activate = QDBusMessage::createMethodCall(
            name, objectPathOf(name), QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        activate << QVariantMap();
        send(activate, [](const QDBusMessage&) {}, [] {});
    }, [] {});
}
