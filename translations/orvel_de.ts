<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialogInfo</name>
    <message>
        <source>Orvel Information</source>
        <translation>Orvel-Informationen</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;MS Shell Dlg 2&apos;; font-size:8.25pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Orvel driver configuration software&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;img src=&quot;:/res/images/logo.png&quot; /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;www.orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Orvel Lighting Systems Sp. z o.o.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;ul. Świetlna 14&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;60-325 Poznań&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Poland&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;tel. +48 61 555 27 31&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;fax +48 61 555 27 32&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;e-mail: service@orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;MS Shell Dlg 2&apos;; font-size:8.25pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Konfigurationssoftware für den Orvel-Controller&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;img src=&quot;:/res/images/logo.png&quot; /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;www.orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Orvel Lighting Systems Sp. z o.o.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;ul. Świetlna 14&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;60-325 Poznań&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Polen&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Tel. +48 61 555 27 31&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Fax +48 61 555 27 32&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;E-Mail: service@orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>x^%1</source>
        <translation>x^%1</translation>
    </message>
    <message>
        <source>Input DMX</source>
        <translation>DMX-Eingang</translation>
    </message>
    <message>
        <source>Output DMX</source>
        <translation>DMX-Ausgang</translation>
    </message>
    <message>
        <source>Stream %0</source>
        <translation>Stream %0</translation>
    </message>
    <message>
        <source>DMX input %0</source>
        <translation>DMX-Eingang %0</translation>
    </message>
    <message>
        <source>Play the music again from the start at its end</source>
        <translation>Die Musik am Ende wieder von vorn abspielen</translation>
    </message>
</context>
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Connect OK</source>
        <translation>Verbindung OK</translation>
    </message>
    <message>
        <source>Connect ERROR</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Hex (*.hex)</source>
        <translation>Hex (*.hex)</translation>
    </message>
    <message>
        <source>HexToBin error: %1)</source>
        <translation>HexToBin-Fehler: %1)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Upg (*.upg)</source>
        <translation>Upg (*.upg)</translation>
    </message>
    <message>
        <source>Cannot write the file %1</source>
        <translation>Die Datei %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Production year</source>
        <translation>Produktionsjahr</translation>
    </message>
    <message>
        <source>Year(YY)</source>
        <translation>Jahr(JJ)</translation>
    </message>
    <message>
        <source>Production week</source>
        <translation>Produktionswoche</translation>
    </message>
    <message>
        <source>Week(WW)</source>
        <translation>Woche(WW)</translation>
    </message>
    <message>
        <source>Production number</source>
        <translation>Produktionsnummer</translation>
    </message>
    <message>
        <source>Number(NNNN)</source>
        <translation>Nummer(NNNN)</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Read From Orvel</source>
        <translation>Aus Orvel lesen</translation>
    </message>
    <message>
        <source>Address (hex)</source>
        <translation>Adresse (hex)</translation>
    </message>
    <message>
        <source>Length (dec)</source>
        <translation>Länge (dez)</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Umwandlungsfehler</translation>
    </message>
    <message>
        <source>Fill pattern</source>
        <translation>Füllmuster</translation>
    </message>
    <message>
        <source>Number (dec)</source>
        <translation>Zahl (dez)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Address(hex)</source>
        <translation>Adresse(hex)</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>Bin (*.bin)</translation>
    </message>
    <message>
        <source>Length error</source>
        <translation>Längenfehler</translation>
    </message>
    <message>
        <source>Length should be aligned to 4</source>
        <translation>Die Länge muss ein Vielfaches von 4 sein</translation>
    </message>
    <message>
        <source>WriteExternalFlashToAddress</source>
        <translation>Schreiben in den externen Flash (WriteExternalFlashToAddress)</translation>
    </message>
    <message>
        <source>ReadExternalFlashFromAddress</source>
        <translation>Lesen aus dem externen Flash (ReadExternalFlashFromAddress)</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Write OK</source>
        <translation>Schreiben OK</translation>
    </message>
    <message>
        <source>memcmp</source>
        <translation>Gelesene Daten weichen ab (memcmp)</translation>
    </message>
    <message>
        <source>Write To External Flash Orvel</source>
        <translation>In den externen Flash des Orvel schreiben</translation>
    </message>
    <message>
        <source>Data(hex)</source>
        <translation>Daten(hex)</translation>
    </message>
    <message>
        <source>Read External Flash From Orvel</source>
        <translation>Externen Flash des Orvel lesen</translation>
    </message>
    <message>
        <source>ReadExternalFlashFromAddress error</source>
        <translation>Fehler beim Lesen des externen Flash</translation>
    </message>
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
        <translation>Untere Frequenz</translation>
    </message>
    <message>
        <source>Freq right</source>
        <translation>Obere Frequenz</translation>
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
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>USB Connection problem</source>
        <translation>USB-Verbindungsproblem</translation>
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
        <translation>Die Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>It is not an Orvel configuration file.</source>
        <translation>Das ist keine Orvel-Konfigurationsdatei.</translation>
    </message>
    <message>
        <source>It is not an Orvel single configuration file.</source>
        <translation>Das ist keine Orvel-Einzelkonfigurationsdatei.</translation>
    </message>
    <message>
        <source>It holds %1 bytes of configuration data instead of %2.</source>
        <translation>Die Datei enthält %1 Bytes Konfigurationsdaten statt %2.</translation>
    </message>
    <message>
        <source>It is incomplete.</source>
        <translation>Die Datei ist unvollständig.</translation>
    </message>
    <message>
        <source>Its timer values are not numbers.</source>
        <translation>Die Zeitwerte der Datei sind keine Zahlen.</translation>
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
    <message>
        <source>The file %1 could not be saved.
%2
The file may now be incomplete.</source>
        <translation>Die Datei %1 konnte nicht gespeichert werden.
