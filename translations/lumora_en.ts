<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AppDetail</name>
    <message numerus="yes">
        <source>%n process(es)</source>
        <translation>
            <numerusform>%n process</numerusform>
            <numerusform>%n processes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Grew %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>Grew %1 in the last %n minute</numerusform>
            <numerusform>Grew %1 in the last %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Shrank %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>Shrank %1 in the last %n minute</numerusform>
            <numerusform>Shrank %1 in the last %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppRow</name>
    <message numerus="yes">
        <source>Grew %1 in the last %n minute(s)</source>
        <translation>
            <numerusform>Grew %1 in the last %n minute</numerusform>
            <numerusform>Grew %1 in the last %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppsCard</name>
    <message numerus="yes">
        <source>Show all %n apps</source>
        <translation>
            <numerusform>Show all %n apps</numerusform>
            <numerusform>Show all %n apps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MemoryAlerts</name>
    <message numerus="yes">
        <source>%1 keeps growing: %2 more in the last %n minute(s)</source>
        <translation>
            <numerusform>%1 keeps growing: %2 more in the last %n minute</numerusform>
            <numerusform>%1 keeps growing: %2 more in the last %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SavingsCard</name>
    <message numerus="yes">
        <source>Last %n cleanup(s): %1 freed in all, best %2</source>
        <extracomment>Spoken summary of the bar chart of the last clean-ups; %1 and %2 are amounts such as &quot;16 GB&quot;</extracomment>
        <translation>
            <numerusform>Last %n cleanup: %1 freed in all, best %2</numerusform>
            <numerusform>Last %n cleanups: %1 freed in all, best %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Memory freed by your last %n cleanup(s)</source>
        <translation>
            <numerusform>Memory freed by your last %n cleanup</numerusform>
            <numerusform>Memory freed by your last %n cleanups</numerusform>
        </translation>
    </message>
</context>
</TS>
