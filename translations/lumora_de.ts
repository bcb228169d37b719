<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Lumora</source>
        <translation>Über Lumora</translation>
    </message>
    <message>
        <source>Shows where your computer&apos;s memory goes and helps you get it back.</source>
        <translation>Zeigt, wohin der Arbeitsspeicher Ihres Computers geht, und hilft, ihn zurückzugewinnen.</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Lizenz: %1</translation>
    </message>
</context>
<context>
    <name>AppDetail</name>
    <message>
        <source>Grew %1 in the last hour</source>
        <translation>In der letzten Stunde um %1 gewachsen</translation>
    </message>
    <message>
        <source>Shrank %1 in the last hour</source>
        <translation>In der letzten Stunde um %1 geschrumpft</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>Stabil</translation>
    </message>
    <message>
        <source>Collecting data — check back in a few minutes.</source>
        <translation>Daten werden gesammelt – schauen Sie in ein paar Minuten wieder vorbei.</translation>
    </message>
    <message>
        <source>Memory of %1</source>
        <translation>Speicher von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n process(es)</source>
        <translation>
            <numerusform>%n Prozess</numerusform>
            <numerusform>%n Prozesse</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Grew %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>In der letzten %n Minute um %1 gewachsen</numerusform>
            <numerusform>In den letzten %n Minuten um %1 gewachsen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Shrank %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>In der letzten %n Minute um %1 geschrumpft</numerusform>
            <numerusform>In den letzten %n Minuten um %1 geschrumpft</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppMenu</name>
    <message>
        <source>Start at Login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Warn When Memory Runs Low</source>
        <translation>Warnen, wenn der Speicher knapp wird</translation>
    </message>
    <message>
        <source>About Lumora</source>
        <translation>Über Lumora</translation>
    </message>
    <message>
        <source>Quit Lumora</source>
        <translation>Lumora beenden</translation>
    </message>
</context>
<context>
    <name>AppRow</name>
    <message>
        <source>Quit %1 to get %2 back</source>
        <translation>%1 beenden, um %2 freizubekommen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>%1 anzeigen</translation>
    </message>
    <message>
        <source>Force Quit %1</source>
        <translation>%1 sofort beenden</translation>
    </message>
    <message>
        <source>Quitting…</source>
        <translation>Wird beendet…</translation>
    </message>
    <message>
        <source>%1, growing: %2</source>
        <translation>%1, wächst: %2</translation>
    </message>
    <message>
        <source>Growing</source>
        <translation>Wächst</translation>
    </message>
    <message numerus="yes">
        <source>Grew %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>In der letzten %n Minute um %1 gewachsen</numerusform>
            <numerusform>In den letzten %n Minuten um %1 gewachsen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppsCard</name>
    <message>
        <source>Apps using the most memory</source>
        <translation>Apps mit dem meisten Speicher</translation>
    </message>
    <message>
        <source>Quitting an app you&apos;re not using is the fastest way to get memory back.</source>
        <translation>Eine App zu beenden, die Sie nicht nutzen, gibt am schnellsten Speicher frei.</translation>
    </message>
    <message>
        <source>Looking at your apps…</source>
        <translation>Ihre Apps werden ermittelt…</translation>
    </message>
    <message>
        <source>Show fewer</source>
        <translation>Weniger anzeigen</translation>
    </message>
    <message numerus="yes">
        <source>Show all %n apps</source>
        <translation>
            <numerusform>%n App anzeigen</numerusform>
            <numerusform>Alle %n Apps anzeigen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BreakdownCard</name>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>What your open apps are using</source>
        <translation>Was Ihre geöffneten Apps belegen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>What Linux needs to run</source>
        <translation>Was Linux zum Laufen braucht</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Squeezed to make room</source>
        <translation>Zusammengepresst, um Platz zu schaffen</translation>
    </message>
    <message>
        <source>Cached</source>
        <translation>Im Cache</translation>
    </message>
    <message>
        <source>Kept for speed, given back when needed</source>
        <translation>Für Tempo vorgehalten, bei Bedarf freigegeben</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Ready to use right now</source>
        <translation>Sofort einsatzbereit</translation>
    </message>
    <message>
        <source>Where your memory is going</source>
        <translation>Wofür Ihr Speicher genutzt wird</translation>
    </message>
    <message>
        <source>%1 has spilled onto your disk (swap), which slows things down.</source>
        <translation>%1 wurden auf die Festplatte ausgelagert (Swap), das bremst.</translation>
    </message>
