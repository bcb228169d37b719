// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemePalette.h"

namespace {

// Chooses between the theme's own palette and two built-in ones. schemePalette compares the
// desktop's preference with what isDark finds in the theme, and only on a mismatch does paletteOf
// spread one of the two colour sets over the palette roles. Nothing here keeps state, so a changed
// preference or theme needs a new call.
struct Colors {
    QColor window, windowText, base, alternateBase, button, light, mid, dark, highlight, link;
};

// Near the light and dark palettes of GNOME's and KDE's own themes.
const Colors kDark{QColor(0x24, 0x24, 0x24), QColor(0xff, 0xff, 0xff), QColor(0x1e, 0x1e, 0x1e),
                   QColor(0x2a, 0x2a, 0x2a), QColor(0x33, 0x33, 0x33), QColor(0x4a, 0x4a, 0x4a),
                   QColor(0x2e, 0x2e, 0x2e), QColor(0x12, 0x12, 0x12), QColor(0x35, 0x84, 0xe4),
                   QColor(0x78, 0xae, 0xed)};
// The values follow the order of the fields in Colors, here and in kDark; moving a field means
// moving its value in both.
const Colors kLight{QColor(0xef, 0xef, 0xef), QColor(0x00, 0x00, 0x00), QColor(0xff, 0xff, 0xff),
                    QColor(0xf7, 0xf7, 0xf7), QColor(0xef, 0xef, 0xef), QColor(0xff, 0xff, 0xff),
                    QColor(0xb8, 0xb8, 0xb8), QColor(0x9f, 0x9f, 0x9f), QColor(0x30, 0x8c, 0xc6),
                    QColor(0x00, 0x00, 0xff)};

QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QPalette paletteOf(const Colors& c)
{
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::Text, c.windowText);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.windowText);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, c.light);
    p.setColor(QPalette::Midlight, c.button.lighter(110));
    p.setColor(QPalette::Mid, c.mid);
    p.setColor(QPalette::Dark, c.dark);
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.windowText);
    p.setColor(QPalette::PlaceholderText, faded(c.windowText, 0.5));
    p.setColor(QPalette::Link, c.link);
    p.setColor(QPalette::LinkVisited, c.link.darker(120));
    // This must come last: setColor without a group sets a role for all groups, so a later call
    // for one of these roles would undo the faded disabled colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, faded(c.windowText, 0.5));
    return p;
}

} // namespace

bool isDark(const QPalette& palette)
{
    // Judged by contrast, not by a fixed threshold: white text on 0x24 grey counts as dark, and
    // equal lightness counts as light.
    return palette.color(QPalette::WindowText).lightnessF() > palette.color(QPalette::Window).lightnessF();
}

QPalette schemePalette(ColorScheme scheme, const QPalette& theme)
{
    // A theme that is already dark is kept with its own accents, and a scheme that is neither dark
    // nor light falls through to the theme.
    if (scheme == ColorScheme::Dark && !isDark(theme))
        return paletteOf(kDark);
    if (scheme == ColorScheme::Light && isDark(theme))
        return paletteOf(kLight);
    return theme;
}
