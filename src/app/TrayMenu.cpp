#include "TrayMenu.h"

#include "MemoryAlerts.h"
#include "platform/linux/desktop-services/AutostartEntry.h"

TrayMenu::TrayMenu(AutostartEntry& autostart, MemoryAlerts& alerts, QWidget* parent)
    : QMenu(parent), autostart_(autostart), alerts_(alerts)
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

    QAction* warn = addAction(tr("Warn When Memory Runs Low"));
    warn->setCheckable(true);
    warn->setChecked(alerts_.enabled());
    connect(warn, &QAction::toggled, this, [this](bool on) { alerts_.setEnabled(on); });

    addSeparator();
    addAction(tr("Quit"), this, &TrayMenu::quitRequested);
}