%2
Die Datei ist jetzt möglicherweise unvollständig.</translation>
    </message>
    <message>
        <source>The file holds no timer values; the timers were left as they were</source>
        <translation>Die Datei enthält keine Zeitwerte; die Zeiten blieben unverändert</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Logarithmic frequency axis</source>
        <translation>Logarithmische Frequenzachse</translation>
    </message>
    <message>
        <source>Installing firmware %1%</source>
        <translation>Firmware wird installiert %1%</translation>
    </message>
    <message>
        <source>Reading configurations %1/%2</source>
        <translation>Konfigurationen werden gelesen %1/%2</translation>
    </message>
    <message>
        <source>Writing configurations %1/%2</source>
        <translation>Konfigurationen werden geschrieben %1/%2</translation>
    </message>
    <message>
        <source>Configuration %1 holds the program&apos;s defaults, not data read from the Orvel or a file. Sending writes these defaults over what the Orvel holds.</source>
        <translation>Konfiguration %1 enthält die Voreinstellungen des Programms, keine Daten vom Orvel oder aus einer Datei. Beim Senden werden die Daten im Orvel mit diesen Voreinstellungen überschrieben.</translation>
    </message>
    <message>
        <source>Configurations %1 hold the program&apos;s defaults, not data read from the Orvel or a file. Sending writes these defaults over what the Orvel holds.</source>
        <translation>Die Konfigurationen %1 enthalten die Voreinstellungen des Programms, keine Daten vom Orvel oder aus einer Datei. Beim Senden werden die Daten im Orvel mit diesen Voreinstellungen überschrieben.</translation>
    </message>
    <message>
        <source>Configuration Set</source>
        <translation>Konfiguration senden</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>Alle senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unsent changes</source>
        <translation>Nicht übertragene Änderungen</translation>
    </message>
    <message>
        <source>Send to the Orvel</source>
        <translation>An den Orvel senden</translation>
    </message>
    <message>
        <source>Save to file...</source>
        <translation>In Datei speichern...</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Read %1 configurations from the Orvel</source>
        <translation>%1 Konfigurationen vom Orvel gelesen</translation>
    </message>
    <message>
        <source>Read no configuration from the Orvel; reading stopped at 1</source>
        <translation>Keine Konfiguration vom Orvel gelesen; Lesen bei 1 abgebrochen</translation>
    </message>
    <message>
        <source>Read configuration 1 of %1; reading stopped at 2</source>
        <translation>Konfiguration 1 von %1 gelesen; Lesen bei 2 abgebrochen</translation>
    </message>
    <message>
        <source>Read configurations 1-%1 of %2; reading stopped at %3</source>
        <translation>Konfigurationen 1-%1 von %2 gelesen; Lesen bei %3 abgebrochen</translation>
    </message>
    <message>
        <source>Nothing was read: the Orvel did not answer</source>
        <translation>Nichts gelesen: Der Orvel hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Wrote and verified %1 configurations; the Orvel took them up</source>
        <translation>%1 Konfigurationen geschrieben und geprüft; der Orvel hat sie übernommen</translation>
    </message>
    <message>
        <source>Wrote no configuration; writing stopped at 1, the Orvel keeps what it held</source>
        <translation>Keine Konfiguration geschrieben; Schreiben bei 1 abgebrochen, der Orvel behält seine bisherigen Daten</translation>
    </message>
    <message>
        <source>Wrote and verified configurations 1-%1 of %2; writing stopped at %3, the Orvel keeps what it held from there on</source>
        <translation>Konfigurationen 1-%1 von %2 geschrieben und geprüft; Schreiben bei %3 abgebrochen, ab dort behält der Orvel seine bisherigen Daten</translation>
    </message>
    <message>
        <source>Configuration Set cancelled; nothing was sent</source>
        <translation>Senden der Konfiguration abgebrochen; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>Nothing was written: the Orvel did not answer</source>
        <translation>Nichts geschrieben: Der Orvel hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation>%1 geladen</translation>
    </message>
    <message>
        <source>Could not load %1</source>
        <translation>%1 konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>%1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Install %1 on the attached Orvel? Do not unplug it until the log says the firmware is installed.</source>
        <translation>%1 auf dem angeschlossenen Orvel installieren? Trennen Sie ihn nicht, bis das Protokoll meldet, dass die Firmware installiert ist.</translation>
    </message>
    <message>
        <source>Install %1 on the Orvel %2? Do not unplug it until the log says the firmware is installed.</source>
        <translation>%1 auf dem Orvel %2 installieren? Trennen Sie ihn nicht, bis das Protokoll meldet, dass die Firmware installiert ist.</translation>
    </message>
    <message>
        <source>Firmware Change</source>
        <translation>Firmware wechseln</translation>
    </message>
    <message>
        <source>Install the firmware in %1 on the attached Orvel?</source>
        <translation>Die Firmware aus %1 auf dem angeschlossenen Orvel installieren?</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened.
The program opens configuration files (*.cfg731), single configuration files (*.cfg731_Single) and upgrade files (*.upg).</source>
        <translation>Die Datei %1 kann nicht geöffnet werden.
