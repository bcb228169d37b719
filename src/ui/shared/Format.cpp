#include "ui/shared/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// printf's "%.Nf" rounding, but always with a '.' whatever the process locale.
QString fixed(double value, int decimals, const char* unit)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::fixed, decimals).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (text == QLatin1String("-0"))   // a tiny negative amount is shown as nothing, not "-0"
        text = QStringLiteral("0");
    return text + QLatin1Char(' ') + QLatin1String(unit);
}
} // namespace

QString formatBytes(qint64 bytes)
{
    const double gib = static_cast<double>(bytes) / 1073741824.0;
    if (gib >= 1) {
        if (gib >= 10 || gib == std::round(gib))
            return fixed(gib, 0, "GB");
        return fixed(gib, 1, "GB");
    }
    return fixed(static_cast<double>(bytes) / 1048576.0, 0, "MB");
}

QString Format::formatBytes(double bytes) const
{
    if (!std::isfinite(bytes))
        return ::formatBytes(0);
    constexpr double limit = 9.2e18; // inside qint64's range
    return ::formatBytes(static_cast<qint64>(std::clamp(bytes, -limit, limit)));
}
