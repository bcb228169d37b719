#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/MemorySnapshot.h"

// The colour of each memory health level. The views read them through Palette,
// the tray icon paints with them.
QColor healthColor(MemorySnapshot::Health health);

class HealthColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor good READ good CONSTANT)
    Q_PROPERTY(QColor tight READ tight CONSTANT)
    Q_PROPERTY(QColor critical READ critical CONSTANT)
public:
    using QObject::QObject;
    static QColor good() { return healthColor(MemorySnapshot::Health::good); }
    static QColor tight() { return healthColor(MemorySnapshot::Health::tight); }
    static QColor critical() { return healthColor(MemorySnapshot::Health::critical); }
};
