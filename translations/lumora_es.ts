<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Lumora</source>
        <translation>Acerca de Lumora</translation>
    </message>
    <message>
        <source>Shows where your computer&apos;s memory goes and helps you get it back.</source>
        <translation>Muestra a dónde va la memoria de tu equipo y te ayuda a recuperarla.</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licencia: %1</translation>
    </message>
</context>
<context>
    <name>AppDetail</name>
    <message>
        <source>Grew %1 in the last hour</source>
        <translation>Creció %1 en la última hora</translation>
    </message>
    <message>
        <source>Shrank %1 in the last hour</source>
        <translation>Se redujo %1 en la última hora</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>Estable</translation>
    </message>
    <message>
        <source>Collecting data — check back in a few minutes.</source>
        <translation>Recopilando datos: vuelve a mirar en unos minutos.</translation>
    </message>
    <message>
        <source>Memory of %1</source>
        <translation>Memoria de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n process(es)</source>
        <translation>
            <numerusform>%n proceso</numerusform>
            <numerusform>%n procesos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Grew %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>Creció %1 en el último %n minuto</numerusform>
            <numerusform>Creció %1 en los últimos %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Shrank %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>Se redujo %1 en el último %n minuto</numerusform>
            <numerusform>Se redujo %1 en los últimos %n minutos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppMenu</name>
    <message>
        <source>Start at Login</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message>
        <source>Warn When Memory Runs Low</source>
        <translation>Avisar cuando quede poca memoria</translation>
    </message>
    <message>
        <source>About Lumora</source>
        <translation>Acerca de Lumora</translation>
    </message>
    <message>
        <source>Quit Lumora</source>
        <translation>Salir de Lumora</translation>
    </message>
</context>
<context>
    <name>AppRow</name>
    <message>
        <source>Quit %1 to get %2 back</source>
        <translation>Cierra %1 para recuperar %2</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Cerrar %1</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>Mostrar %1</translation>
    </message>
    <message>
        <source>Force Quit %1</source>
        <translation>Forzar el cierre de %1</translation>
    </message>
    <message>
        <source>Quitting…</source>
        <translation>Cerrando…</translation>
    </message>
    <message>
        <source>%1, growing: %2</source>
        <translation>%1, en aumento: %2</translation>
    </message>
    <message>
        <source>Growing</source>
        <translation>En aumento</translation>
    </message>
    <message numerus="yes">
        <source>Grew %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>Creció %1 en el último %n minuto</numerusform>
            <numerusform>Creció %1 en los últimos %n minutos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppsCard</name>
    <message>
        <source>Apps using the most memory</source>
        <translation>Apps que más memoria usan</translation>
    </message>
    <message>
        <source>Quitting an app you&apos;re not using is the fastest way to get memory back.</source>
        <translation>Cerrar una app que no usas es la forma más rápida de recuperar memoria.</translation>
    </message>
    <message>
        <source>Looking at your apps…</source>
        <translation>Revisando tus apps…</translation>
    </message>
    <message>
        <source>Show fewer</source>
        <translation>Mostrar menos</translation>
    </message>
    <message numerus="yes">
        <source>Show all %n apps</source>
        <translation>
            <numerusform>Mostrar %n app</numerusform>
            <numerusform>Mostrar las %n apps</numerusform>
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
        <translation>Lo que usan tus apps abiertas</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>What Linux needs to run</source>
        <translation>Lo que Linux necesita para funcionar</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Comprimida</translation>
    </message>
    <message>
        <source>Squeezed to make room</source>
        <translation>Comprimida para hacer sitio</translation>
    </message>
    <message>
        <source>Cached</source>
        <translation>En caché</translation>
    </message>
    <message>
        <source>Kept for speed, given back when needed</source>
        <translation>Guardada para ir más rápido, se devuelve cuando hace falta</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Ready to use right now</source>
        <translation>Lista para usarse ya</translation>
    </message>
    <message>
        <source>Where your memory is going</source>
        <translation>En qué se va tu memoria</translation>
    </message>
    <message>
        <source>%1 has spilled onto your disk (swap), which slows things down.</source>
        <translation>%1 se han pasado al disco (swap), lo que ralentiza el equipo.</translation>
    </message>
</context>
<context>
    <name>CleanButton</name>
    <message>
        <source>Freeing memory… %1%</source>
        <translation>Liberando memoria… %1 %</translation>
    </message>
    <message>
        <source>Free Up Memory</source>
        <translation>Liberar memoria</translation>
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
        <translation>Casi sin memoria</translation>
    </message>
    <message>
        <source>Getting full</source>
        <translation>Se está llenando</translation>
    </message>
    <message>
        <source>Running smoothly</source>
        <translation>Funciona con fluidez</translation>
    </message>
</context>
<context>
    <name>HeroPanel</name>
    <message>
        <source>Quit an app you&apos;re not using to speed things up.</source>
        <translation>Cierra una app que no uses para que todo vaya más rápido.</translation>
    </message>
    <message>
        <source>Freeing memory or quitting an app will help.</source>
        <translation>Liberar memoria o cerrar una app ayudará.</translation>
    </message>
    <message>
        <source>Your computer has plenty of room.</source>
        <translation>Tu equipo tiene espacio de sobra.</translation>
    </message>
    <message>
        <source>memory used</source>
        <translation>memoria usada</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Clears out leftovers apps no longer need.
Nothing you have open is closed.</source>
        <translation>Elimina restos que las apps ya no necesitan.
No se cierra nada de lo que tienes abierto.</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Menú principal</translation>
    </message>
