// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/ContextMenuOwner.h"

#include <QAccessible>
#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace {

// Qt Quick's accessible item, with the menu among its actions.
class AccessibleMenuOwner : public QAccessibleQuickItem {
public:
    explicit AccessibleMenuOwner(ContextMenuOwner* item) : QAccessibleQuickItem(item) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleQuickItem::actionNames();
        if (owner()->hasMenu())
            names.append(showMenuAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == showMenuAction()) {
            if (owner()->hasMenu())
                emit owner()->menuRequested();
            return;
        }
        QAccessibleQuickItem::doAction(name);
    }

private:
    ContextMenuOwner* owner() const { return static_cast<ContextMenuOwner*>(item()); }
};

// Consulted for every class in an object's hierarchy, the most derived first;
// answering for the object whatever the class keeps a QML type built on
// ContextMenuOwner from getting Qt Quick's plain accessible item.
QAccessibleInterface* accessibleMenuOwner(const QString&, QObject* object)
{
    if (auto* owner = qobject_cast<ContextMenuOwner*>(object))
        return new AccessibleMenuOwner(owner);
    return nullptr;
}

} // namespace

ContextMenuOwner::ContextMenuOwner(QQuickItem* parent) : QQuickItem(parent)
{
    // Factories installed later are asked first, so this one goes in after Qt Quick's.
    static const bool installed = (QAccessible::installFactory(accessibleMenuOwner), true);
    Q_UNUSED(installed);
}
