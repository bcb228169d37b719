#include "model/AppModel.h"

#include "probes/MemoryReader.h"

AppModel::AppModel(QObject* parent) : QObject(parent), snap_(MemoryReader::read())
{
    onTick();
    timer_.setInterval(2000);
    connect(&timer_, &QTimer::timeout, this, &AppModel::onTick);
    timer_.start();
}

QVariantMap AppModel::snapValue() const
{
    return {{"usedPct", snap_.usedPercent()}, {"health", healthName(snap_.health())}};
}

void AppModel::onTick()
{
    snap_ = MemoryReader::read();
    emit snapChanged();
}