Das Programm öffnet Konfigurationsdateien (*.cfg731), Einzelkonfigurationsdateien (*.cfg731_Single) und Aktualisierungsdateien (*.upg).</translation>
    </message>
    <message>
        <source>The firmware is being installed. Closing the program now could leave the Orvel without working firmware. Wait until the log says how the firmware change ended.</source>
        <translation>Die Firmware wird gerade installiert. Wird das Programm jetzt beendet, kann der Orvel ohne funktionierende Firmware bleiben. Warten Sie, bis das Protokoll meldet, wie der Firmware-Wechsel ausgegangen ist.</translation>
    </message>
    <message>
        <source>Program version %1</source>
        <translation>Programmversion %1</translation>
    </message>
    <message>
        <source>Mode: bootloader</source>
        <translation>Modus: Bootloader</translation>
    </message>
    <message>
        <source>Mode: application</source>
        <translation>Modus: Anwendung</translation>
    </message>
    <message>
        <source>The HEX file gives no byte for the application section (0x08004000-0x0803FFFF); no upgrade file was written.</source>
        <translation>Die HEX-Datei enthält kein Byte für den Anwendungsbereich (0x08004000-0x0803FFFF); es wurde keine Upgrade-Datei geschrieben.</translation>
    </message>
    <message>
        <source>The HEX file gives no byte for the bootloader area (0x08000000-0x08003FFF); no image was written.</source>
        <translation>Die HEX-Datei enthält kein Byte für den Bootloader-Bereich (0x08000000-0x08003FFF); es wurde kein Abbild geschrieben.</translation>
    </message>
    <message>
        <source>Running numbers end at %1: %2 images from number %3 on would pass it, and their serial numbers would be too long. No image was written.</source>
        <translation>Die laufenden Nummern enden bei %1: %2 Abbilder ab Nummer %3 würden darüber hinausgehen, und ihre Seriennummern wären zu lang. Es wurde kein Abbild geschrieben.</translation>
    </message>
    <message>
        <source>Preview with music...</source>
        <translation>Vorschau mit Musik...</translation>
    </message>
    <message>
        <source>End preview</source>
        <translation>Vorschau beenden</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Preview with music</source>
        <translation>Vorschau mit Musik</translation>
    </message>
    <message>
        <source>Sound files (*.wav *.flac *.ogg *.oga *.mp3 *.aif *.aiff);;All files (*)</source>
        <translation>Audiodateien (*.wav *.flac *.ogg *.oga *.mp3 *.aif *.aiff);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 holds no sound.</source>
        <translation>%1 enthält keinen Ton.</translation>
    </message>
    <message>
        <source>%1 is not a sound file this program reads (WAV, FLAC, Ogg/Vorbis, MP3).</source>
        <translation>%1 ist keine Audiodatei, die dieses Programm liest (WAV, FLAC, Ogg/Vorbis, MP3).</translation>
    </message>
    <message>
        <source>%1 cannot be previewed: sample rates from 8 to 192 kHz and one to eight channels are read.</source>
        <translation>%1 kann nicht vorgeführt werden: gelesen werden Abtastraten von 8 bis 192 kHz und ein bis acht Kanäle.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Preview of %1 — not the Orvel</source>
        <translation>Vorschau von %1 — nicht der Orvel</translation>
    </message>
    <message>
        <source>Preview of %1 started%2</source>
        <translation>Vorschau von %1 gestartet%2</translation>
    </message>
    <message>
        <source> (no sound output: silent, on the clock)</source>
        <translation> (keine Tonausgabe: stumm, nach der Uhr)</translation>
    </message>
    <message>
        <source>Wrote and verified configurations 1-%1 of %2; writing stopped at %3, and the Orvel did not take up the ones written</source>
        <translation>Konfigurationen 1-%1 von %2 geschrieben und geprüft; das Schreiben endete bei %3, und der Orvel hat die geschriebenen nicht übernommen</translation>
    </message>
    <message>
        <source>... and %1 more (listed in the log)</source>
        <translation>... und %1 weitere (im Protokoll aufgeführt)</translation>
    </message>
    <message>
        <source>These values lie outside what the editors allow:
%1

Write the configurations to the Orvel as they are?</source>
        <translation>Diese Werte liegen außerhalb dessen, was die Editoren erlauben:
%1

