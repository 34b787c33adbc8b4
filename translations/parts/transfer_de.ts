<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>USB Connection problem</source>
        <translation>USB-Verbindungsproblem</translation>
    </message>
    <message>
        <source>Device version error</source>
        <translation>Fehler der Geräteversion</translation>
    </message>
    <message>
        <source>Please upgrade</source>
        <translation>Bitte aktualisieren Sie die Firmware</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>GetMusicConfiguration Error! 
Check USB Cable
Repeat? </source>
        <translation>Fehler beim Lesen der Konfiguration! 
USB-Kabel prüfen
Wiederholen? </translation>
    </message>
    <message>
        <source>Configuration %0 Set - Error</source>
        <translation>Konfiguration %0 schreiben - Fehler</translation>
    </message>
    <message>
        <source>Configuration %0 Set - Error
Check USB Cable!
Continue?</source>
        <translation>Konfiguration %0 schreiben - Fehler
USB-Kabel prüfen!
Fortfahren?</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Datei laden</translation>
    </message>
    <message>
        <source>Orvel Configuration (*.cfg731)</source>
        <translation>Orvel-Konfiguration (*.cfg731)</translation>
    </message>
    <message>
        <source>Orvel Single Configuration (*.cfg731_Single)</source>
        <translation>Orvel-Einzelkonfiguration (*.cfg731_Single)</translation>
    </message>
    <message>
        <source>It cannot be opened: %1</source>
        <translation>Sie kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>It is not an Orvel configuration file.</source>
        <translation>Sie ist keine Orvel-Konfigurationsdatei.</translation>
    </message>
    <message>
        <source>It is not an Orvel single configuration file.</source>
        <translation>Sie ist keine Orvel-Einzelkonfigurationsdatei.</translation>
    </message>
    <message>
        <source>It holds %1 bytes of configuration data instead of %2.</source>
        <translation>Sie enthält %1 Bytes Konfigurationsdaten statt %2.</translation>
    </message>
    <message>
        <source>It is incomplete.</source>
        <translation>Sie ist unvollständig.</translation>
    </message>
    <message>
        <source>It holds more data than a configuration file.</source>
        <translation>Sie enthält mehr Daten als eine Konfigurationsdatei.</translation>
    </message>
    <message>
        <source>Its timer values are not numbers.</source>
        <translation>Ihre Zeitwerte sind keine Zahlen.</translation>
    </message>
    <message>
        <source>The file %1 cannot be loaded.
%2
Nothing was changed.</source>
        <translation>Die Datei %1 kann nicht geladen werden.
%2
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Not every byte could be written.</source>
        <translation>Nicht alle Bytes konnten geschrieben werden.</translation>
    </message>
    <message>
        <source>The file %1 could not be saved.
%2
Any earlier file of that name was left as it was.</source>
        <translation>Die Datei %1 konnte nicht gespeichert werden.
%2
Eine frühere Datei dieses Namens blieb unverändert.</translation>
    </message>
</context>
</TS>
