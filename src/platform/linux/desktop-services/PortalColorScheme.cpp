// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// How long the start waits for the answer: enough for a running portal, short enough
// not to hold up a start where something on the bus hangs. A portal that D-Bus starts
// on demand at login can take longer; its answer is then taken when it comes.
constexpr int kReadTimeoutMs = 1000;

class PortalColorScheme final : public ColorSchemeSource {
    Q_OBJECT
public:
    PortalColorScheme() : bus_(QDBusConnection::sessionBus())
    {
        if (!bus_.isConnected())
            return;
        bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QDBusMessage)));
        // Read, not the newer ReadOne, which portals before 1.17 lack; its answer wraps
        // the value in one more variant, which colorSchemeFromPortal() unwraps.
        QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
        read << kNamespace << kKey;
        const QDBusMessage reply = bus_.call(read, QDBus::Block, kReadTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            scheme_ = colorSchemeFromPortal(reply.arguments().constFirst());
        else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            readLate(read);
    }

    ColorScheme scheme() const override { return scheme_; }

private slots:
    // Takes the whole message: Qt 6.4's connect() refuses a slot typed
    // (QString, QString, QDBusVariant) here, and this way an argument of another type
    // than the portal's documented (s, s, v) is simply ignored.
    void onSettingChanged(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (args.size() != 3 || args[0].toString() != kNamespace || args[1].toString() != kKey)
            return;
        changeSeen_ = true;
        setScheme(colorSchemeFromPortal(args[2]));
    }

private:
    void readLate(const QDBusMessage& read)
    {
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
            const QDBusMessage reply = finished->reply();
            finished->deleteLater();
            // A change announced meanwhile is newer than this answer.
            if (!changeSeen_ && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                setScheme(colorSchemeFromPortal(reply.arguments().constFirst()));
        });
    }

    void setScheme(ColorScheme scheme)
    {
        if (scheme == scheme_)
            return;
        scheme_ = scheme;
        emit schemeChanged();
    }

    QDBusConnection bus_;
    ColorScheme scheme_ = ColorScheme::NoPreference;
    bool changeSeen_ = false;
};

} // namespace

std::unique_ptr<ColorSchemeSource> desktopColorScheme()
{
    return std::make_unique<PortalColorScheme>();
}

ColorScheme colorSchemeFromPortal(const QVariant& value)
{
    QVariant inner = value;
    // A well-behaved portal wraps once or twice; a few more layers cost nothing.
    for (int depth = 0; depth < 8 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        inner = qvariant_cast<QDBusVariant>(inner).variant();
    switch (inner.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        break;
    default:
        return ColorScheme::NoPreference;
    }
    switch (inner.toLongLong()) {
    case 1:
        return ColorScheme::Dark;
    case 2:
        return ColorScheme::Light;
    default:
        return ColorScheme::NoPreference;
    }
}

#include "PortalColorScheme.moc"