Die Konfigurationen unverändert zum Orvel schreiben?</translation>
    </message>
    <message>
        <source>Its streams transition time of %1 s lies outside 0-20 s.</source>
        <translation>Ihre Stream-Übergangszeit von %1 s liegt außerhalb von 0-20 s.</translation>
    </message>
    <message>
        <source>Its device on time of %1 s lies outside 0-20 s.</source>
        <translation>Ihre Geräte-Einschaltzeit von %1 s liegt außerhalb von 0-20 s.</translation>
    </message>
    <message>
        <source>Sent the file&apos;s timers to the Orvel: %1</source>
        <translation>Die Zeiten der Datei wurden an den Orvel gesendet: %1</translation>
    </message>
    <message>
        <source>The Orvel did not take the file&apos;s timers: %1</source>
        <translation>Der Orvel hat die Zeiten der Datei nicht übernommen: %1</translation>
    </message>
    <message>
        <source>The file&apos;s timers equal those shown, nothing was sent for them: %1</source>
        <translation>Die Zeiten der Datei gleichen den angezeigten, für sie wurde nichts gesendet: %1</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Configuration Get</source>
        <translation>Konfiguration abrufen</translation>
    </message>
    <message>
        <source>Firmware Change...</source>
        <translation>Firmware wechseln...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Orvel configuration files (*.cfg731 *.cfg731_Single);;All files (*)</source>
        <translation>Orvel-Konfigurationsdateien (*.cfg731 *.cfg731_Single);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>at most %1 s</source>
        <translation>höchstens %1 s</translation>
    </message>
    <message>
        <source>at least %1 s</source>
        <translation>mindestens %1 s</translation>
    </message>
    <message>
        <source>%1 s not taken: %2</source>
        <translation>%1 s nicht übernommen: %2</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>Konfigurationen</translation>
    </message>
    <message>
        <source>Configuration %1: %2</source>
        <translation>Konfiguration %1: %2</translation>
    </message>
    <message>
        <source>Configuration %1 is not on the Orvel.</source>
        <translation>Konfiguration %1 ist nicht im Orvel.</translation>
    </message>
    <message>
        <source>Configurations %1 are not on the Orvel.</source>
        <translation>Konfigurationen %1 sind nicht im Orvel.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Neither timer is on the Orvel as shown.</source>
        <translation>Keine der beiden Zeiten ist so im Orvel, wie angezeigt.</translation>
    </message>
    <message>
        <source>The device on time is not on the Orvel as shown.</source>
        <translation>Die Einschaltzeit des Geräts ist nicht so im Orvel, wie angezeigt.</translation>
    </message>
    <message>
        <source>The streams transition time is not on the Orvel as shown.</source>
        <translation>Die Übergangszeit der Streams ist nicht so im Orvel, wie angezeigt.</translation>
    </message>
    <message>
        <source>Configuration %1 is saved in %2.</source>
        <translation>Konfiguration %1 ist in %2 gespeichert.</translation>
    </message>
    <message>
        <source>Configurations %1 are saved in %2.</source>
        <translation>Konfigurationen %1 sind in %2 gespeichert.</translation>
    </message>
    <message>
        <source>Configuration %1 is in no file: Discard loses it.</source>
        <translation>Konfiguration %1 ist in keiner Datei: Verwerfen verliert sie.</translation>
    </message>
    <message>
        <source>Configurations %1 are in no file: Discard loses them.</source>
        <translation>Konfigurationen %1 sind in keiner Datei: Verwerfen verliert sie.</translation>
    </message>
    <message>
        <source>The device on time is in no file: Discard loses it.</source>
        <translation>Die Einschaltzeit des Geräts ist in keiner Datei: Verwerfen verliert sie.</translation>
    </message>
    <message>
        <source>The streams transition time is in no file: Discard loses it.</source>
        <translation>Die Übergangszeit der Streams ist in keiner Datei: Verwerfen verliert sie.</translation>
    </message>
    <message>
        <source>configuration %1</source>
        <translation>Konfiguration %1</translation>
    </message>
    <message>
        <source>configurations %1</source>
        <translation>Konfigurationen %1</translation>
    </message>
    <message>
        <source>Wrote and verified %1; the Orvel took it up</source>
        <translation>%1 geschrieben und geprüft; der Orvel hat sie übernommen</translation>
    </message>
    <message>
        <source>Wrote and verified %1, but the Orvel did not take it up</source>
        <translation>%1 geschrieben und geprüft, aber der Orvel hat sie nicht übernommen</translation>
    </message>
    <message>
        <source>Wrote and verified %1; the Orvel took them up</source>
        <translation>%1 geschrieben und geprüft; der Orvel hat sie übernommen</translation>
    </message>
    <message>
        <source>Wrote and verified %1, but the Orvel did not take them up</source>
        <translation>%1 geschrieben und geprüft, aber der Orvel hat sie nicht übernommen</translation>
    </message>
    <message>
        <source>Wrote no configuration; writing stopped at %1, the Orvel keeps what it held</source>
        <translation>Keine Konfiguration geschrieben; Schreiben bei %1 abgebrochen, der Orvel behält seine bisherigen Daten</translation>
    </message>
    <message>
        <source>Wrote and verified %1; writing stopped at %2, and the Orvel did not take up the ones written</source>
        <translation>%1 geschrieben und geprüft; Schreiben bei %2 abgebrochen, und der Orvel hat die geschriebenen nicht übernommen</translation>
    </message>
    <message>
        <source>Wrote and verified %1; writing stopped at %2, the Orvel keeps what it held for %3</source>
        <translation>%1 geschrieben und geprüft; Schreiben bei %2 abgebrochen, für %3 behält der Orvel seine bisherigen Daten</translation>
    </message>
    <message>
        <source>The Orvel holds every configuration as shown; nothing was sent</source>
        <translation>Der Orvel hält jede Konfiguration wie angezeigt; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>Send changed configurations cancelled; nothing was sent</source>
        <translation>Senden der geänderten Konfigurationen abgebrochen; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>Send changed configurations</source>
        <translation>Geänderte Konfigurationen senden</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>The user guide is not installed: %1 is missing.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert: %1 fehlt.</translation>
    </message>
    <message>
        <source>No program to show the user guide %1 was found.</source>
        <translation>Kein Programm zum Anzeigen des Benutzerhandbuchs %1 gefunden.</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Wrote and verified %1 configurations, but the Orvel did not take them up</source>
        <translation>%1 Konfigurationen geschrieben und geprüft, aber der Orvel hat sie nicht übernommen</translation>
    </message>
    <message>
        <source>Firmware: %1</source>
        <translation>Firmware: %1</translation>
    </message>
    <message>
        <source>The HEX file cannot be read; no upgrade file was written.</source>
        <translation>Die HEX-Datei kann nicht gelesen werden; es wurde keine Upgrade-Datei geschrieben.</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>the device on time</source>
        <translation>die Geräte-Einschaltzeit</translation>
    </message>
    <message>
        <source>the streams transition time</source>
        <translation>die Stream-Übergangszeit</translation>
    </message>
    <message>
        <source>The Orvel did not tell %1, so it is not known. Save 0.0 s in its place?</source>
        <translation>Der Orvel hat %1 nicht mitgeteilt, sie ist also unbekannt. Stattdessen 0,0 s speichern?</translation>
    </message>
    <message>
        <source>The Orvel did not tell %1, so they are not known. Save 0.0 s in their place?</source>
        <translation>Der Orvel hat %1 nicht mitgeteilt, sie sind also unbekannt. Stattdessen 0,0 s speichern?</translation>
    </message>
    <message>
        <source>Nothing was saved; not known: %1</source>
        <translation>Nichts wurde gespeichert; unbekannt: %1</translation>
    </message>
    <message>
        <source>Saved %1 with 0.0 s in place of %2, which the Orvel did not tell</source>
        <translation>%1 gespeichert, mit 0,0 s anstelle von %2, die der Orvel nicht mitgeteilt hat</translation>
    </message>
    <message>
        <source>The Orvel&apos;s timers are not known; sent the file&apos;s: %1</source>
        <translation>Die Zeiten des Orvel sind nicht bekannt; die der Datei wurden gesendet: %1</translation>
    </message>
    <message>
        <source>Configuration %1 was not read from the Orvel in this run; what the Orvel holds there is not known.</source>
        <translation>Konfiguration %1 wurde in dieser Sitzung nicht aus dem Orvel gelesen; was der Orvel dort hält, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>Configurations %1 were not read from the Orvel in this run; what the Orvel holds there is not known.</source>
        <translation>Konfigurationen %1 wurden in dieser Sitzung nicht aus dem Orvel gelesen; was der Orvel dort hält, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>Configuration %1 is stored on the Orvel, but the Orvel did not take it up.</source>
        <translation>Konfiguration %1 ist im Orvel gespeichert, aber der Orvel hat sie nicht übernommen.</translation>
    </message>
    <message>
        <source>Configurations %1 are stored on the Orvel, but the Orvel did not take them up.</source>
        <translation>Konfigurationen %1 sind im Orvel gespeichert, aber der Orvel hat sie nicht übernommen.</translation>
    </message>
    <message>
        <source>(not taken up)</source>
        <translation>(nicht übernommen)</translation>
    </message>
    <message>
        <source>Orvel unit</source>
        <translation>Orvel-Gerät</translation>
    </message>
    <message>
        <source>Orvel without a serial number</source>
        <translation>Orvel ohne Seriennummer</translation>
    </message>
    <message>
        <source>busy in another program</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>bootloader</source>
        <translation>Bootloader</translation>
    </message>
    <message>
        <source>application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>firmware %1</source>
        <translation>Firmware %1</translation>
    </message>
    <message>
        <source>Choose an Orvel...</source>
        <translation>Orvel wählen...</translation>
    </message>
    <message>
        <source>%1 · not attached</source>
        <translation>%1 · nicht angeschlossen</translation>
    </message>
    <message>
        <source>No Orvel attached</source>
        <translation>Kein Orvel angeschlossen</translation>
    </message>
    <message>
        <source>Several Orvels are attached, but none can be opened.</source>
        <translation>Mehrere Orvel sind angeschlossen, aber keines kann geöffnet werden.</translation>
    </message>
    <message>
        <source>Several Orvels are attached. Which one is the command for?</source>
        <translation>Mehrere Orvel sind angeschlossen. Für welches ist der Befehl?</translation>
    </message>
    <message>
        <source>Wait until the running command has ended.</source>
        <translation>Warten Sie, bis der laufende Befehl beendet ist.</translation>
    </message>
    <message>
        <source>This window now works with %1.</source>
        <translation>Dieses Fenster arbeitet jetzt mit %1.</translation>
    </message>
    <message>
        <source>%1: configuration %2 is not on it as shown.</source>
        <translation>%1: Konfiguration %2 ist nicht wie angezeigt darauf.</translation>
    </message>
    <message>
        <source>%1: configurations %2 are not on it as shown.</source>
        <translation>%1: Konfigurationen %2 sind nicht wie angezeigt darauf.</translation>
    </message>
    <message>
        <source>%1: the timers are not on it as shown.</source>
        <translation>%1: die Zeiten sind nicht wie angezeigt darauf.</translation>
    </message>
    <message>
        <source>Other Orvels have edits that are not on them:</source>
        <translation>Andere Orvel haben Änderungen, die nicht auf ihnen sind:</translation>
    </message>
    <message>
        <source>Send to all units cancelled; nothing was sent</source>
        <translation>Senden an alle Geräte abgebrochen; nichts wurde gesendet</translation>
    </message>
    <message>
        <source>Write configurations 1-16 as shown to %1?</source>
        <translation>Konfigurationen 1-16 wie angezeigt auf %1 schreiben?</translation>
    </message>
    <message>
        <source>Writing configurations to %1</source>
        <translation>Konfigurationen werden auf %1 geschrieben</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Send to all units...</source>
        <translation>An alle Geräte senden...</translation>
    </message>
    <message>
        <source>Copy from another Orvel...</source>
        <translation>Von einem anderen Orvel kopieren...</translation>
    </message>
    <message>
        <source>%1: configuration %2</source>
        <translation>%1: Konfiguration %2</translation>
    </message>
    <message>
        <source>%1: all configurations</source>
        <translation>%1: alle Konfigurationen</translation>
    </message>
    <message>
        <source>What is copied into this Orvel&apos;s set (one undo step):</source>
        <translation>Was in den Satz dieses Orvel kopiert wird (ein Rückgängig-Schritt):</translation>
    </message>
    <message>
        <source>Copy all configurations from %1</source>
        <translation>Alle Konfigurationen von %1 kopieren</translation>
    </message>
    <message>
        <source>Copy configuration %1 from %2</source>
        <translation>Konfiguration %1 von %2 kopieren</translation>
    </message>
