// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/Digits.h"

#include <QFontMetricsF>

#include <algorithm>

// Measures each digit on its own and keeps the largest advance, since digits in a proportional
// font may differ in width.
qreal widestDigitAdvance(const QFont& font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return widest;
}
