// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "model/AppEntry.h"
#include "model/AppModel.h"

// The application list as rows a view can keep: one row per application,
// keyed by its owner process and desktop entry, in the model's order (heaviest
// first), the first `limit` of them. Each refresh moves, inserts and removes
// rows as little as it must and changes the data of the rows that stay, so a
// delegate keeps its state (hover, focus, an open detail) while its
// application stays listed.
class AppListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppModel* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)  // negative: all of them
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        UsageRole = Qt::UserRole + 1,  // the whole appEntry
        AppIdRole,
        EntryRole,
        NameRole,
        IconRole,
        BytesRole,
        ProcessCountRole,
        IsSelfRole,
        GrowingRole,
        GrowthBytesRole,
        GrowthSecondsRole,
    };
    Q_ENUM(Role)

    explicit AppListModel(QObject* parent = nullptr);

    AppModel* source() const { return source_; }
    void setSource(AppModel* source);
    int limit() const { return limit_; }
    void setLimit(int limit);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the application with this owner id; -1 when it is not shown.
    Q_INVOKABLE int rowOf(int appId) const;

signals:
    void sourceChanged();
    void limitChanged();
    void countChanged();

private:
    void sync();

    QPointer<AppModel> source_;
    int limit_ = -1;
    QList<AppEntry> rows_;
};
