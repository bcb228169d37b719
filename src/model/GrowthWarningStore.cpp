// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GrowthWarningStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "model/Logging.h"
#include "model/StoredJson.h"

namespace {

const QString kKey = QString::fromLatin1(GrowthWarningStore::kStoreKey);

// The returned rule owns the clock function and calls it at each merge, not when the rule is made.
SettingsStore::Merge mergeRule(std::function<double()> now)
{
    return [now = std::move(now)](const QByteArray& mine, const QByteArray& stored) {
        if (mine == stored)
            return mine;
        const auto theirs = GrowthWarningStore::decode(stored);
        // The stored side is checked first, so when neither blob decodes, mine is the one kept.
        if (!theirs)
            return mine;
        const auto ours = GrowthWarningStore::decode(mine);
        if (!ours)
            return stored;
        // Read once, so both records are judged against the same moment.
        const double time = now();
        GrowthWarning merged;
        merged.merge(*ours, time);
        merged.merge(*theirs, time);
        return GrowthWarningStore::encode(merged.warned());
    };
}

}  // namespace

GrowthWarningStore::GrowthWarningStore(SettingsStore& store, std::function<double()> now) : store_(store)
{
    store_.setMerge(kKey, mergeRule(std::move(now)));
    // A missing key is not an unreadable one: nothing needs setting aside, and saving_ stays true.
    if (!store_.contains(kKey))
        return;
    const auto blob = store_.blob(kKey);
    if (blob && decode(*blob))
        return;
    // When the copy fails, saving_ turns false and save() writes nothing for the life of this
    // object; otherwise the first save would replace the only copy of the unreadable value.
    saving_ = store_.setAsideBlob(kKey);
    qCDebug(lcStore) << "stored" << kKey << "unreadable: starting without it,"
                     << (saving_ ? "set aside" : "leaving it stored");
}

GrowthWarning::Warned GrowthWarningStore::stored() const
{
    const auto blob = store_.blob(kKey);
    return blob ? decode(*blob).value_or(GrowthWarning::Warned{}) : GrowthWarning::Warned{};
}

void GrowthWarningStore::save(const GrowthWarning::Warned& warned)
{
    if (saving_)
        store_.setBlob(kKey, encode(warned));
}

QByteArray GrowthWarningStore::encode(const GrowthWarning::Warned& warned)
{
    QJsonObject object;
    for (const auto& [entry, time] : warned) {
        const QByteArray id = QByteArray::fromStdString(entry);
        // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so a damaged id comes back
        // different: the single byte FF would return as the three bytes EF BF BD and name another
        // application.
        if (QString::fromUtf8(id).toUtf8() == id)
            object.insert(QString::fromUtf8(id), time);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<GrowthWarning::Warned> GrowthWarningStore::decode(QByteArrayView blob)
{
    const std::optional<QJsonObject> document = storedJsonObject(blob, kMaxBlobBytes);
    if (!document)
        return std::nullopt;
    const QJsonObject& object = *document;
    GrowthWarning::Warned warned;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One bad member refuses the whole object: {"a":1,"b":"x"} yields nothing, not just the
        // record of a. The constructor then treats the stored value as unreadable.
        if (it.key().isEmpty() || !it.value().isDouble())
            return std::nullopt;
        warned.emplace(it.key().toStdString(), it.value().toDouble());
    }
    return warned;
}
