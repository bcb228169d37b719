// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StoredJson.h"

#include <QJsonDocument>

// Checks the size, then parses, then checks for an object; every failure gives the same nullopt,
// and a blob of exactly maxBytes is still parsed.
std::optional<QJsonObject> storedJsonObject(QByteArrayView blob, qsizetype maxBytes)
{
    if (blob.size() > maxBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(blob.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}
