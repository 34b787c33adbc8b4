<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
 <context>
  <name>DialogInfo</name>
  <message>
   <source>Orvel Information</source>
   <translation>Informacje o Orvel</translation>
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
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Oprogramowanie konfiguracyjne sterownika Orvel&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;img src=":/res/images/logo.png" /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;www.orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Orvel Lighting Systems Sp. z o.o.&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;ul. Świetlna 14&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;60-325 Poznań&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;Polska&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;tel. +48 61 555 27 31&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;faks +48 61 555 27 32&lt;/span&gt;&lt;/p&gt;
&lt;p align="center" style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;"&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align="center" style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;&lt;span style=" font-size:8pt;"&gt;e-mail: service@orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
  </message>
 </context>
 <context>
  <name>QApplication</name>
  <message>
   <source>Input DMX</source>
   <translation>Wejście DMX</translation>
  </message>
  <message>
   <source>Output DMX</source>
   <translation>Wyjście DMX</translation>
  </message>
 </context>
 <context>
  <name>Zerno_bootloader</name>
  <message>
   <source>Help</source>
   <translation>Pomoc</translation>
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
   <translation>Wczytaj pojedynczą konfigurację</translation>
  </message>
  <message>
   <source>Single Configuration Save</source>
   <translation>Zapisz pojedynczą konfigurację</translation>
  </message>
  <message>
   <source>Configuration Set</source>
   <translation>Wyślij konfigurację</translation>
  </message>
  <message>
   <source>Configuration Get</source>
   <translation>Pobierz konfigurację</translation>
  </message>
  <message>
   <source>Configuration </source>
   <translation>Konfiguracja </translation>
  </message>
  <message>
   <source>Load Configuration</source>
   <translation>Wczytaj konfigurację</translation>
  </message>
  <message>
   <source>Save configuration</source>
   <translation>Zapisz konfigurację</translation>
  </message>
  <message>
   <source>Settings</source>
   <translation>Ustawienia</translation>
  </message>
  <message>
   <source>Connect</source>
   <translation>Połącz</translation>
  </message>
  <message>
   <source>Disconnect</source>
   <translation>Rozłącz</translation>
  </message>
  <message>
   <source>Read</source>
   <translation>Odczyt</translation>
  </message>
  <message>
   <source>Write</source>
   <translation>Zapis</translation>
  </message>
  <message>
   <source>WritePage</source>
   <translation>Zapis strony</translation>
  </message>
  <message>
   <source>RunApplication</source>
   <translation>Uruchom aplikację</translation>
  </message>
  <message>
   <source>WriteExternalFlash</source>
   <translation>Zapis pamięci zewnętrznej</translation>
  </message>
  <message>
   <source>ReadExternalFlash</source>
   <translation>Odczyt pamięci zewnętrznej</translation>
  </message>
  <message>
   <source>WriteExtFlashBin</source>
   <translation>Zapis pliku do pamięci zewnętrznej</translation>
  </message>
  <message>
   <source>CreateUpg</source>
   <translation>Utwórz plik aktualizacji</translation>
  </message>
  <message>
   <source>CreateBootBin</source>
   <translation>Utwórz obraz bootloadera</translation>
  </message>
  <message>
   <source>Firmware Change</source>
   <translation>Zmiana oprogramowania</translation>
  </message>
  <message>
   <source>StatusClr</source>
   <translation>Kasuj status</translation>
  </message>
  <message>
   <source>StatusGet</source>
   <translation>Odczytaj status</translation>
  </message>
  <message>
   <source>StatusSet</source>
   <translation>Ustaw status</translation>
  </message>
  <message>
   <source>GetFFT</source>
   <translation>Pobierz FFT</translation>
  </message>
  <message>
   <source>External flash verify %p%</source>
   <translation>Weryfikacja pamięci zewnętrznej %p%</translation>
  </message>
  <message>
   <source>External flash write %p%</source>
   <translation>Zapis pamięci zewnętrznej %p%</translation>
  </message>
  <message>
   <source>Flash %p%</source>
   <translation>Flash %p%</translation>
  </message>
  <message>
   <source>DMX In/Out</source>
   <translation>DMX wej./wyj.</translation>
  </message>
  <message>
   <source>Streams</source>
   <translation>Strumienie</translation>
  </message>
  <message>
   <source>Patching</source>
   <translation>Krosowanie</translation>
  </message>
  <message>
   <source>Globals</source>
   <translation>Globalne</translation>
  </message>
  <message>
   <source>Get Device On Time</source>
   <translation>Odczytaj czas włączenia urządzenia</translation>
  </message>
  <message>
   <source>Get Streams Transition Time</source>
   <translation>Odczytaj czas przejścia strumieni</translation>
  </message>
  <message>
   <source>[s]</source>
   <translation>[s]</translation>
  </message>
  <message>
   <source>File</source>
   <translation>Plik</translation>
  </message>
  <message>
   <source>Language</source>
   <translation>Język</translation>
  </message>
  <message>
   <source>Exit</source>
   <translation>Zakończ</translation>
  </message>
  <message>
   <source>Orvel - info</source>
   <translation>Orvel - informacje</translation>
  </message>
  <message>
   <source>Polish</source>
   <translation>Polski</translation>
  </message>
  <message>
   <source>English</source>
   <translation>Angielski</translation>
  </message>
  <message>
   <source>Deutsch</source>
   <translation>Niemiecki</translation>
  </message>
 </context>
</TS>
