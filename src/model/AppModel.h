#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include "probes/MemorySnapshot.h"

class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap snap READ snapValue NOTIFY snapChanged)
public:
    explicit AppModel(QObject* parent = nullptr);
    QVariantMap snapValue() const;

signals:
    void snapChanged();

private:
    void onTick();
    MemorySnapshot snap_;
    QTimer timer_;
};
