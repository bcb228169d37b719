// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Turns the whole application light or dark, as a live switch of the desktop's
// colour scheme does, with Lumora's own palettes.
class SchemeSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    ~SchemeSwitch() override;
    Q_INVOKABLE void useLight();
    Q_INVOKABLE void useDark();
};