</context>
<context>
    <name>CleanButton</name>
    <message>
        <source>Freeing memory… %1%</source>
        <translation>Speicher wird freigegeben… %1 %</translation>
    </message>
    <message>
        <source>Free Up Memory</source>
        <translation>Speicher freigeben</translation>
    </message>
</context>
<context>
    <name>DashboardWindow</name>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
</context>
<context>
    <name>Format</name>
    <message>
        <source>%1 GB</source>
        <extracomment>An amount of memory in gigabytes (2^30 bytes), e.g. &quot;2.5 GB&quot;</extracomment>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>An amount of memory in megabytes (2^20 bytes), e.g. &quot;512 MB&quot;</extracomment>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>Health</name>
    <message>
        <source>Almost out of memory</source>
        <translation>Speicher fast voll</translation>
    </message>
    <message>
        <source>Getting full</source>
        <translation>Wird knapp</translation>
    </message>
    <message>
        <source>Running smoothly</source>
        <translation>Läuft rund</translation>
    </message>
</context>
<context>
    <name>HeroPanel</name>
    <message>
        <source>Quit an app you&apos;re not using to speed things up.</source>
        <translation>Beenden Sie eine App, die Sie nicht nutzen, damit alles schneller läuft.</translation>
    </message>
    <message>
        <source>Freeing memory or quitting an app will help.</source>
        <translation>Speicher freigeben oder eine App beenden hilft.</translation>
    </message>
    <message>
        <source>Your computer has plenty of room.</source>
        <translation>Ihr Computer hat reichlich Platz.</translation>
    </message>
    <message>
        <source>memory used</source>
        <translation>Speicher belegt</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Clears out leftovers apps no longer need.
Nothing you have open is closed.</source>
        <translation>Räumt Reste auf, die Apps nicht mehr brauchen.
Nichts Geöffnetes wird geschlossen.</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
</context>
<context>
    <name>HistoryCard</name>
    <message>
        <source>Memory used over the last 24 hours: now %1%, lowest %2%, highest %3% at %4</source>
        <extracomment>Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day</extracomment>
        <translation>Speicherbelegung der letzten 24 Stunden: jetzt %1 %, am niedrigsten %2 %, am höchsten %3 % um %4</translation>
    </message>
    <message>
        <source>Memory used over the last hour: now %1%, lowest %2%, highest %3% at %4</source>
        <extracomment>Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day</extracomment>
        <translation>Speicherbelegung der letzten Stunde: jetzt %1 %, am niedrigsten %2 %, am höchsten %3 % um %4</translation>
    </message>
    <message>
        <source>Memory used over the last 5 minutes: now %1%, lowest %2%, highest %3% at %4</source>
        <extracomment>Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day</extracomment>
        <translation>Speicherbelegung der letzten 5 Minuten: jetzt %1 %, am niedrigsten %2 %, am höchsten %3 % um %4</translation>
    </message>
    <message>
        <source>Memory over time</source>
        <translation>Speicher im Zeitverlauf</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Accessible name of the choice between 5 minutes, 1 hour and 24 hours of history</extracomment>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Collecting data — check back in a few minutes.</source>
        <translation>Daten werden gesammelt – schauen Sie in ein paar Minuten wieder vorbei.</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>HistoryRange</name>
    <message>
        <source>5 min</source>
        <translation>5 Min.</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 Stunden</translation>
    </message>
