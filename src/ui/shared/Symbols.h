// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// System symbol names used across the interface, drawn as ligatures of the
// Material Icons font. The ligature of a name; empty for an unknown one.
QString symbolLigature(const QString& name);
// The family of the loaded Material Icons font; empty when it is not installed.
QString symbolFontFamily();

// The same for QML: Symbols.ligature(name) and Symbols.family.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    using QObject::QObject;
    static QString family() { return symbolFontFamily(); }
    Q_INVOKABLE QString ligature(const QString& name) const { return symbolLigature(name); }
};
