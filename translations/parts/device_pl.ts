<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>Connect OK</source>
        <translation>Połączenie OK</translation>
    </message>
    <message>
        <source>Connect ERROR</source>
        <translation>Błąd połączenia</translation>
    </message>
</context>
</TS>
