// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDBusVariant>

#include "platform/linux/desktop-services/ColorSchemeSource.h"

namespace {

// Checks how a colour scheme value received from the desktop portal becomes a ColorScheme. The
// table passes bare values, and values that wrapped has put inside one or two D-Bus variants, to
// colorSchemeFromPortal and compares the result.
QVariant wrapped(const QVariant& value, int times)
{
    QVariant out = value;
    // Wraps the previous result again on each pass: times = 2 gives a variant inside a variant.
    for (int i = 0; i < times; ++i)
        out = QVariant::fromValue(QDBusVariant(out));
    return out;
}

TEST(ColorSchemeTest, PortalValues)
{
    struct Case { QVariant value; ColorScheme scheme; };
    // Only the integers 1 and 2 pick a scheme. QVariant would convert true, 1.0 and the text "1"
    // to the number 1 as well, so the type has to be looked at before the value.
    const Case cases[] = {
        {QVariant(0u), ColorScheme::NoPreference},
        {QVariant(1u), ColorScheme::Dark},
        {QVariant(2u), ColorScheme::Light},
        {QVariant(3u), ColorScheme::NoPreference},        // a value from a later portal
        {wrapped(QVariant(1u), 1), ColorScheme::Dark},    // ReadOne, SettingChanged
        {wrapped(QVariant(2u), 2), ColorScheme::Light},   // Read
        {wrapped(QVariant(1), 1), ColorScheme::Dark},     // a signed number from a lax portal
        {QVariant(-1), ColorScheme::NoPreference},
        {QVariant(QStringLiteral("1")), ColorScheme::NoPreference},
        {QVariant(QStringLiteral("prefer-dark")), ColorScheme::NoPreference},
        {wrapped(QVariant(), 1), ColorScheme::NoPreference},
        {QVariant(), ColorScheme::NoPreference},
        {QVariant(true), ColorScheme::NoPreference},
        {QVariant(1.0), ColorScheme::NoPreference},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorSchemeFromPortal(c.value), c.scheme) << c.value.typeName() << " " << c.value.toString().toStdString();
}

} // namespace
