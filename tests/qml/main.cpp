// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "app/Translations.h"

// Statically linked plugins need these references to be registered.
Q_IMPORT_QML_PLUGIN(Lumora_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_TrayPanelPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    // The views in English, as their texts are checked, whatever the machine's language.
    void applicationAvailable()
    {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QLocale::setDefault(english);
        installTranslations(*QCoreApplication::instance(), english);
    }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(lumora, Setup)

#include "main.moc"
