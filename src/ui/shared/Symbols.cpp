// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/Symbols.h"

#include <QFontDatabase>
#include <QHash>

namespace {
// Turns the interface's symbol names into what drawing them needs: ligature text from a fixed
// table, and the family of the font file named here. The two functions don't call each other; each
// builds its result on the first call and keeps it in a function static.
const char* const kFontFile = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
} // namespace

QString symbolLigature(const QString& name)
{
    static const QHash<QString, QString> ligatures{
        {QStringLiteral("memorychip"), QStringLiteral("memory")},
        {QStringLiteral("sparkles"), QStringLiteral("auto_awesome")},
        {QStringLiteral("hourglass"), QStringLiteral("hourglass_empty")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check_circle")},
        {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("error")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("warning")},
        {QStringLiteral("info.circle.fill"), QStringLiteral("info")},
        {QStringLiteral("internaldrive"), QStringLiteral("storage")},
        {QStringLiteral("arrow.down.circle.fill"), QStringLiteral("arrow_circle_down")},
        {QStringLiteral("trophy.fill"), QStringLiteral("emoji_events")},
        {QStringLiteral("app.fill"), QStringLiteral("apps")},
        {QStringLiteral("line.3.horizontal"), QStringLiteral("menu")},
    };
    // A name missing from the table gives an empty string, even one that is itself a ligature:
    // "trophy.fill" gives "emoji_events", but "menu" gives nothing.
    return ligatures.value(name);
}

QString symbolFontFamily()
{
    // Loaded once, on the GUI thread, the first time anything draws a symbol.
    static const QString family = [] {
        // A font that can't be loaded has the id -1, which has no families, so the list must be
        // checked before first(). The empty result is kept too, and later calls don't try again.
        const QStringList families = QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile)));
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}
