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
   <source>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;style type="text/css"&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; font-style:normal;"&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Orvel driver configuration software&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;img src=":/res/images/logo.png" /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;www.orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Orvel Lighting Systems Sp. z o.o.&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;ul. Świetlna 14&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;60-325 Poznań&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Poland&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;tel. +48 61 555 27 31&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;fax +48 61 555 27 32&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;e-mail: service@orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
   <translation>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;style type="text/css"&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; font-style:normal;"&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Konfigurationssoftware für den Orvel-Controller&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;img src=":/res/images/logo.png" /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;www.orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Orvel Lighting Systems Sp. z o.o.&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;ul. Świetlna 14&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;60-325 Poznań&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Polen&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Tel. +48 61 555 27 31&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Fax +48 61 555 27 32&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;E-Mail: service@orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
  </message>
 </context>
 <context>
  <name>QApplication</name>
  <message>
   <source>Input DMX</source>
   <translation>DMX-Eingang</translation>
  </message>
  <message>
   <source>Output DMX</source>
   <translation>DMX-Ausgang</translation>
  </message>
 </context>
 <context>
  <name>Zerno_bootloader</name>
  <message>
   <source>Help</source>
   <translation>Hilfe</translation>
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
   <translation>Datei in externen Flash schreiben</translation>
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
   <translation>Externer Flash prüfen %p%</translation>
  </message>
  <message>
   <source>External flash write %p%</source>
   <translation>Externer Flash schreiben %p%</translation>
  </message>
  <message>
   <source>Flash %p%</source>
   <translation>Flash %p%</translation>
  </message>
  <message>
   <source>DMX In/Out</source>
   <translation>DMX Ein/Aus</translation>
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
 </context>
</TS>