</context>
<context>
    <name>MemoryAlerts</name>
    <message>
        <source>Memory is almost full</source>
        <translation>Der Speicher ist fast voll</translation>
    </message>
    <message>
        <source>%1 is using %2.</source>
        <translation>%1 belegt %2.</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Open Lumora</source>
        <translation>Lumora öffnen</translation>
    </message>
    <message>
        <source>Linux closed an application to free memory</source>
        <translation>Linux hat eine Anwendung geschlossen, um Speicher freizugeben</translation>
    </message>
    <message>
        <source>Linux closed %1 to free memory</source>
        <translation>Linux hat %1 geschlossen, um Speicher freizugeben</translation>
    </message>
    <message>
        <source>Lumora is still watching memory</source>
        <translation>Lumora überwacht den Speicher weiter</translation>
    </message>
    <message>
        <source>It will warn you when memory runs low. Open Lumora again to see the details.</source>
        <translation>Lumora warnt Sie, wenn der Speicher knapp wird. Öffnen Sie Lumora erneut, um die Details zu sehen.</translation>
    </message>
    <message>
        <source>Quit Lumora</source>
        <translation>Lumora beenden</translation>
    </message>
    <message>
        <source>%1 keeps growing: %2 more in the last hour</source>
        <translation>%1 wächst weiter: %2 mehr in der letzten Stunde</translation>
    </message>
    <message numerus="yes">
        <source>%1 keeps growing: %2 more in the last %n minute(s)</source>
        <translation>
            <numerusform>%1 wächst weiter: %2 mehr in der letzten %n Minute</numerusform>
            <numerusform>%1 wächst weiter: %2 mehr in den letzten %n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MemoryGauge</name>
    <message>
        <source>Memory used %1%</source>
        <translation>Speicher belegt: %1 %</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>%1 of %2 used</source>
        <translation>%1 von %2 belegt</translation>
    </message>
    <message>
        <source>TOP APPS</source>
        <translation>TOP-APPS</translation>
    </message>
    <message>
        <source>Open Lumora</source>
        <translation>Lumora öffnen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>ResultLine</name>
    <message>
        <source>Freed %1</source>
        <translation>%1 freigegeben</translation>
    </message>
    <message>
        <source>Nothing spare — quit an app to make room</source>
        <translation>Nichts übrig – beenden Sie eine App, um Platz zu schaffen</translation>
    </message>
    <message>
        <source>Already tidy — nothing to free</source>
        <translation>Schon aufgeräumt – nichts freizugeben</translation>
    </message>
</context>
<context>
    <name>SavingsCard</name>
    <message numerus="yes">
        <source>Last %n cleanup(s): %1 freed in all, best %2</source>
        <extracomment>Spoken summary of the bar chart of the last clean-ups; %1 and %2 are amounts such as &quot;16 GB&quot;</extracomment>
        <translation>
            <numerusform>Letzte %n Bereinigung: %1 freigegeben, beste %2</numerusform>
            <numerusform>Letzte %n Bereinigungen: insgesamt %1 freigegeben, beste %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Your savings</source>
        <translation>Ihre Einsparungen</translation>
    </message>
    <message>
        <source>Freed in total</source>
        <translation>Insgesamt freigegeben</translation>
    </message>
    <message>
        <source>Cleanups</source>
        <extracomment>Caption under the number of clean-ups run so far</extracomment>
        <translation>Bereinigungen</translation>
    </message>
    <message>
        <source>Best cleanup</source>
        <translation>Beste Bereinigung</translation>
    </message>
    <message>
        <source>Press Free Up Memory and your results will show up here.</source>
        <translation>Drücken Sie „Speicher freigeben“, dann erscheinen hier Ihre Ergebnisse.</translation>
    </message>
    <message numerus="yes">
        <source>Memory freed by your last %n cleanup(s)</source>
        <translation>
            <numerusform>Von Ihrer letzten %n Bereinigung freigegebener Speicher</numerusform>
            <numerusform>Von Ihren letzten %n Bereinigungen freigegebener Speicher</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SavingsChart</name>
    <message>
        <source>%1 GB</source>
        <extracomment>A value on the chart&apos;s gigabyte scale, e.g. &quot;1.5 GB&quot;</extracomment>
        <translation>%1 GB</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Lumora — %1% memory used</source>
        <translation>Lumora – %1 % Speicher belegt</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Open Lumora</source>
        <translation>Lumora öffnen</translation>
    </message>
</context>
<context>
    <name>TrayPanel</name>
    <message>
        <source>Lumora panel</source>
        <extracomment>Name of the small window that drops from the tray icon</extracomment>
        <translation>Lumora-Schnellansicht</translation>
    </message>
</context>
</TS>
