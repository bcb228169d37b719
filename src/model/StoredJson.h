// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <optional>

// A stored blob read as one JSON object. Nothing when it is larger than
// maxBytes (refused before it is parsed), not JSON, or not an object.
std::optional<QJsonObject> storedJsonObject(QByteArrayView blob, qsizetype maxBytes);
