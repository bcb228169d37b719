#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

// The user's persistent key-value store: an INI file, by default
// $XDG_CONFIG_HOME/Lumora/Lumora.conf (organisation and application "Lumora").
// Values are byte blobs and switches.
class SettingsStore {
public:
    // An empty name means the user's default file.
    explicit SettingsStore(const QString& iniFile = {});

    // Nothing when the key is missing or holds something other than bytes.
    std::optional<QByteArray> blob(const QString& key) const;
    // Replaces the key's blob and writes the file at once. The file is replaced
    // atomically, so a failed write leaves the previous contents in place.
    void setBlob(const QString& key, const QByteArray& bytes);

    // A switch of the user's; nothing when the key is missing or holds no boolean.
    std::optional<bool> flag(const QString& key) const;
    void setFlag(const QString& key, bool on);

private:
    std::unique_ptr<QSettings> settings_;
};
