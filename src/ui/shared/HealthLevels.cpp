// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/HealthLevels.h"

#include <QCoreApplication>
#include <cstddef>
#include <iterator>

namespace {

struct Level {
    const char* verdict;
    const char* advice;
    const char* symbol;
    float red, green, blue;
};

// In the order of the levels. Each text keeps the translation context its
// catalogue entry has always had: the verdict its own, the advice the hero panel's,
// the one view that shows it.
constexpr Level kLevels[] = {
    {QT_TRANSLATE_NOOP("Health", "Running smoothly"),
     QT_TRANSLATE_NOOP("HeroPanel", "Your computer has plenty of room."),
     "checkmark.circle.fill", 0.18f, 0.78f, 0.52f},
    {QT_TRANSLATE_NOOP("Health", "Getting full"),
     QT_TRANSLATE_NOOP("HeroPanel", "Freeing memory or quitting an app will help."),
     "exclamationmark.circle.fill", 0.98f, 0.66f, 0.16f},
    {QT_TRANSLATE_NOOP("Health", "Almost out of memory"),
     QT_TRANSLATE_NOOP("HeroPanel", "Quit an app you're not using to speed things up."),
     "exclamationmark.triangle.fill", 0.96f, 0.30f, 0.32f},
};
static_assert(std::size(kLevels) == std::size_t(MemoryHealth::Critical) + 1);

// A value from QML may be any number: one outside the levels reads as good.
const Level& levelOf(int level)
{
    return level >= 0 && level < int(std::size(kLevels)) ? kLevels[level] : kLevels[0];
}

QColor colorOf(const Level& level)
{
    return QColor::fromRgbF(level.red, level.green, level.blue);
}

}  // namespace

QColor healthColor(MemorySnapshot::Health health)
{
    return colorOf(levelOf(MemoryHealth::of(health)));
}

QString HealthLevels::verdict(MemoryHealth::Level level) const
{
    return QCoreApplication::translate("Health", levelOf(level).verdict);
}

QString HealthLevels::advice(MemoryHealth::Level level) const
{
    return QCoreApplication::translate("HeroPanel", levelOf(level).advice);
}

QString HealthLevels::symbol(MemoryHealth::Level level) const
{
    return QString::fromLatin1(levelOf(level).symbol);
}

QColor HealthLevels::color(MemoryHealth::Level level) const
{
    return colorOf(levelOf(level));
}
