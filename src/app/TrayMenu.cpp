#include "TrayMenu.h"

#include "platform/linux/desktop-services/AutostartEntry.h"

TrayMenu::TrayMenu(AutostartEntry& autostart, QWidget* parent) : QMenu(parent), autostart_(autostart)
{
    addAction(tr("Open Lumora"), this, &TrayMenu::openRequested);
    addSeparator();

    QAction* startAtLogin = addAction(tr("Start at Login"));
    startAtLogin->setCheckable(true);
    // The mark shows the file that is there now, whoever wrote or removed it.
    connect(this, &QMenu::aboutToShow, startAtLogin, [this, startAtLogin] {
        startAtLogin->setChecked(autostart_.isEnabled());
    });
    connect(startAtLogin, &QAction::triggered, this, [this, startAtLogin](bool on) {
        if (!autostart_.setEnabled(on))
            startAtLogin->setChecked(autostart_.isEnabled());
    });

    addSeparator();
    addAction(tr("Quit"), this, &TrayMenu::quitRequested);
}
