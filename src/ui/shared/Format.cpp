// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/Format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// printf's "%.Nf" rounding in the locale's digits and decimal mark, with no group
// separators ("1024 MB", not "1,024 MB").
QString fixed(double value, int decimals, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    if (std::abs(value) * std::pow(10.0, decimals) <= 0.5)   // a tiny negative amount is nothing, not "-0"
        value = 0;
    return plain.toString(value, 'f', decimals);
}
} // namespace

QString formatBytes(qint64 bytes, const QLocale& locale)
{
    const double gib = static_cast<double>(bytes) / 1073741824.0;
    if (gib >= 1) {
        const int decimals = gib >= 10 || gib == std::round(gib) ? 0 : 1;
        //: An amount of memory in gigabytes (2^30 bytes), e.g. "2.5 GB"
        return QCoreApplication::translate("Format", "%1 GB").arg(fixed(gib, decimals, locale));
    }
    //: An amount of memory in megabytes (2^20 bytes), e.g. "512 MB"
    return QCoreApplication::translate("Format", "%1 MB").arg(fixed(static_cast<double>(bytes) / 1048576.0, 0, locale));
}

QString Format::formatBytes(double bytes) const
{
    if (!std::isfinite(bytes))
        return ::formatBytes(0);
    constexpr double limit = 9.2e18; // inside qint64's range
    return ::formatBytes(static_cast<qint64>(std::clamp(bytes, -limit, limit)));
}