</context>
<context>
    <name>Zerno_bootloaderClass</name>
    <message>
        <source>ORVEL</source>
        <translation>ORVEL</translation>
    </message>
    <message>
        <source>Single Configuration Load</source>
        <translation>Einzelne Konfiguration laden</translation>
    </message>
    <message>
        <source>Single Configuration Save</source>
        <translation>Einzelne Konfiguration speichern</translation>
    </message>
    <message>
        <source>Configuration Set</source>
        <translation>Konfiguration senden</translation>
    </message>
    <message>
        <source>Configuration Get</source>
        <translation>Konfiguration abrufen</translation>
    </message>
    <message>
        <source>Configuration </source>
        <translation>Konfiguration </translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Konfiguration laden</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>WritePage</source>
        <translation>Seite schreiben</translation>
    </message>
    <message>
        <source>RunApplication</source>
        <translation>Anwendung starten</translation>
    </message>
    <message>
        <source>WriteExternalFlash</source>
        <translation>Externen Flash schreiben</translation>
    </message>
    <message>
        <source>ReadExternalFlash</source>
        <translation>Externen Flash lesen</translation>
    </message>
    <message>
        <source>WriteExtFlashBin</source>
        <translation>Datei in den externen Flash schreiben</translation>
    </message>
    <message>
        <source>CreateUpg</source>
        <translation>Update-Datei erstellen</translation>
    </message>
    <message>
        <source>CreateBootBin</source>
        <translation>Bootloader-Abbild erstellen</translation>
    </message>
    <message>
        <source>Firmware Change</source>
        <translation>Firmware wechseln</translation>
    </message>
    <message>
        <source>StatusClr</source>
        <translation>Status löschen</translation>
    </message>
    <message>
        <source>StatusGet</source>
        <translation>Status lesen</translation>
    </message>
    <message>
        <source>StatusSet</source>
        <translation>Status setzen</translation>
    </message>
    <message>
        <source>GetFFT</source>
        <translation>FFT abrufen</translation>
    </message>
    <message>
        <source>External flash verify %p%</source>
        <translation>Externen Flash prüfen %p%</translation>
    </message>
    <message>
        <source>External flash write %p%</source>
        <translation>Externen Flash schreiben %p%</translation>
    </message>
    <message>
        <source>Flash %p%</source>
        <translation>Flash %p%</translation>
    </message>
    <message>
        <source>DMX In/Out</source>
        <translation>DMX-Ein-/Ausgang</translation>
    </message>
    <message>
        <source>Streams</source>
        <translation>Streams</translation>
    </message>
    <message>
        <source>Patching</source>
        <translation>Patching</translation>
    </message>
    <message>
        <source>Globals</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Get Device On Time</source>
        <translation>Einschaltzeit des Geräts lesen</translation>
    </message>
    <message>
        <source>Get Streams Transition Time</source>
        <translation>Übergangszeit der Streams lesen</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Orvel - info</source>
        <translation>Orvel - Info</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Device on time</source>
        <translation>Einschaltzeit des Geräts</translation>
    </message>
    <message>
        <source>Streams transition time</source>
        <translation>Übergangszeit der Streams</translation>
    </message>
