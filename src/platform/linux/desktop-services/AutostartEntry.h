// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The user's XDG autostart entry for Lumora: "<autostart folder>/<app id>.desktop".
// Present means Lumora starts at login, unless the entry says Hidden=true or, as
// GNOME's session and its startup-applications tool switch one off without
// deleting it, X-GNOME-Autostart-enabled=false.
class AutostartEntry {
public:
    // `text` is the whole entry to write when switched on.
    AutostartEntry(QString path, QByteArray text);

    // $XDG_CONFIG_HOME/autostart/<appId>.desktop (~/.config when unset).
    static QString userPath(const QString& appId);

    // False unless a regular file is there; the open never waits.
    bool isEnabled() const;
    // Writes or removes the entry; false when the file system refused.
    bool setEnabled(bool enabled);

    const QString& path() const { return path_; }

private:
    QString path_;
    QByteArray text_;
};

// `program` as the first word of a desktop entry's Exec value: quoted and escaped
// when it holds anything the Exec syntax reserves, with '%' doubled.
QString execQuoted(const QString& program);
