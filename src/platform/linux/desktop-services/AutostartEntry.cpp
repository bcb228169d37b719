// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

#include <utility>

#include "platform/linux/desktop-entries/KeyFile.h"
#include "platform/linux/files/RegularFile.h"

namespace {

// Far above any desktop entry; a bigger file is not one.
constexpr size_t kEntryLimit = 1 << 20;

}  // namespace

AutostartEntry::AutostartEntry(QString path, QByteArray text) : path_(std::move(path)), text_(std::move(text)) {}

QString AutostartEntry::userPath(const QString& appId)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/")
        + appId + QStringLiteral(".desktop");
}

bool AutostartEntry::isEnabled() const
{
    // Read on the GUI thread, as the menu opens: an open that could wait (a FIFO
    // at the path) would freeze it, so only a regular file is read.
    std::string text;
    if (!readRegularFile(QFile::encodeName(path_).toStdString(), text, kEntryLimit))
        return false;
    bool hidden = false;
    bool gnomeDisabled = false;
    forEachKey(text, "Desktop Entry",
               [&](std::string_view key, std::string_view value) {
                   if (key == "Hidden")
                       hidden = value == "true";
                   else if (key == "X-GNOME-Autostart-enabled")
                       gnomeDisabled = value == "false";
               });
    return !hidden && !gnomeDisabled;
}

bool AutostartEntry::setEnabled(bool enabled)
{
    if (!enabled)
        return !QFileInfo::exists(path_) || QFile::remove(path_);
    if (!QDir().mkpath(QFileInfo(path_).path()))
        return false;
    QSaveFile file(path_);
    return file.open(QIODevice::WriteOnly) && file.write(text_) == text_.size() && file.commit();
}

QString execQuoted(const QString& program)
{
    // Inside double quotes, '"', '`', '$' and '\' take a backslash; then the value as a
    // whole is a desktop-entry string, whose own escaping doubles every backslash.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString quoted = program;
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const bool needsQuotes = std::any_of(program.begin(), program.end(), [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes)
        return quoted;
    QString inner;
    for (const QChar c : std::as_const(quoted)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            inner += QLatin1Char('\\');
        inner += c;
    }
    inner.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    inner.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    inner.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
