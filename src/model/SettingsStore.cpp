// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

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

// Held by every save of the file, read, merge and write, beside the file. Not
// QSettings' own "<file>.lock", which QSettings takes inside it while it writes.
QString mergeLockName(const QString& file)
{
    return QFileInfo(file).absoluteFilePath() + QStringLiteral(".merge-lock");
}

// Renames what is at the path out of the way unless it is a regular file of a
// size Lumora writes, before anything opens it: QSettings would wait in the
// open of a FIFO for a writer that never comes. Looking costs a stat, which
// never waits; the rename is the system's, which never copies.
void setAsideIfNotOurs(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return;
    const bool regular = info.isFile();
    if (regular && info.size() <= SettingsStore::kFileLimit)
        return;
    // What a link leads to is set aside only when it is a plain file: a link to
    // anything else (/dev/null, another program's FIFO) is itself set aside,
    // and what it leads to is left as it is.
    const QString target = !regular && info.isSymLink() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QString stamp = utcStamp();
    const QString aside = target + (regular ? QStringLiteral(".too-large-") : QStringLiteral(".not-a-file-")) + stamp;
    if (std::rename(QFile::encodeName(target).constData(), QFile::encodeName(aside).constData()) != 0)
        qCDebug(lcStore) << "could not set" << target << "aside";
}

// The locks beside the file: ours, and the one QSettings takes while it writes.
// QLockFile reads a lock it cannot take to see whether it is stale, and that
// read of anything but a plain file (a FIFO) would never return: such a thing
// is set aside as the file would be.
void setAsideLocksIfNotOurs(const QString& file)
{
    setAsideIfNotOurs(mergeLockName(file));
    setAsideIfNotOurs(QFileInfo(file).absoluteFilePath() + QStringLiteral(".lock"));
}

// QSettings saves through QSaveFile, which writes the new file under the name
// "<name>.XXXXXX" (six random letters) beside the file it replaces and then
// renames it over that one: a kill between the two leaves it behind. Called with
// the merge lock held; QSettings' own lock is taken too, so no Lumora, this
// version or an earlier one, is between the two steps now.
void removeStaleSaveFiles(const QString& file)
{
    QLockFile writing(QFileInfo(file).absoluteFilePath() + QStringLiteral(".lock"));
    if (!writing.tryLock(SettingsStore::kLockWaitMs))
        return;
    const QFileInfo given(file);
    const QFileInfo written(given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    const QRegularExpression saveFile(
        QStringLiteral("^%1\\.[A-Za-z]{6}$").arg(QRegularExpression::escape(written.fileName())));
    QDir folder = written.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (saveFile.match(name).hasMatch() && folder.remove(name))
            qCDebug(lcStore) << "removed" << folder.filePath(name) << "left by an interrupted save";
    }
}

}  // namespace

SettingsStore::SettingsStore(const QString& iniFile) : file_(iniFile.isEmpty() ? defaultFile() : iniFile)
{
    // Without a folder there is no lock, and nothing to clean.
    setAsideLocksIfNotOurs(file_);
    QLockFile lock(mergeLockName(file_));
    const bool locked = lock.tryLock(kLockWaitMs);
    setAsideIfNotOurs(file_);
    if (locked)
        removeStaleSaveFiles(file_);
    // On Linux the native format is this INI format, in a file named .conf.
    settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    for (const QString& key : settings_->allKeys())
        state_.insert(key, settings_->value(key));
}

void SettingsStore::setMerge(const QString& key, Merge merge)
{
    merges_.insert(key, std::move(merge));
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
    writeAll(key);
}

bool SettingsStore::setAsideBlob(const QString& key) const
{
    const QVariant value = state_.value(key);
    if (!value.isValid())
        return false;
    const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
        : value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")).toUtf8()
                                                   : value.toString().toUtf8();
    QSaveFile file(QFileInfo(settings_->fileName()).absoluteFilePath() + QLatin1Char('.') + key
                   + QStringLiteral("-unreadable-") + utcStamp());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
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
    writeAll(key);
}

void SettingsStore::writeAll(const QString& changedKey)
{
    // The lock lives in the folder; QSettings would make the folder anyway.
    if (!QDir().mkpath(QFileInfo(file_).absolutePath())) {
        qCDebug(lcStore) << "could not make the folder of" << file_;
        return;
    }
    setAsideLocksIfNotOurs(file_);
    QLockFile lock(mergeLockName(file_));
    if (!lock.tryLock(kLockWaitMs)) {
        qCDebug(lcStore) << "not saved: another save of" << file_ << "holds" << lock.fileName();
        return;
    }
    setAsideIfNotOurs(file_);
    mergeFile(changedKey);
    settings_->clear();
    for (auto it = state_.cbegin(); it != state_.cend(); ++it)
        settings_->setValue(it.key(), it.value());
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        qCDebug(lcStore) << "could not write" << settings_->fileName() << "status" << settings_->status();
    else
        written_ = state_;
}

void SettingsStore::mergeFile(const QString& changedKey)
{
    // Nothing of ours is pending, so this only reads the file again if it
    // changed since our last read or write.
    settings_->sync();
    for (const QString& key : settings_->allKeys()) {
        const QVariant stored = settings_->value(key);
        const auto mine = state_.find(key);
        const auto merge = merges_.constFind(key);
        if (mine == state_.end())
            state_.insert(key, stored);
        else if (merge != merges_.cend() && mine->typeId() == QMetaType::QByteArray) {
            // A file still holding what we wrote has nothing to add to ours,
            // which may have been staged since; one holding something other
            // than bytes holds no records to merge, and ours replace it.
            if (stored.typeId() == QMetaType::QByteArray && stored != written_.value(key))
                *mine = (*merge)(mine->toByteArray(), stored.toByteArray());
        } else if (key != changedKey)
            *mine = stored;
    }
}
