// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RuntimeDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A directory only this user can enter; a symlink or someone else's directory
// at that path is refused rather than trusted.
bool isPrivateDir(const QByteArray& path)
{
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    return (st.st_mode & 077) == 0 || chmod(path.constData(), 0700) == 0;
}

QByteArray makeRuntimeDir()
{
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());
    const QByteArray uid = QByteArray::number(getuid());
    const QByteArray stable = tmp + "/runtime-" + uid;
    mkdir(stable.constData(), 0700);
    if (isPrivateDir(stable))
        return stable;
    // The usual name is taken by something we cannot trust: use a fresh one.
    QByteArray fresh = tmp + "/runtime-" + uid + "-XXXXXX";
    return mkdtemp(fresh.data()) ? fresh : QByteArray();
}

} // namespace

QString ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QByteArray dir = makeRuntimeDir();
    if (!dir.isEmpty())
        qputenv("XDG_RUNTIME_DIR", dir);
    return QFile::decodeName(dir);
}
