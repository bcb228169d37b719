// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the two stored histories over and over, as Lumora does after a minute
// sample and after a clean-up, into the user's store under $XDG_CONFIG_HOME,
// alternating between two versions of each list (StoreKillLists.h). Writes one
// byte to stdout after each completed pair of saves. Runs until killed.
#include <unistd.h>

#include <QCoreApplication>
#include <QString>

#include "support/StoreKillLists.h"
#include "model/HistoryCodec.h"
#include "model/SettingsStore.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SettingsStore store;
    for (int round = 0;; ++round) {
        store.setBlob(QStringLiteral("minutes"), *HistoryCodec::encode(storeKillMinutes(round % 2)));
        store.setBlob(QStringLiteral("cleanups"), *HistoryCodec::encode(storeKillCleanups(round % 2)));
        const char saved = 's';
        if (::write(STDOUT_FILENO, &saved, 1) != 1)
            return 1;
    }
}
