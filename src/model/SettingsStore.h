// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QVariant>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The user's persistent key-value store: an INI file, by default
// $XDG_CONFIG_HOME/Lumora/Lumora.conf. Values are byte blobs and switches.
//
// Several Lumoras may share the file (two sessions of one user on one home).
// Each save takes a lock, reads what the file holds now and writes it back with
// its own change: a key with a merge rule gets ours and the file's records
// together, any other key the file's value unless this save sets it. So no
// save undoes what another Lumora stored.
class SettingsStore {
public:
    // Far above what Lumora writes (two lists of at most a few hundred KiB).
    static constexpr qint64 kFileLimit = 4 << 20;
    // A save takes milliseconds: a lock held longer belongs to a stuck Lumora,
    // and this one saves again at its next change.
    static constexpr int kLockWaitMs = 1000;

    // What a key holds after a save, from our blob and the one in the file.
    using Merge = std::function<QByteArray(const QByteArray& mine, const QByteArray& stored)>;

    // An empty name means the user's default file. Anything at the path but a
    // regular file up to kFileLimit is not Lumora's writing (a FIFO, which would
    // block the first read, a folder, a huge file): it is renamed to
    // "<name>.too-large-<UTC time>" or "<name>.not-a-file-<UTC time>", never
    // deleted, and the store starts empty. A symbolic link to a plain file keeps
    // pointing where it did, and that file is the one set aside; a link to
    // anything else is itself set aside. Temporary files that an
    // earlier save left when it was killed are removed.
    explicit SettingsStore(const QString& iniFile = {});

    // From now on saves merge the key's blob with the file's by `merge`.
    void setMerge(const QString& key, Merge merge);

    // Nothing when the key is missing or holds something other than bytes.
    std::optional<QByteArray> blob(const QString& key) const;
    // Whether the key holds anything, bytes or not.
    bool contains(const QString& key) const { return state_.contains(key); }
    // Replaces the key's blob and writes the whole store at once, merged with the
    // file as above; afterwards blob() gives the merged value. A key missing from
    // the file is written from memory, so a file deleted since the last save comes
    // back whole. The file is replaced atomically (through a symbolic link, its
    // target), so a failed write leaves the previous contents in place.
    void setBlob(const QString& key, const QByteArray& bytes);

    // Replaces the key's blob in memory only: the next write takes it along.
    // Only a key with a merge rule keeps it through a save of another key; any
    // other takes the file's value then.
    void stageBlob(const QString& key, const QByteArray& bytes) { state_.insert(key, bytes); }
    // Copies the key's value, one that cannot be read (bytes, or text where bytes belong),
    // to "<file>.<key>-unreadable-<UTC time>" beside the store. False when it could not be
    // written; the key keeps its value either way.
    bool setAsideBlob(const QString& key) const;

    // A switch of the user's; nothing when the key is missing or holds no boolean.
    std::optional<bool> flag(const QString& key) const;
    // Stored like a blob: the whole store is written at once.
    void setFlag(const QString& key, bool on);

    // Where the store lives.
    QString fileName() const { return settings_->fileName(); }

private:
    void writeAll(const QString& changedKey);
    void mergeFile(const QString& changedKey);

    QString file_;
    std::unique_ptr<QSettings> settings_;
    QMap<QString, QVariant> state_;  // every key, as read, merged or last set
    QMap<QString, Merge> merges_;
    // What our last save wrote: a key the file still holds so has no one else's
    // records to merge in.
    QMap<QString, QVariant> written_;
};
