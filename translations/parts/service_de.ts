<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
 <context>
  <name>Zerno_bootloader</name>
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
   <translation>Trennen</translation>
  </message>
  <message>
   <source>Connect</source>
   <translation>Verbinden</translation>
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
   <translation>Beschädigte Update-Datei: das Abbild hat %1 Bytes statt %2</translation>
  </message>
  <message>
   <source>Damaged upgrade file: the application checksum does not match</source>
   <translation>Beschädigte Update-Datei: die Prüfsumme der Anwendung stimmt nicht</translation>
  </message>
  <message>
   <source>Damaged upgrade file: the external flash checksum does not match</source>
   <translation>Beschädigte Update-Datei: die Prüfsumme des externen Flash stimmt nicht</translation>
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
 </context>
</TS>
