// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An item with a context menu that assistive technology can open: while
// `hasMenu` holds, its accessible object offers the "ShowMenu" action beside its
// other actions, and performing it emits menuRequested(), as the Menu key does.
class ContextMenuOwner : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasMenu MEMBER hasMenu_ NOTIFY hasMenuChanged)

public:
    explicit ContextMenuOwner(QQuickItem* parent = nullptr);

    bool hasMenu() const { return hasMenu_; }

signals:
    void hasMenuChanged();
    void menuRequested();

private:
    bool hasMenu_ = false;
};
