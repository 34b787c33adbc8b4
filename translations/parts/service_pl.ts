<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
 <context>
  <name>Zerno_bootloader</name>
  <message>
   <source>Open File</source>
   <translation>Otwórz plik</translation>
  </message>
  <message>
   <source>Hex (*.hex)</source>
   <translation>Hex (*.hex)</translation>
  </message>
  <message>
   <source>HexToBin error: %1)</source>
   <translation>Błąd HexToBin: %1)</translation>
  </message>
  <message>
   <source>Error</source>
   <translation>Błąd</translation>
  </message>
  <message>
   <source>Save File</source>
   <translation>Zapisz plik</translation>
  </message>
  <message>
   <source>Upg (*.upg)</source>
   <translation>Upg (*.upg)</translation>
  </message>
  <message>
   <source>Cannot write the file %1</source>
   <translation>Nie można zapisać pliku %1</translation>
  </message>
  <message>
   <source>Production year</source>
   <translation>Rok produkcji</translation>
  </message>
  <message>
   <source>Year(YY)</source>
   <translation>Rok(RR)</translation>
  </message>
  <message>
   <source>Production week</source>
   <translation>Tydzień produkcji</translation>
  </message>
  <message>
   <source>Week(WW)</source>
   <translation>Tydzień(TT)</translation>
  </message>
  <message>
   <source>Production number</source>
   <translation>Numer produkcyjny</translation>
  </message>
  <message>
   <source>Number(NNNN)</source>
   <translation>Numer(NNNN)</translation>
  </message>
  <message>
   <source>Iterations</source>
   <translation>Liczba sztuk</translation>
  </message>
  <message>
   <source>Counter</source>
   <translation>Licznik</translation>
  </message>
  <message>
   <source>Read From Orvel</source>
   <translation>Odczyt z Orvel</translation>
  </message>
  <message>
   <source>Address (hex)</source>
   <translation>Adres (hex)</translation>
  </message>
  <message>
   <source>Length (dec)</source>
   <translation>Długość (dec)</translation>
  </message>
  <message>
   <source>error</source>
   <translation>błąd</translation>
  </message>
  <message>
   <source>Conversion error</source>
   <translation>Błąd konwersji</translation>
  </message>
  <message>
   <source>Fill pattern</source>
   <translation>Wzór wypełnienia</translation>
  </message>
  <message>
   <source>Number (dec)</source>
   <translation>Liczba (dec)</translation>
  </message>
  <message>
   <source>Address</source>
   <translation>Adres</translation>
  </message>
  <message>
   <source>Address(hex)</source>
   <translation>Adres(hex)</translation>
  </message>
  <message>
   <source>Bin (*.bin)</source>
   <translation>Bin (*.bin)</translation>
  </message>
  <message>
   <source>Length error</source>
   <translation>Błąd długości</translation>
  </message>
  <message>
   <source>Length should be aligned to 4</source>
   <translation>Długość powinna być wielokrotnością 4</translation>
  </message>
  <message>
   <source>WriteExternalFlashToAddress</source>
   <translation>Zapis do zewnętrznej pamięci flash (WriteExternalFlashToAddress)</translation>
  </message>
  <message>
   <source>ReadExternalFlashFromAddress</source>
   <translation>Odczyt zewnętrznej pamięci flash (ReadExternalFlashFromAddress)</translation>
  </message>
  <message>
   <source>Info</source>
   <translation>Informacja</translation>
  </message>
  <message>
   <source>Write OK</source>
   <translation>Zapis OK</translation>
  </message>
  <message>
   <source>memcmp</source>
   <translation>Dane odczytane różnią się od zapisanych (memcmp)</translation>
  </message>
  <message>
   <source>Write To External Flash Orvel</source>
   <translation>Zapis do zewnętrznej pamięci flash Orvel</translation>
  </message>
  <message>
   <source>Data(hex)</source>
   <translation>Dane(hex)</translation>
  </message>
  <message>
   <source>Read External Flash From Orvel</source>
   <translation>Odczyt zewnętrznej pamięci flash Orvel</translation>
  </message>
  <message>
   <source>ReadExternalFlashFromAddress error</source>
   <translation>Błąd odczytu zewnętrznej pamięci flash</translation>
  </message>
 </context>
 <context>
  <name>Upgrader</name>
  <message>
   <source>Apllication mode</source>
   <translation>Tryb aplikacji</translation>
  </message>
  <message>
   <source>Reset device</source>
   <translation>Restart urządzenia</translation>
  </message>
  <message>
   <source>USB timout
Check USB cable</source>
   <translation>Przekroczony czas USB
Sprawdź kabel USB</translation>
  </message>
  <message>
   <source>Disconnect</source>
   <translation>Rozłączanie</translation>
  </message>
  <message>
   <source>Connect</source>
   <translation>Łączenie</translation>
  </message>
  <message>
   <source>Serial:</source>
   <translation>Numer seryjny:</translation>
  </message>
  <message>
   <source>page write ERROR</source>
   <translation>BŁĄD zapisu strony</translation>
  </message>
  <message>
   <source>page read ERROR</source>
   <translation>BŁĄD odczytu strony</translation>
  </message>
  <message>
   <source>Compare ERROR</source>
   <translation>BŁĄD porównania</translation>
  </message>
  <message>
   <source>Writting External Flash ... </source>
   <translation>Zapis zewnętrznej pamięci flash ... </translation>
  </message>
  <message>
   <source>Error</source>
   <translation>Błąd</translation>
  </message>
  <message>
   <source>OK</source>
   <translation>OK</translation>
  </message>
  <message>
   <source>Verify External Flash ...  </source>
   <translation>Weryfikacja zewnętrznej pamięci flash ...  </translation>
  </message>
  <message>
   <source>read_buffer</source>
   <translation>read_buffer (odczytane)</translation>
  </message>
  <message>
   <source>ext_datas.data()</source>
   <translation>ext_datas.data() (oczekiwane)</translation>
  </message>
  <message>
   <source>Wrong file header</source>
   <translation>Błędny nagłówek pliku</translation>
  </message>
  <message>
   <source>Wrong file version</source>
   <translation>Błędna wersja pliku</translation>
  </message>
  <message>
   <source>Damaged upgrade file: the image holds %1 bytes instead of %2</source>
   <translation>Uszkodzony plik aktualizacji: obraz ma %1 bajtów zamiast %2</translation>
  </message>
  <message>
   <source>Damaged upgrade file: the application checksum does not match</source>
   <translation>Uszkodzony plik aktualizacji: suma kontrolna aplikacji się nie zgadza</translation>
  </message>
  <message>
   <source>Damaged upgrade file: the external flash checksum does not match</source>
   <translation>Uszkodzony plik aktualizacji: suma kontrolna zewnętrznej pamięci flash się nie zgadza</translation>
  </message>
  <message>
   <source>USB Timeout
Check USB Cable</source>
   <translation>Przekroczony czas USB
Sprawdź kabel USB</translation>
  </message>
  <message>
   <source>Bootloader Version Read Error</source>
   <translation>Błąd odczytu wersji bootloadera</translation>
  </message>
  <message>
   <source>Bootloader mode</source>
   <translation>Tryb bootloadera</translation>
  </message>
  <message>
   <source>Writting firmware ... </source>
   <translation>Zapis oprogramowania ... </translation>
  </message>
 </context>
</TS>
