// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One entry of Lumora's own menu, which both the tray's menu and the window's
// menu button show: a command, or a switch with a mark. A switch's mark is read
// from its source (a file, a stored setting) each time a menu opens, so every
// menu shows what is true now, whoever changed it.
class MenuCommand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes its menu.")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool checkable READ checkable CONSTANT)
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    // A separator comes before it.
    Q_PROPERTY(bool startsGroup READ startsGroup CONSTANT)
public:
    // A switch: `write` sets the source and says whether it took.
    struct Switch {
        std::function<bool()> read;
        std::function<bool(bool)> write;
    };

    MenuCommand(QString text, std::function<void()> run, bool startsGroup, QObject* parent);
    MenuCommand(QString text, Switch source, bool startsGroup, QObject* parent);

    QString text() const { return text_; }
    bool checkable() const { return bool(source_.read); }
    bool checked() const { return checked_; }
    bool startsGroup() const { return startsGroup_; }

    // Runs the command, or turns the switch the other way; the mark then shows
    // what the source holds, so a refused change leaves it as it was.
    Q_INVOKABLE void trigger();
    // Reads the switch's mark again from its source.
    Q_INVOKABLE void refresh();

signals:
    void checkedChanged();

private:
    QString text_;
    std::function<void()> run_;
    Switch source_;
    bool startsGroup_;
    bool checked_ = false;
};
