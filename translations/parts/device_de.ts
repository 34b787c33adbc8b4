<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>Connect OK</source>
        <translation>Verbindung OK</translation>
    </message>
    <message>
        <source>Connect ERROR</source>
        <translation>Verbindungsfehler</translation>
    </message>
</context>
</TS>
