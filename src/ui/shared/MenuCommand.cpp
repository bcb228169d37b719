// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/MenuCommand.h"

#include <utility>

// Holds either a command, with run_ set, or a switch, with source_ set; trigger() and refresh()
// branch on which is there. checked_ only caches the switch's last reading.
MenuCommand::MenuCommand(QString text, std::function<void()> run, bool startsGroup, QObject* parent)
    : QObject(parent), text_(std::move(text)), run_(std::move(run)), startsGroup_(startsGroup)
{
}

MenuCommand::MenuCommand(QString text, Switch source, bool startsGroup, QObject* parent)
    : QObject(parent), text_(std::move(text)), source_(std::move(source)), startsGroup_(startsGroup)
{
    refresh();
}

void MenuCommand::trigger()
{
    if (run_) {
        run_();
        return;
    }
    // The mark comes from reading the source back, not from write's result.
    source_.write(!checked_);
    refresh();
}

void MenuCommand::refresh()
{
    if (!source_.read)
        return;
    const bool now = source_.read();
    if (now == checked_)
        return;
    checked_ = now;
    emit checkedChanged();
}