</context>
<context>
    <name>HistoryCard</name>
    <message>
        <source>Memory used over the last 24 hours: now %1%, lowest %2%, highest %3% at %4</source>
        <extracomment>Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day</extracomment>
        <translation>Memoria usada en las últimas 24 horas: ahora %1 %, mínimo %2 %, máximo %3 % a las %4</translation>
    </message>
    <message>
        <source>Memory used over the last hour: now %1%, lowest %2%, highest %3% at %4</source>
        <extracomment>Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day</extracomment>
        <translation>Memoria usada en la última hora: ahora %1 %, mínimo %2 %, máximo %3 % a las %4</translation>
    </message>
    <message>
        <source>Memory used over the last 5 minutes: now %1%, lowest %2%, highest %3% at %4</source>
        <extracomment>Spoken summary of the chart; %1 to %3 are percentages, %4 a time of day</extracomment>
        <translation>Memoria usada en los últimos 5 minutos: ahora %1 %, mínimo %2 %, máximo %3 % a las %4</translation>
    </message>
    <message>
        <source>Memory over time</source>
        <translation>Memoria a lo largo del tiempo</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Accessible name of the choice between 5 minutes, 1 hour and 24 hours of history</extracomment>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>Collecting data — check back in a few minutes.</source>
        <translation>Recopilando datos: vuelve a mirar en unos minutos.</translation>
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
        <translation>5 min</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 horas</translation>
    </message>
</context>
<context>
    <name>MemoryAlerts</name>
    <message>
        <source>Memory is almost full</source>
        <translation>La memoria está casi llena</translation>
    </message>
    <message>
        <source>%1 is using %2.</source>
        <translation>%1 está usando %2.</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Cerrar %1</translation>
    </message>
    <message>
        <source>Open Lumora</source>
        <translation>Abrir Lumora</translation>
    </message>
    <message>
        <source>Linux closed an application to free memory</source>
        <translation>Linux cerró una aplicación para liberar memoria</translation>
    </message>
    <message>
        <source>Linux closed %1 to free memory</source>
        <translation>Linux cerró %1 para liberar memoria</translation>
    </message>
    <message>
        <source>Lumora is still watching memory</source>
        <translation>Lumora sigue vigilando la memoria</translation>
    </message>
    <message>
        <source>It will warn you when memory runs low. Open Lumora again to see the details.</source>
        <translation>Te avisará cuando quede poca memoria. Vuelve a abrir Lumora para ver los detalles.</translation>
    </message>
    <message>
        <source>Quit Lumora</source>
        <translation>Salir de Lumora</translation>
    </message>
    <message>
        <source>%1 keeps growing: %2 more in the last hour</source>
        <translation>%1 sigue creciendo: %2 más en la última hora</translation>
    </message>
    <message numerus="yes">
        <source>%1 keeps growing: %2 more in the last %n minute(s)</source>
        <translation>
            <numerusform>%1 sigue creciendo: %2 más en el último %n minuto</numerusform>
            <numerusform>%1 sigue creciendo: %2 más en los últimos %n minutos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MemoryGauge</name>
    <message>
        <source>Memory used %1%</source>
        <translation>Memoria usada: %1 %</translation>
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
        <translation>%1 de %2 usados</translation>
    </message>
    <message>
        <source>TOP APPS</source>
        <translation>APPS PRINCIPALES</translation>
    </message>
    <message>
        <source>Open Lumora</source>
        <translation>Abrir Lumora</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>ResultLine</name>
    <message>
        <source>Freed %1</source>
        <translation>Liberados %1</translation>
    </message>
    <message>
        <source>Nothing spare — quit an app to make room</source>
        <translation>No sobra nada: cierra una app para hacer sitio</translation>
    </message>
    <message>
        <source>Already tidy — nothing to free</source>
        <translation>Ya está en orden: nada que liberar</translation>
    </message>
</context>
<context>
    <name>SavingsCard</name>
    <message numerus="yes">
        <source>Last %n cleanup(s): %1 freed in all, best %2</source>
        <extracomment>Spoken summary of the bar chart of the last clean-ups; %1 and %2 are amounts such as &quot;16 GB&quot;</extracomment>
        <translation>
            <numerusform>Última %n limpieza: %1 liberados, la mejor %2</numerusform>
            <numerusform>Últimas %n limpiezas: %1 liberados en total, la mejor %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Your savings</source>
        <translation>Tus ahorros</translation>
    </message>
    <message>
        <source>Freed in total</source>
        <translation>Liberado en total</translation>
    </message>
    <message>
        <source>Cleanups</source>
        <extracomment>Caption under the number of clean-ups run so far</extracomment>
        <translation>Limpiezas</translation>
    </message>
    <message>
        <source>Best cleanup</source>
        <translation>Mejor limpieza</translation>
    </message>
    <message>
        <source>Press Free Up Memory and your results will show up here.</source>
        <translation>Pulsa «Liberar memoria» y tus resultados aparecerán aquí.</translation>
    </message>
    <message numerus="yes">
        <source>Memory freed by your last %n cleanup(s)</source>
        <translation>
            <numerusform>Memoria liberada en tu última %n limpieza</numerusform>
            <numerusform>Memoria liberada en tus últimas %n limpiezas</numerusform>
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
        <translation>Lumora: %1 % de memoria usada</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Open Lumora</source>
        <translation>Abrir Lumora</translation>
    </message>
</context>
<context>
    <name>TrayPanel</name>
    <message>
        <source>Lumora panel</source>
        <extracomment>Name of the small window that drops from the tray icon</extracomment>
        <translation>Panel de Lumora</translation>
    </message>
</context>
</TS>
