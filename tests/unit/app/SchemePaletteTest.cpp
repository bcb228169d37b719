// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "app/SchemePalette.h"

namespace {

// Sets just these two roles, each for all colour groups; the other roles keep what a
// default-constructed QPalette gives them.
QPalette themed(QColor window, QColor text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

TEST(SchemePaletteTest, ThemeStaysWhereItAgreesAndIsTurnedWhereItDoesNot)
{
    const QPalette light = themed(QColor(0xfa, 0xfa, 0xfa), QColor(0x20, 0x20, 0x20));
    const QPalette dark = themed(QColor(0x30, 0x30, 0x30), QColor(0xee, 0xee, 0xee));
    // The theme is held by reference, so light and dark must outlive the table. keepsTheme expects
    // a palette equal to the one passed in, while dark is the expected isDark() of the result.
    struct Case { ColorScheme scheme; const QPalette& theme; bool keepsTheme; bool dark; };
    const Case cases[] = {
        {ColorScheme::NoPreference, light, true, false},
        {ColorScheme::NoPreference, dark, true, true},
        {ColorScheme::Dark, light, false, true},
        {ColorScheme::Dark, dark, true, true},      // a dark theme of the user's own stays
        {ColorScheme::Light, dark, false, false},
        {ColorScheme::Light, light, true, false},
    };
    for (const Case& c : cases) {
        const QPalette chosen = schemePalette(c.scheme, c.theme);
        EXPECT_EQ(chosen == c.theme, c.keepsTheme) << int(c.scheme);
        EXPECT_EQ(isDark(chosen), c.dark) << int(c.scheme);
    }
}

TEST(SchemePaletteTest, TextStaysReadableOnEveryBackground)
{
    for (const ColorScheme scheme : {ColorScheme::Dark, ColorScheme::Light}) {
        // The theme is mid grey with text on the wrong side for the scheme: black for Dark, white
        // for Light. Its lightness is about 0.5, so either text differs from it by only about 0.5,
        // and handing the theme back unchanged would miss the 0.6 limit below.
        const QPalette chosen = schemePalette(scheme, themed(QColor(0x80, 0x80, 0x80), scheme == ColorScheme::Dark ? Qt::black : Qt::white));
        // Each text role is paired with the background it is drawn on. The absolute difference
        // lets one limit serve light text on dark and dark text on light.
        for (const auto& [text, back] : {std::pair{QPalette::WindowText, QPalette::Window},
                                         std::pair{QPalette::Text, QPalette::Base},
                                         std::pair{QPalette::ButtonText, QPalette::Button}})
            EXPECT_GT(std::abs(chosen.color(text).lightnessF() - chosen.color(back).lightnessF()), 0.6)
                << int(scheme) << " " << int(text);
    }
}

} // namespace