</context>
<context>
    <name>Upgrader</name>
    <message>
        <source>Apllication mode</source>
        <translation>Anwendungsmodus</translation>
    </message>
    <message>
        <source>Reset device</source>
        <translation>Gerät wird zurückgesetzt</translation>
    </message>
    <message>
        <source>USB timout
Check USB cable</source>
        <translation>USB-Zeitüberschreitung
USB-Kabel prüfen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbindung wird getrennt</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Serial:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>page write ERROR</source>
        <translation>FEHLER beim Schreiben der Seite</translation>
    </message>
    <message>
        <source>page read ERROR</source>
        <translation>FEHLER beim Lesen der Seite</translation>
    </message>
    <message>
        <source>Compare ERROR</source>
        <translation>FEHLER beim Vergleich</translation>
    </message>
    <message>
        <source>Writting External Flash ... </source>
        <translation>Externer Flash wird geschrieben ... </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Verify External Flash ...  </source>
        <translation>Externer Flash wird geprüft ...  </translation>
    </message>
    <message>
        <source>read_buffer</source>
        <translation>read_buffer (gelesen)</translation>
    </message>
    <message>
        <source>ext_datas.data()</source>
        <translation>ext_datas.data() (erwartet)</translation>
    </message>
    <message>
        <source>Wrong file header</source>
        <translation>Falscher Dateikopf</translation>
    </message>
    <message>
        <source>Wrong file version</source>
        <translation>Falsche Dateiversion</translation>
    </message>
    <message>
        <source>Damaged upgrade file: the image holds %1 bytes instead of %2</source>
        <translation>Beschädigte Update-Datei: Das Abbild hat %1 Bytes statt %2</translation>
    </message>
    <message>
        <source>Damaged upgrade file: the application checksum does not match</source>
        <translation>Beschädigte Update-Datei: Die Prüfsumme der Anwendung stimmt nicht</translation>
    </message>
    <message>
        <source>Damaged upgrade file: the external flash checksum does not match</source>
        <translation>Beschädigte Update-Datei: Die Prüfsumme des externen Flash stimmt nicht</translation>
    </message>
    <message>
        <source>USB Timeout
Check USB Cable</source>
        <translation>USB-Zeitüberschreitung
USB-Kabel prüfen</translation>
    </message>
    <message>
        <source>Bootloader Version Read Error</source>
        <translation>Fehler beim Lesen der Bootloader-Version</translation>
    </message>
    <message>
        <source>Bootloader mode</source>
        <translation>Bootloader-Modus</translation>
    </message>
    <message>
        <source>Writting firmware ... </source>
        <translation>Firmware wird geschrieben ... </translation>
    </message>
    <message>
        <source>First differing address: 0x%1, differing bytes: %2</source>
        <translation>Erste abweichende Adresse: 0x%1, abweichende Bytes: %2</translation>
    </message>
    <message>
        <source>Firmware %1 installed; the Orvel restarted in application mode</source>
        <translation>Firmware %1 installiert; der Orvel wurde im Anwendungsmodus neu gestartet</translation>
    </message>
    <message>
        <source>The firmware was written and verified, but the Orvel did not restart in its application; it stays in bootloader mode. Re-plug it or install again.</source>
        <translation>Die Firmware wurde geschrieben und geprüft, aber der Orvel hat seine Anwendung nicht gestartet; er bleibt im Bootloader-Modus. Stecken Sie ihn neu ein oder installieren Sie erneut.</translation>
    </message>
    <message>
        <source>The firmware was written and verified, but the Orvel did not answer after the restart; its mode is unknown. Re-plug it, and install again if it stays in bootloader mode.</source>
        <translation>Die Firmware wurde geschrieben und geprüft, aber der Orvel hat nach dem Neustart nicht geantwortet; sein Modus ist unbekannt. Stecken Sie ihn neu ein und installieren Sie erneut, falls er im Bootloader-Modus bleibt.</translation>
    </message>
    <message>
        <source>The firmware was written and verified and the Orvel restarted in application mode, but its version cannot be read. Re-plug it and check it with Configuration Get.</source>
        <translation>Die Firmware wurde geschrieben und geprüft und der Orvel wurde im Anwendungsmodus neu gestartet, aber seine Version lässt sich nicht lesen. Stecken Sie ihn neu ein und prüfen Sie ihn mit Configuration Get.</translation>
    </message>
    <message>
        <source>Firmware not installed completely; the Orvel stays in bootloader mode. Run Firmware Change again.</source>
        <translation>Firmware nicht vollständig installiert; der Orvel bleibt im Bootloader-Modus. Starten Sie den Firmware-Wechsel erneut.</translation>
    </message>
    <message>
        <source>Firmware not installed; nothing was written to the Orvel</source>
        <translation>Firmware nicht installiert; auf den Orvel wurde nichts geschrieben</translation>
    </message>
