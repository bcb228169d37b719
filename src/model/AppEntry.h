#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the application list as the views read it; bytes as a QML number.
struct AppEntry {
    Q_GADGET
    QML_VALUE_TYPE(appEntry)
    Q_PROPERTY(int id MEMBER id CONSTANT)  // pid of the owner process
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)  // theme name or absolute path; empty when none
    Q_PROPERTY(double bytes MEMBER bytes CONSTANT)
    Q_PROPERTY(int processCount MEMBER processCount CONSTANT)
    Q_PROPERTY(bool isSelf MEMBER isSelf CONSTANT)  // Lumora's own row

public:
    int id = 0;
    QString name;
    QString icon;
    double bytes = 0;
    int processCount = 0;
    bool isSelf = false;
    bool operator==(const AppEntry&) const = default;
};
