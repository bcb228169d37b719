// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The advance of the widest of the digits 0 to 9 in `font`: the width of one cell
// of a figure whose digits stand in equal cells.
qreal widestDigitAdvance(const QFont& font);

// The same for QML: Digits.widestAdvance(font).
class Digits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE qreal widestAdvance(const QFont& font) const { return widestDigitAdvance(font); }
};