</context>
<context>
    <name>MyItemDelagete</name>
    <message>
        <source>at most %1</source>
        <translation>höchstens %1</translation>
    </message>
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
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>%1 of stream %2 in configuration %3</source>
        <translation>%1 von Stream %2 in Konfiguration %3</translation>
    </message>
    <message>
        <source>Output DMX %1 in configuration %2</source>
        <translation>DMX-Ausgang %1 in Konfiguration %2</translation>
    </message>
    <message>
        <source>Edit in configuration %1</source>
        <translation>Änderung in Konfiguration %1</translation>
    </message>
    <message>
        <source>Paste 1 cell</source>
        <translation>1 Zelle einfügen</translation>
    </message>
    <message numerus="yes">
        <source>Paste %n cells</source>
        <translation>
            <numerusform>%n Zelle einfügen</numerusform>
            <numerusform>%n Zellen einfügen</numerusform>
        </translation>
    </message>
    <message>
        <source>Reset 1 cell</source>
        <translation>1 Zelle zurücksetzen</translation>
    </message>
    <message numerus="yes">
        <source>Reset %n cells</source>
        <translation>
            <numerusform>%n Zelle zurücksetzen</numerusform>
            <numerusform>%n Zellen zurücksetzen</numerusform>
        </translation>
    </message>
    <message>
        <source>Load %1</source>
        <translation>%1 laden</translation>
    </message>
    <message>
        <source>Configuration Get</source>
        <translation>Konfiguration abrufen</translation>
    </message>
    <message>
        <source>Learn band for stream %1</source>
        <translation>Band für Stream %1 lernen</translation>
    </message>
</context>
<context>
    <name>BandEditor</name>
    <message>
        <source>No stream · %1 Hz (bin %2) · level %3</source>
        <translation>Kein Stream · %1 Hz (Bin %2) · Pegel %3</translation>
    </message>
    <message>
        <source>Stream %1 · %2 Hz (bin %3) · level %4 · threshold %5 · DMX level %6 · %7</source>
        <translation>Stream %1 · %2 Hz (Bin %3) · Pegel %4 · Schwelle %5 · DMX-Pegel %6 · %7</translation>
    </message>
    <message>
        <source>not patched</source>
        <translation>nicht gepatcht</translation>
    </message>
    <message>
        <source>→ DMX %1</source>
        <translation>→ DMX %1</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Learn band here</source>
        <translation>Band hier lernen</translation>
    </message>
    <message>
        <source>Threshold %1 (any sound)</source>
        <translation>Schwelle %1 (jeder Klang)</translation>
    </message>
    <message>
        <source>Threshold %1 (%2 dBFS for a sine)</source>
        <translation>Schwelle %1 (%2 dBFS für einen Sinus)</translation>
    </message>
    <message>
        <source>%1–%2 Hz</source>
        <translation>%1–%2 Hz</translation>
    </message>
    <message>
        <source>Stream %1 ← %2, threshold %3 · Enter / Esc</source>
        <translation>Stream %1 ← %2, Schwelle %3 · Enter / Esc</translation>
    </message>
    <message>
        <source>Stream %1 ← %2, threshold %3 · wider than a quarter of the spectrum · Enter / Esc</source>
        <translation>Stream %1 ← %2, Schwelle %3 · breiter als ein Viertel des Spektrums · Enter / Esc</translation>
    </message>
    <message>
        <source>Choose a stream first (a row of the stream table or its band): a learned band is for it</source>
        <translation>Wählen Sie zuerst einen Stream (eine Zeile der Stream-Tabelle oder sein Band): das gelernte Band ist für ihn</translation>
    </message>
    <message>
        <source>Nothing to learn at %1 Hz: no sound there in the last seconds</source>
        <translation>Bei %1 Hz gibt es nichts zu lernen: dort war in den letzten Sekunden kein Klang</translation>
    </message>
    <message>
        <source>The proposed band is wider than a quarter of the spectrum: Enter takes it, Esc drops it</source>
        <translation>Das vorgeschlagene Band ist breiter als ein Viertel des Spektrums: Enter übernimmt es, Esc verwirft es</translation>
    </message>
</context>
<context>
    <name>DmxReadout</name>
    <message>
        <source>Input DMX %1: %2</source>
        <translation>DMX-Eingang %1: %2</translation>
    </message>
    <message>
        <source>Output DMX %1: %2 · from stream %3</source>
        <translation>DMX-Ausgang %1: %2 · von Stream %3</translation>
    </message>
    <message>
        <source>Output DMX %1: %2 · from DMX input %3</source>
        <translation>DMX-Ausgang %1: %2 · vom DMX-Eingang %3</translation>
    </message>
    <message>
        <source>Output DMX %1: %2</source>
        <translation>DMX-Ausgang %1: %2</translation>
    </message>
</context>
<context>
    <name>DeviceStatus</name>
    <message>
        <source>No Orvel attached</source>
        <translation>Kein Orvel angeschlossen</translation>
    </message>
    <message>
        <source>Orvel attached</source>
        <translation>Orvel angeschlossen</translation>
    </message>
    <message>
        <source>Orvel attached but cannot be opened (permission denied)</source>
        <translation>Orvel angeschlossen, kann aber nicht geöffnet werden (Zugriff verweigert)</translation>
    </message>
    <message>
        <source>Orvel attached but cannot be opened (busy in another program)</source>
        <translation>Orvel angeschlossen, kann aber nicht geöffnet werden (von einem anderen Programm belegt)</translation>
    </message>
    <message>
        <source>Orvel attached but cannot be opened</source>
        <translation>Orvel angeschlossen, kann aber nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Orvel %1 in bootloader mode</source>
        <translation>Orvel %1 im Bootloader-Modus</translation>
    </message>
    <message>
        <source>Orvel %1</source>
        <translation>Orvel %1</translation>
    </message>
    <message>
        <source>An Orvel is attached but cannot be opened: permission denied. Install the udev rule (see the README) and re-plug it.</source>
        <translation>Ein Orvel ist angeschlossen, kann aber nicht geöffnet werden: Zugriff verweigert. Installieren Sie die udev-Regel (siehe README) und stecken Sie es neu ein.</translation>
    </message>
    <message>
        <source>An Orvel is attached but cannot be opened: it is busy in another program. Close that program and try again.</source>
        <translation>Ein Orvel ist angeschlossen, kann aber nicht geöffnet werden: Es wird von einem anderen Programm belegt. Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>An Orvel is attached but cannot be opened. Re-plug it and try again.</source>
        <translation>Ein Orvel ist angeschlossen, kann aber nicht geöffnet werden. Stecken Sie es neu ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 · firmware %2</source>
        <translation>%1 · Firmware %2</translation>
    </message>
    <message>
        <source>%1 Orvels attached, none chosen</source>
        <translation>%1 Orvel angeschlossen, keines gewählt</translation>
    </message>
