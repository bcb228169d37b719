#include "model/SettingsStore.h"

#include "model/Logging.h"

namespace {

std::unique_ptr<QSettings> openSettings(const QString& iniFile)
{
    // The native format on Linux is an INI file named .conf (IniFormat would name it .ini).
    if (iniFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Lumora"), QStringLiteral("Lumora"));
    return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

}  // namespace

SettingsStore::SettingsStore(const QString& iniFile) : settings_(openSettings(iniFile)) {}

std::optional<QByteArray> SettingsStore::blob(const QString& key) const
{
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void SettingsStore::setBlob(const QString& key, const QByteArray& bytes)
{
    settings_->setValue(key, bytes);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        qCDebug(lcStore) << "could not write" << settings_->fileName() << "status" << settings_->status();
}

std::optional<bool> SettingsStore::flag(const QString& key) const
{
    // The INI file keeps a boolean as the text "true" or "false".
    const QString text = settings_->value(key).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void SettingsStore::setFlag(const QString& key, bool on)
{
    settings_->setValue(key, on);
    settings_->sync();
}
