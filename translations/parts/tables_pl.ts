<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>Mode</source>
        <translation>Tryb</translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation>Mnożnik</translation>
    </message>
    <message>
        <source>Freq left</source>
        <translation>Częst. lewa</translation>
    </message>
    <message>
        <source>Freq right</source>
        <translation>Częst. prawa</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Próg</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Całkowanie</translation>
    </message>
    <message>
        <source>Min Dmx</source>
        <translation>Min DMX</translation>
    </message>
    <message>
        <source>Max Dmx</source>
        <translation>Maks DMX</translation>
    </message>
    <message>
        <source>Characteristic</source>
        <translation>Charakterystyka</translation>
    </message>
    <message>
        <source>Err %0 </source>
        <translation>Błąd %0 </translation>
    </message>
    <message>
        <source>Mode column</source>
        <translation>Kolumna trybu</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Stream %0</source>
        <translation>Strumień %0</translation>
    </message>
    <message>
        <source>DMX input %0</source>
        <translation>Wejście DMX %0</translation>
    </message>
</context>
<context>
    <name>MyItemDelagete</name>
    <message>
        <source>MAX_MODE</source>
        <translation>MAX_MODE</translation>
    </message>
    <message>
        <source>AVG_MODE</source>
        <translation>AVG_MODE</translation>
    </message>
    <message>
        <source>Characteristic x^%1</source>
        <translation>Charakterystyka x^%1</translation>
    </message>
</context>
</TS>