</context>
<context>
    <name>CfgCheck</name>
    <message>
        <source>Configuration %1, stream %2: mode %3 is not a known mode</source>
        <translation>Konfiguration %1, Stream %2: Modus %3 ist kein bekannter Modus</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: multiplier %3 is above 99.9</source>
        <translation>Konfiguration %1, Stream %2: Multiplikator %3 liegt über 99.9</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: band edge at bin %3 is below bin 1</source>
        <translation>Konfiguration %1, Stream %2: Bandgrenze bei Bin %3 liegt unter Bin 1</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: band edge at bin %3 is above bin 511</source>
        <translation>Konfiguration %1, Stream %2: Bandgrenze bei Bin %3 liegt über Bin 511</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: left band edge at bin %3 lies above the right one at bin %4</source>
        <translation>Konfiguration %1, Stream %2: linke Bandgrenze bei Bin %3 liegt über der rechten bei Bin %4</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: threshold %3 is above 128</source>
        <translation>Konfiguration %1, Stream %2: Schwelle %3 liegt über 128</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: integration %3 is above 1024</source>
        <translation>Konfiguration %1, Stream %2: Integration %3 liegt über 1024</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: characteristic %3 is not a known curve</source>
        <translation>Konfiguration %1, Stream %2: Kennlinie %3 ist keine bekannte Kurve</translation>
    </message>
    <message>
        <source>Configuration %1, DMX %2: source %3 is neither a stream nor a DMX input</source>
        <translation>Konfiguration %1, DMX %2: Quelle %3 ist weder ein Stream noch ein DMX-Eingang</translation>
    </message>
</context>
<context>
    <name>ConfigSession</name>
    <message>
        <source>not taken up by the Orvel</source>
        <translation>vom Orvel nicht übernommen</translation>
    </message>
    <message>
        <source>program defaults</source>
        <translation>Voreinstellungen des Programms</translation>
    </message>
    <message>
        <source>loaded from %1</source>
        <translation>aus %1 geladen</translation>
    </message>
    <message>
        <source>saved to %1</source>
        <translation>in %1 gespeichert</translation>
    </message>
    <message>
        <source>read from the Orvel</source>
        <translation>vom Orvel gelesen</translation>
    </message>
    <message>
        <source>sent to the Orvel</source>
        <translation>an den Orvel gesendet</translation>
    </message>
    <message>
        <source>%1, edited</source>
        <translation>%1, geändert</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>on the Orvel</source>
        <translation>im Orvel</translation>
    </message>
    <message>
        <source>not on the Orvel</source>
        <translation>nicht im Orvel</translation>
    </message>
    <message>
        <source>on the Orvel: not known</source>
        <translation>im Orvel: unbekannt</translation>
    </message>
    <message>
        <source>copied from Orvel %1</source>
        <translation>kopiert von Orvel %1</translation>
    </message>
</context>
<context>
    <name>DeviceVersion</name>
    <message>
        <source>%1.%2 (revision %3)</source>
        <translation>%1.%2 (Revision %3)</translation>
    </message>
</context>
<context>
    <name>GlobalTimers</name>
    <message>
        <source>device on time %1 s</source>
        <translation>Geräte-Einschaltzeit %1 s</translation>
    </message>
    <message>
        <source>streams transition time %1 s</source>
        <translation>Stream-Übergangszeit %1 s</translation>
    </message>
</context>
<context>
    <name>DeviceTexts</name>
    <message>
        <source>The Orvel stopped answering. Check the USB cable, then unplug the Orvel and plug it in again.</source>
        <translation>Der Orvel antwortet nicht mehr. Prüfen Sie das USB-Kabel, ziehen Sie dann den Orvel ab und stecken Sie ihn wieder ein.</translation>
    </message>
</context>
<context>
    <name>HexToBin</name>
    <message>
        <source>Line %1 is too short to be a record (an empty line?)</source>
        <translation>Zeile %1 ist zu kurz für einen Datensatz (eine leere Zeile?)</translation>
    </message>
    <message>
        <source>Line %1 does not begin with &quot;:&quot;</source>
        <translation>Zeile %1 beginnt nicht mit ":"</translation>
    </message>
    <message>
        <source>Line %1: the byte count is not hexadecimal</source>
        <translation>Zeile %1: die Byteanzahl ist nicht hexadezimal</translation>
    </message>
    <message>
        <source>Line %1: the address is not hexadecimal</source>
        <translation>Zeile %1: die Adresse ist nicht hexadezimal</translation>
    </message>
    <message>
        <source>Line %1: the record type is not hexadecimal</source>
        <translation>Zeile %1: der Datensatztyp ist nicht hexadezimal</translation>
    </message>
    <message>
        <source>Line %1: a data byte is not hexadecimal, or the line ends before its byte count</source>
        <translation>Zeile %1: ein Datenbyte ist nicht hexadezimal, oder die Zeile endet vor ihrer Byteanzahl</translation>
    </message>
    <message>
        <source>Line %1: the record type is not supported, or the extended address is not hexadecimal</source>
        <translation>Zeile %1: der Datensatztyp wird nicht unterstützt, oder die erweiterte Adresse ist nicht hexadezimal</translation>
    </message>
    <message>
        <source>Line %1: the record checksum does not match (the line is damaged)</source>
        <translation>Zeile %1: die Prüfsumme des Datensatzes stimmt nicht (die Zeile ist beschädigt)</translation>
    </message>
    <message>
        <source>The file ends after line %1 without an end-of-file record (it is cut short)</source>
        <translation>Die Datei endet nach Zeile %1 ohne Dateiende-Datensatz (sie ist abgeschnitten)</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>Die Datei lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Die Datei ist leer</translation>
    </message>
    <message>
        <source>Lines 1 to %1 hold no data record</source>
        <translation>Die Zeilen 1 bis %1 enthalten keinen Datendatensatz</translation>
    </message>
    <message>
        <source>Line %1 goes on after its checksum (its byte count is wrong)</source>
        <translation>Zeile %1 geht nach ihrer Prüfsumme weiter (ihre Byteanzahl ist falsch)</translation>
    </message>
</context>
</TS>
