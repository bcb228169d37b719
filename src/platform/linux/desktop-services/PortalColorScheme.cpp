#include "ColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// Long enough for a portal that D-Bus starts on demand, short enough not to hold up a
// start where something on the bus hangs.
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
        const ColorScheme scheme = colorSchemeFromPortal(args[2]);
        if (scheme == scheme_)
            return;
        scheme_ = scheme;
        emit schemeChanged();
    }

private:
    QDBusConnection bus_;
    ColorScheme scheme_ = ColorScheme::NoPreference;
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
