// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

#include "core/GrowthWarning.h"
#include "model/SettingsStore.h"

// When the growth warning last named each application, kept in the user's
// store so that a restart within six hours (a new login, a crash, an update)
// does not warn about the same application again. Stored as one compact JSON
// object, desktop-entry id to the warning's time on the model's clock:
//   {"org.gnome.Maps.desktop":757382400.5}
// Two Lumoras on one home share it: a save keeps, for each application, the
// later of the two times, and only the warnings that still hold one back.
class GrowthWarningStore {
public:
    // The store's key for the blob.
    static constexpr char kStoreKey[] = "growthWarnings";
    // Far above GrowthWarning::kMaxRecords ids of the longest recorded length:
    // anything bigger is not ours and is refused before it is parsed.
    static constexpr qsizetype kMaxBlobBytes = 256 << 10;

    // Gives the key its merge rule. A stored value that cannot be read counts
    // as no record; it is copied aside beside the store, and if it cannot be,
    // it stays stored, unchanged, while this store lives.
    GrowthWarningStore(SettingsStore& store, std::function<double()> now);

    // What the store holds now, with what other Lumoras on this home saved as
    // of its latest save of any key; empty when it holds nothing readable.
    GrowthWarning::Warned stored() const;
    // Saves the record, merged with the file's.
    void save(const GrowthWarning::Warned& warned);

    // An id that is not UTF-8 is left out: it would not read back the same.
    static QByteArray encode(const GrowthWarning::Warned& warned);
    // Nothing when the blob is too big, not a JSON object, or holds an empty
    // id or a value that is not a number.
    static std::optional<GrowthWarning::Warned> decode(QByteArrayView blob);

private:
    SettingsStore& store_;
    bool saving_ = true;  // false while an unreadable value could not be set aside
};
