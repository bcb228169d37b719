#pragma once

#include <QByteArray>
#include <QMap>
#include <QVariant>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

// The user's persistent key-value store: an INI file, by default
// $XDG_CONFIG_HOME/Lumora/Lumora.conf. Values are byte blobs and switches.
class SettingsStore {
public:
    // Far above what Lumora writes (two lists of at most a few hundred KiB).
    static constexpr qint64 kFileLimit = 4 << 20;

    // An empty name means the user's default file. A file over kFileLimit is
    // not Lumora's writing: it is renamed to "<name>.too-large-<UTC time>",
    // never deleted, and the store starts empty. A symbolic link keeps pointing
    // where it did; the file it leads to is the one set aside.
    explicit SettingsStore(const QString& iniFile = {});

    // Nothing when the key is missing or holds something other than bytes.
    std::optional<QByteArray> blob(const QString& key) const;
    // Replaces the key's blob and writes the whole store at once: every key as
    // it was read or last set, so a file deleted since the last save comes back
    // whole. The file is replaced atomically (through a symbolic link, its
    // target), so a failed write leaves the previous contents in place.
    void setBlob(const QString& key, const QByteArray& bytes);

    // Replaces the key's blob in memory only: the next write takes it along.
    void stageBlob(const QString& key, const QByteArray& bytes) { state_.insert(key, bytes); }
    // Copies the key's blob, one that cannot be read, to "<file>.<key>-unreadable-<UTC time>"
    // beside the store. False when it could not be written; the key keeps its blob either way.
    bool setAsideBlob(const QString& key) const;

    // A switch of the user's; nothing when the key is missing or holds no boolean.
    std::optional<bool> flag(const QString& key) const;
    // Stored like a blob: the whole store is written at once.
    void setFlag(const QString& key, bool on);

    // Where the store lives.
    QString fileName() const { return settings_->fileName(); }

private:
    void writeAll();

    std::unique_ptr<QSettings> settings_;
    QMap<QString, QVariant> state_;  // every key, as read or last set
};
