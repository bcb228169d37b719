// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
    Q_PROPERTY(QString entry MEMBER entry CONSTANT)  // desktop-file id: the application's line
    Q_PROPERTY(bool growing MEMBER growing CONSTANT)  // it keeps growing (AppGrowth)
    Q_PROPERTY(double growthBytes MEMBER growthBytes CONSTANT)  // by how much, while growing
    Q_PROPERTY(double growthSeconds MEMBER growthSeconds CONSTANT)  // over what time

public:
    int id = 0;
    QString name;
    QString icon;
    double bytes = 0;
    int processCount = 0;
    bool isSelf = false;
    QString entry;
    bool growing = false;
    double growthBytes = 0;
    double growthSeconds = 0;
    bool operator==(const AppEntry&) const = default;
};
