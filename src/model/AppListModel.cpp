// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AppListModel.h"

#include <algorithm>

namespace {

// Mirrors the source's applications into rows_ and tells views about each difference. Both source
// signals and both setters end in sync(), which matches old and new rows by the pair compared here
// and wraps each structural change in its begin and end calls. The lookups only read rows_, so a
// row number holds only until the next sync().
bool sameApplication(const AppEntry& a, const AppEntry& b)
{
    return a.id == b.id && a.entry == b.entry;
}

}  // namespace

AppListModel::AppListModel(QObject* parent) : QAbstractListModel(parent) {}

void AppListModel::setSource(AppModel* source)
{
    if (source == source_)
        return;
    // Without this the former source would go on triggering sync().
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &AppModel::appsChanged, this, &AppListModel::sync);
        connect(source_, &AppModel::appHistoryChanged, this, &AppListModel::sync);  // growth marks
    }
    emit sourceChanged();
    sync();
}

void AppListModel::setLimit(int limit)
{
    if (limit == limit_)
        return;
    limit_ = limit;
    emit limitChanged();
    sync();
}

int AppListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant AppListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppEntry& row = rows_[index.row()];
    switch (role) {
    case UsageRole: return QVariant::fromValue(row);
    case AppIdRole: return row.id;
    case EntryRole: return row.entry;
    case Qt::DisplayRole:
    case NameRole: return row.name;
    case IconRole: return row.icon;
    case BytesRole: return row.bytes;
    case ProcessCountRole: return row.processCount;
    case IsSelfRole: return row.isSelf;
    case GrowingRole: return row.growing;
    case GrowthBytesRole: return row.growthBytes;
    case GrowthSecondsRole: return row.growthSeconds;
    default: return {};
    }
}

QHash<int, QByteArray> AppListModel::roleNames() const
{
    return {
        {UsageRole, "usage"},
        {AppIdRole, "appId"},
        {EntryRole, "entry"},
        {NameRole, "name"},
        {IconRole, "icon"},
        {BytesRole, "bytes"},
        {ProcessCountRole, "processCount"},
        {IsSelfRole, "isSelf"},
        {GrowingRole, "growing"},
        {GrowthBytesRole, "growthBytes"},
        {GrowthSecondsRole, "growthSeconds"},
    };
}

int AppListModel::rowOf(int appId) const
{
    // Matches on the id alone, unlike sync(), and returns the first hit.
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == appId)
            return int(i);
    }
    return -1;
}

void AppListModel::sync()
{
    QList<AppEntry> wanted = source_ ? source_->apps() : QList<AppEntry>();
    // A limit of 0 leaves no rows; a negative one skips the cut.
    if (limit_ >= 0 && wanted.size() > limit_)
        wanted.resize(limit_);
    const int before = int(rows_.size());

    // A row whose application went leaves from where it is, before anything
    // moves, so a view hands what it held (the keyboard focus) to its neighbour.
    for (qsizetype j = rows_.size() - 1; j >= 0; --j) {
        // Going from the end, a removal shifts only rows already checked.
        const auto kept = [&](const AppEntry& entry) { return sameApplication(rows_[j], entry); };
        if (std::ranges::none_of(wanted, kept)) {
            beginRemoveRows({}, int(j), int(j));
            rows_.removeAt(j);
            endRemoveRows();
        }
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        // Rows before i already match wanted, so the search starts at i. With rows A B C and
        // wanted C A D, B has left above; C then moves from 1 to 0, A stays at 1 and D is inserted
        // at 2.
        qsizetype j = i;
        while (j < rows_.size() && !sameApplication(rows_[j], wanted[i]))
            ++j;
        if (j == rows_.size()) {
            beginInsertRows({}, int(i), int(i));
            rows_.insert(i, wanted[i]);
            endInsertRows();
            continue;
        }
        if (j != i) {
            // j is always greater than i here, so the row moves up and i serves unchanged as the
            // destination for both calls.
            beginMoveRows({}, int(j), int(j), {}, int(i));
            rows_.move(j, i);
            endMoveRows();
        }
        // The key matches but other fields may not; comparing them all spares views a signal for
        // an unchanged row.
        if (rows_[i] != wanted[i]) {
            rows_[i] = wanted[i];
            emit dataChanged(index(int(i)), index(int(i)));
        }
    }
    // Rows can be left over when several share one key: with rows A A and wanted A, both pass the
    // removal above and the second is cut here.
    if (rows_.size() > wanted.size()) {
        beginRemoveRows({}, int(wanted.size()), int(rows_.size()) - 1);
        rows_.resize(wanted.size());
        endRemoveRows();
    }
    // Compares sizes across the whole pass, so one application replacing another emits nothing.
    if (int(rows_.size()) != before)
        emit countChanged();
}
