#include "model/SettingsStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "model/Logging.h"

namespace {

QString utcStamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'hhmmss"));
}

QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Lumora/Lumora.conf");
}

// Renames a store too large to be Lumora's out of the way, before anything reads it.
void setAsideIfTooLarge(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists() || info.size() <= SettingsStore::kFileLimit)
        return;
    const QString target = info.canonicalFilePath();
    QFile::rename(target, target + QStringLiteral(".too-large-") + utcStamp());
}

std::unique_ptr<QSettings> openSettings(const QString& file)
{
    setAsideIfTooLarge(file);
    // On Linux the native format is this INI format, in a file named .conf.
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace

SettingsStore::SettingsStore(const QString& iniFile)
    : settings_(openSettings(iniFile.isEmpty() ? defaultFile() : iniFile))
{
    for (const QString& key : settings_->allKeys())
        state_.insert(key, settings_->value(key));
}

std::optional<QByteArray> SettingsStore::blob(const QString& key) const
{
    const QVariant value = state_.value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void SettingsStore::setBlob(const QString& key, const QByteArray& bytes)
{
    state_.insert(key, bytes);
    writeAll();
}

bool SettingsStore::setAsideBlob(const QString& key) const
{
    const auto bytes = blob(key);
    if (!bytes)
        return false;
    QSaveFile file(QFileInfo(settings_->fileName()).absoluteFilePath() + QLatin1Char('.') + key
                   + QStringLiteral("-unreadable-") + utcStamp());
    return file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
}

std::optional<bool> SettingsStore::flag(const QString& key) const
{
    const QVariant value = state_.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The INI file keeps a boolean as the text "true" or "false".
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void SettingsStore::setFlag(const QString& key, bool on)
{
    state_.insert(key, on);
    writeAll();
}

void SettingsStore::writeAll()
{
    settings_->clear();
    for (auto it = state_.cbegin(); it != state_.cend(); ++it)
        settings_->setValue(it.key(), it.value());
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        qCDebug(lcStore) << "could not write" << settings_->fileName() << "status" << settings_->status();
}
