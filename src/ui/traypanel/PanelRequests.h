// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the tray panel asks of the application beyond the model's own actions.
class PanelRequests : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application hands the panel its requests.")
public:
    using QObject::QObject;
    Q_INVOKABLE void openMainWindow() { emit openMainWindowRequested(); }
    Q_INVOKABLE void quit() { emit quitRequested(); }

signals:
    void openMainWindowRequested();
    void quitRequested();
};
