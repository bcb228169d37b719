// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemeSwitch.h"

#include <QGuiApplication>

#include "app/SchemePalette.h"

namespace {
void use(ColorScheme scheme)
{
    QGuiApplication::setPalette(QPalette());
    QGuiApplication::setPalette(schemePalette(scheme, QGuiApplication::palette()));
}
} // namespace

// Each test starts from the theme's own palette again.
SchemeSwitch::~SchemeSwitch()
{
    QGuiApplication::setPalette(QPalette());
}

void SchemeSwitch::useLight()
{
    use(ColorScheme::Light);
}

void SchemeSwitch::useDark()
{
    use(ColorScheme::Dark);
}
