/*
 * Gives each health level a fixed colour; good breaks out of the switch to the final return.
 */
#include "ui/shared/HealthColors.h"

QColor healthColor(MemorySnapshot::Health health)
{
    switch (health) {
    case MemorySnapshot::Health::tight: return QColor::fromRgbF(0.98f, 0.66f, 0.16f);
    case MemorySnapshot::Health::critical: return QColor::fromRgbF(0.96f, 0.30f, 0.32f);
    case MemorySnapshot::Health::good: break;
    }
    return QColor::fromRgbF(0.18f, 0.78f, 0.52f);
}
