#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "model/AppModel.h"

Q_IMPORT_QML_PLUGIN(Lumora_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_MenuBarPlugin)

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppModel model;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("appModel"), QVariant::fromValue(&model)}});
    engine.load(QUrl(QStringLiteral("qrc:/Lumora/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
