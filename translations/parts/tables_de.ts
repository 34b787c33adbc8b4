<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation>Multiplikator</translation>
    </message>
    <message>
        <source>Freq left</source>
        <translation>Freq. links</translation>
    </message>
    <message>
        <source>Freq right</source>
        <translation>Freq. rechts</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>Min Dmx</source>
        <translation>Min. DMX</translation>
    </message>
    <message>
        <source>Max Dmx</source>
        <translation>Max. DMX</translation>
    </message>
    <message>
        <source>Characteristic</source>
        <translation>Kennlinie</translation>
    </message>
    <message>
        <source>Err %0 </source>
        <translation>Fehler %0 </translation>
    </message>
    <message>
        <source>Mode column</source>
        <translation>Modusspalte</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Stream %0</source>
        <translation>Stream %0</translation>
    </message>
    <message>
        <source>DMX input %0</source>
        <translation>DMX-Eingang %0</translation>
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
        <translation>Kennlinie x^%1</translation>
    </message>
</context>
</TS>
