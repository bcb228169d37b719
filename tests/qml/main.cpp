#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Lumora_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_TrayPanelPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(lumora, Setup)

#include "main.moc"
