// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace {

// Builds a rich-text message box and opens it without waiting, so the caller carries on while the
// dialog is up.
const char* const kLicence = "GPL-3.0-or-later";

} // namespace

void showAboutBox(QWindow* over)
{
    auto* box = new QMessageBox;
    // No pointer to the box outlives the function, so closing the dialog has to free it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QCoreApplication::translate("AboutBox", "About Lumora"));
    box->setIconPixmap(qApp->windowIcon().pixmap(64));
    box->setTextFormat(Qt::RichText);
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    const QString homepage = QStringLiteral(LUMORA_HOMEPAGE);
    box->setText(QStringLiteral("<h3>Lumora %1</h3>").arg(QStringLiteral(LUMORA_VERSION)));
    // The homepage is escaped because it lands both in a quoted attribute and in the link's text.
    box->setInformativeText(
        QCoreApplication::translate("AboutBox", "Shows where your computer's memory goes and helps you get it back.") +
        QStringLiteral("<p>") + QCoreApplication::translate("AboutBox", "Licence: %1").arg(QLatin1String(kLicence)) +
        QStringLiteral("<br><a href=\"%1\">%1</a></p>").arg(homepage.toHtmlEscaped()));
    box->setStandardButtons(QMessageBox::Close);
    box->winId();  // makes the native window, so it can sit over Lumora's
    // windowHandle() is null until winId() has run, so this must come after it.
    if (over)
        box->windowHandle()->setTransientParent(over);
    box->open();
}
