// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Byte counts as the interface shows them: GB = 2^30 and MB = 2^20 bytes, the
// figure written as `locale` writes numbers ("2.5 GB", "2,5 GB").
QString formatBytes(qint64 bytes, const QLocale& locale = QLocale());

// Exposes formatBytes to QML as Format.formatBytes(bytes).
class Format : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // QML numbers are doubles; they are truncated to whole bytes first.
    Q_INVOKABLE QString formatBytes(double bytes) const;
};
