// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

// Installs Lumora's catalogues on `app` for `locale`'s languages: the English one,
// which holds only plural forms, then the best match among the others, which is
// asked first. Texts a catalogue lacks stay in English.
void installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());
