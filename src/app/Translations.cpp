// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QTranslator>

void installTranslations(QCoreApplication& app, const QLocale& locale)
{
    const QString folder = QStringLiteral(":/i18n");
    auto* english = new QTranslator(&app);
    if (english->load(QStringLiteral("lumora_en"), folder))
        app.installTranslator(english);
    auto* own = new QTranslator(&app);
    // Tries each of the locale's languages in order ("de_DE", then "de", ...).
    if (own->load(locale, QStringLiteral("lumora"), QStringLiteral("_"), folder))
        app.installTranslator(own);
    else
        delete own;
}
