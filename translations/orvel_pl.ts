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
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Oprogramowanie konfiguracyjne sterownika Orvel&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;img src=&quot;:/res/images/logo.png&quot; /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;www.orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Orvel Lighting Systems Sp. z o.o.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;ul. Świetlna 14&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;60-325 Poznań&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Polska&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;tel. +48 61 555 27 31&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;faks +48 61 555 27 32&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;e-mail: service@orvel-lighting.pl&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>Wejście DMX</translation>
    </message>
    <message>
        <source>Output DMX</source>
        <translation>Wyjście DMX</translation>
    </message>
    <message>
        <source>Stream %0</source>
        <translation>Strumień %0</translation>
    </message>
    <message>
        <source>DMX input %0</source>
        <translation>Wejście DMX %0</translation>
    </message>
    <message>
        <source>Play the music again from the start at its end</source>
        <translation>Po dojściu do końca odtwarzaj muzykę ponownie od początku</translation>
    </message>
</context>
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Connect OK</source>
        <translation>Połączenie OK</translation>
    </message>
    <message>
        <source>Connect ERROR</source>
        <translation>Błąd połączenia</translation>
    </message>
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
        <translation>Odczyt z urządzenia Orvel</translation>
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
        <translation>Błąd</translation>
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
        <translation>Zapis do zewnętrznej pamięci flash urządzenia Orvel</translation>
    </message>
    <message>
        <source>Data(hex)</source>
        <translation>Dane(hex)</translation>
    </message>
    <message>
        <source>Read External Flash From Orvel</source>
        <translation>Odczyt zewnętrznej pamięci flash urządzenia Orvel</translation>
    </message>
    <message>
        <source>ReadExternalFlashFromAddress error</source>
        <translation>Błąd odczytu zewnętrznej pamięci flash</translation>
    </message>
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
        <translation>Częst. dolna</translation>
    </message>
    <message>
        <source>Freq right</source>
        <translation>Częst. górna</translation>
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
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>USB Connection problem</source>
        <translation>Problem z połączeniem USB</translation>
    </message>
    <message>
        <source>GetMusicConfiguration Error! 
Check USB Cable
Repeat? </source>
        <translation>Błąd odczytu konfiguracji! 
Sprawdź kabel USB
Powtórzyć? </translation>
    </message>
    <message>
        <source>Configuration %0 Set - Error</source>
        <translation>Konfiguracja %0 - błąd zapisu</translation>
    </message>
    <message>
        <source>Configuration %0 Set - Error
Check USB Cable!
Continue?</source>
        <translation>Konfiguracja %0 - błąd zapisu
Sprawdź kabel USB!
Kontynuować?</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Wczytaj plik</translation>
    </message>
    <message>
        <source>Orvel Configuration (*.cfg731)</source>
        <translation>Konfiguracja Orvel (*.cfg731)</translation>
    </message>
    <message>
        <source>Orvel Single Configuration (*.cfg731_Single)</source>
        <translation>Pojedyncza konfiguracja Orvel (*.cfg731_Single)</translation>
    </message>
    <message>
        <source>It cannot be opened: %1</source>
        <translation>Nie można otworzyć pliku: %1</translation>
    </message>
    <message>
        <source>It is not an Orvel configuration file.</source>
        <translation>To nie jest plik konfiguracji Orvel.</translation>
    </message>
    <message>
        <source>It is not an Orvel single configuration file.</source>
        <translation>To nie jest plik pojedynczej konfiguracji Orvel.</translation>
    </message>
    <message>
        <source>It holds %1 bytes of configuration data instead of %2.</source>
        <translation>Liczba bajtów danych konfiguracji: %1 zamiast %2.</translation>
    </message>
    <message>
        <source>It is incomplete.</source>
        <translation>Plik jest niekompletny.</translation>
    </message>
    <message>
        <source>Its timer values are not numbers.</source>
        <translation>Zapisane w pliku czasy nie są liczbami.</translation>
    </message>
    <message>
        <source>The file %1 cannot be loaded.
%2
Nothing was changed.</source>
        <translation>Nie można wczytać pliku %1.
%2
Nic nie zostało zmienione.</translation>
    </message>
    <message>
        <source>Not every byte could be written.</source>
        <translation>Nie wszystkie bajty udało się zapisać.</translation>
    </message>
    <message>
        <source>The file %1 could not be saved.
%2
Any earlier file of that name was left as it was.</source>
        <translation>Nie udało się zapisać pliku %1.
%2
Wcześniejszy plik o tej nazwie pozostał bez zmian.</translation>
    </message>
    <message>
        <source>The file %1 could not be saved.
%2
The file may now be incomplete.</source>
        <translation>Nie udało się zapisać pliku %1.
%2
Plik może być teraz niekompletny.</translation>
    </message>
    <message>
        <source>The file holds no timer values; the timers were left as they were</source>
        <translation>Plik nie zawiera wartości czasów; czasy pozostały bez zmian</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edycja</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Cofnij</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ponów</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Widok</translation>
    </message>
    <message>
        <source>Logarithmic frequency axis</source>
        <translation>Logarytmiczna oś częstotliwości</translation>
    </message>
    <message>
        <source>Installing firmware %1%</source>
        <translation>Instalowanie firmware: %1%</translation>
    </message>
    <message>
        <source>Reading configurations %1/%2</source>
        <translation>Odczyt konfiguracji %1/%2</translation>
    </message>
    <message>
        <source>Writing configurations %1/%2</source>
        <translation>Zapis konfiguracji %1/%2</translation>
    </message>
    <message>
        <source>Install the firmware in %1 on the attached Orvel?</source>
        <translation>Zainstalować firmware z pliku %1 w podłączonym urządzeniu Orvel?</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened.
The program opens configuration files (*.cfg731), single configuration files (*.cfg731_Single) and upgrade files (*.upg).</source>
        <translation>Nie można otworzyć pliku %1.
Program otwiera pliki konfiguracji (*.cfg731), pliki pojedynczej konfiguracji (*.cfg731_Single) i pliki aktualizacji (*.upg).</translation>
    </message>
    <message>
        <source>Configuration %1 holds the program&apos;s defaults, not data read from the Orvel or a file. Sending writes these defaults over what the Orvel holds.</source>
        <translation>Konfiguracja %1 zawiera ustawienia domyślne programu, a nie dane odczytane z urządzenia Orvel lub z pliku. Wysłanie zastąpi tymi ustawieniami dane zapisane w urządzeniu Orvel.</translation>
    </message>
    <message>
        <source>Configurations %1 hold the program&apos;s defaults, not data read from the Orvel or a file. Sending writes these defaults over what the Orvel holds.</source>
        <translation>Konfiguracje %1 zawierają ustawienia domyślne programu, a nie dane odczytane z urządzenia Orvel lub z pliku. Wysłanie zastąpi tymi ustawieniami dane zapisane w urządzeniu Orvel.</translation>
    </message>
    <message>
        <source>Configuration Set</source>
        <translation>Wyślij konfigurację</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>Wyślij wszystkie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Unsent changes</source>
        <translation>Niewysłane zmiany</translation>
    </message>
    <message>
        <source>Send to the Orvel</source>
        <translation>Wyślij do urządzenia Orvel</translation>
    </message>
    <message>
        <source>Save to file...</source>
        <translation>Zapisz do pliku...</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Read %1 configurations from the Orvel</source>
        <translation>Odczytano %1 konfiguracji z urządzenia Orvel</translation>
    </message>
    <message>
        <source>Read no configuration from the Orvel; reading stopped at 1</source>
        <translation>Nie odczytano żadnej konfiguracji z urządzenia Orvel; odczyt przerwano na konfiguracji 1</translation>
    </message>
    <message>
        <source>Read configuration 1 of %1; reading stopped at 2</source>
        <translation>Odczytano konfigurację 1 z %1; odczyt przerwano na konfiguracji 2</translation>
    </message>
    <message>
        <source>Read configurations 1-%1 of %2; reading stopped at %3</source>
        <translation>Odczytano konfiguracje 1-%1 z %2; odczyt przerwano na konfiguracji %3</translation>
    </message>
    <message>
        <source>Nothing was read: the Orvel did not answer</source>
        <translation>Nic nie odczytano: urządzenie Orvel nie odpowiada</translation>
    </message>
    <message>
        <source>Wrote and verified %1 configurations; the Orvel took them up</source>
        <translation>Zapisano i sprawdzono %1 konfiguracji; urządzenie Orvel je przyjęło</translation>
    </message>
    <message>
        <source>Wrote no configuration; writing stopped at 1, the Orvel keeps what it held</source>
        <translation>Nie zapisano żadnej konfiguracji; zapis przerwano na konfiguracji 1, urządzenie Orvel zachowuje poprzednie dane</translation>
    </message>
    <message>
        <source>Wrote and verified configurations 1-%1 of %2; writing stopped at %3, the Orvel keeps what it held from there on</source>
        <translation>Zapisano i sprawdzono konfiguracje 1-%1 z %2; zapis przerwano na konfiguracji %3, od niej dalej urządzenie Orvel zachowuje poprzednie dane</translation>
    </message>
    <message>
        <source>Configuration Set cancelled; nothing was sent</source>
        <translation>Wysyłanie konfiguracji anulowano; nic nie wysłano</translation>
    </message>
    <message>
        <source>Nothing was written: the Orvel did not answer</source>
        <translation>Nic nie zapisano: urządzenie Orvel nie odpowiada</translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation>Wczytano %1</translation>
    </message>
    <message>
        <source>Could not load %1</source>
        <translation>Nie wczytano %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Zapisano %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Nie zapisano %1</translation>
    </message>
    <message>
        <source>Install %1 on the attached Orvel? Do not unplug it until the log says the firmware is installed.</source>
        <translation>Zainstalować %1 w podłączonym urządzeniu Orvel? Nie odłączaj go, dopóki dziennik nie poinformuje, że firmware jest zainstalowany.</translation>
    </message>
    <message>
        <source>Install %1 on the Orvel %2? Do not unplug it until the log says the firmware is installed.</source>
        <translation>Zainstalować %1 w urządzeniu Orvel %2? Nie odłączaj go, dopóki dziennik nie poinformuje, że firmware jest zainstalowany.</translation>
    </message>
    <message>
        <source>Firmware Change</source>
        <translation>Zmiana firmware</translation>
    </message>
    <message>
        <source>The firmware is being installed. Closing the program now could leave the Orvel without working firmware. Wait until the log says how the firmware change ended.</source>
        <translation>Trwa instalacja firmware. Zamknięcie programu teraz może zostawić urządzenie Orvel bez działającego firmware. Poczekaj, aż dziennik poinformuje, jak zakończyła się zmiana firmware.</translation>
    </message>
    <message>
        <source>Program version %1</source>
        <translation>Wersja programu %1</translation>
    </message>
    <message>
        <source>Mode: bootloader</source>
        <translation>Tryb: bootloader</translation>
    </message>
    <message>
        <source>Mode: application</source>
        <translation>Tryb: aplikacja</translation>
    </message>
    <message>
        <source>The HEX file gives no byte for the application section (0x08004000-0x0803FFFF); no upgrade file was written.</source>
        <translation>Plik HEX nie zawiera ani jednego bajtu sekcji aplikacji (0x08004000-0x0803FFFF); nie zapisano pliku aktualizacji.</translation>
    </message>
    <message>
        <source>The HEX file gives no byte for the bootloader area (0x08000000-0x08003FFF); no image was written.</source>
        <translation>Plik HEX nie zawiera ani jednego bajtu obszaru bootloadera (0x08000000-0x08003FFF); nie zapisano żadnego obrazu.</translation>
    </message>
    <message>
        <source>Running numbers end at %1: %2 images from number %3 on would pass it, and their serial numbers would be too long. No image was written.</source>
        <translation>Numery kolejne kończą się na %1: %2 obrazów od numeru %3 przekroczyłoby tę granicę, a ich numery seryjne byłyby za długie. Nie zapisano żadnego obrazu.</translation>
    </message>
    <message>
        <source>Preview with music...</source>
        <translation>Podgląd z muzyką...</translation>
    </message>
    <message>
        <source>End preview</source>
        <translation>Zakończ podgląd</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Preview with music</source>
        <translation>Podgląd z muzyką</translation>
    </message>
    <message>
        <source>Sound files (*.wav *.flac *.ogg *.oga *.mp3 *.aif *.aiff);;All files (*)</source>
        <translation>Pliki dźwiękowe (*.wav *.flac *.ogg *.oga *.mp3 *.aif *.aiff);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>%1 holds no sound.</source>
        <translation>%1 nie zawiera dźwięku.</translation>
    </message>
    <message>
        <source>%1 is not a sound file this program reads (WAV, FLAC, Ogg/Vorbis, MP3).</source>
        <translation>%1 nie jest plikiem dźwiękowym, który ten program odczytuje (WAV, FLAC, Ogg/Vorbis, MP3).</translation>
    </message>
    <message>
        <source>%1 cannot be previewed: sample rates from 8 to 192 kHz and one to eight channels are read.</source>
        <translation>Nie można odtworzyć podglądu %1: odczytywane są częstotliwości próbkowania od 8 do 192 kHz i od jednego do ośmiu kanałów.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>Nie można otworzyć %1.</translation>
    </message>
    <message>
        <source>Preview of %1 — not the Orvel</source>
        <translation>Podgląd %1 — to nie Orvel</translation>
    </message>
    <message>
        <source>Preview of %1 started%2</source>
        <translation>Rozpoczęto podgląd %1%2</translation>
    </message>
    <message>
        <source> (no sound output: silent, on the clock)</source>
        <translation> (brak wyjścia dźwięku: bez dźwięku, według zegara)</translation>
    </message>
    <message>
        <source>Wrote and verified configurations 1-%1 of %2; writing stopped at %3, and the Orvel did not take up the ones written</source>
        <translation>Zapisano i sprawdzono konfiguracje 1-%1 z %2; zapis zatrzymał się na %3, a urządzenie Orvel nie przyjęło zapisanych</translation>
    </message>
    <message>
        <source>... and %1 more (listed in the log)</source>
        <translation>... i %1 więcej (wymienione w dzienniku)</translation>
    </message>
    <message>
        <source>These values lie outside what the editors allow:
%1

Write the configurations to the Orvel as they are?</source>
        <translation>Te wartości wykraczają poza to, na co pozwalają edytory:
%1

Zapisać konfiguracje w urządzeniu Orvel bez zmian?</translation>
    </message>
    <message>
        <source>Its streams transition time of %1 s lies outside 0-20 s.</source>
        <translation>Jego czas przejścia strumieni %1 s leży poza zakresem 0-20 s.</translation>
    </message>
    <message>
        <source>Its device on time of %1 s lies outside 0-20 s.</source>
        <translation>Jego czas włączenia urządzenia %1 s leży poza zakresem 0-20 s.</translation>
    </message>
    <message>
        <source>Sent the file&apos;s timers to the Orvel: %1</source>
        <translation>Wysłano czasy z pliku do urządzenia Orvel: %1</translation>
    </message>
    <message>
        <source>The Orvel did not take the file&apos;s timers: %1</source>
        <translation>Urządzenie Orvel nie przyjęło czasów z pliku: %1</translation>
    </message>
    <message>
        <source>The file&apos;s timers equal those shown, nothing was sent for them: %1</source>
        <translation>Czasy z pliku są równe wyświetlanym, nic dla nich nie wysłano: %1</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Otwórz...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Configuration Get</source>
        <translation>Pobierz konfigurację</translation>
    </message>
    <message>
        <source>Firmware Change...</source>
        <translation>Zmiana firmware...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Orvel configuration files (*.cfg731 *.cfg731_Single);;All files (*)</source>
        <translation>Pliki konfiguracji Orvel (*.cfg731 *.cfg731_Single);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>at most %1 s</source>
        <translation>najwyżej %1 s</translation>
    </message>
    <message>
        <source>at least %1 s</source>
        <translation>co najmniej %1 s</translation>
    </message>
    <message>
        <source>%1 s not taken: %2</source>
        <translation>Nie przyjęto %1 s: %2</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>Konfiguracje</translation>
    </message>
    <message>
        <source>Configuration %1: %2</source>
        <translation>Konfiguracja %1: %2</translation>
    </message>
    <message>
        <source>Configuration %1 is not on the Orvel.</source>
        <translation>Konfiguracji %1 nie ma w urządzeniu Orvel.</translation>
    </message>
    <message>
        <source>Configurations %1 are not on the Orvel.</source>
        <translation>Konfiguracji %1 nie ma w urządzeniu Orvel.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>Neither timer is on the Orvel as shown.</source>
        <translation>Żadnego z czasów nie ma w urządzeniu Orvel w pokazanej postaci.</translation>
    </message>
    <message>
        <source>The device on time is not on the Orvel as shown.</source>
        <translation>Czasu włączenia urządzenia nie ma w urządzeniu Orvel w pokazanej postaci.</translation>
    </message>
    <message>
        <source>The streams transition time is not on the Orvel as shown.</source>
        <translation>Czasu przejścia strumieni nie ma w urządzeniu Orvel w pokazanej postaci.</translation>
    </message>
    <message>
        <source>Configuration %1 is saved in %2.</source>
        <translation>Konfiguracja %1 jest zapisana w pliku %2.</translation>
    </message>
    <message>
        <source>Configurations %1 are saved in %2.</source>
        <translation>Konfiguracje %1 są zapisane w pliku %2.</translation>
    </message>
    <message>
        <source>Configuration %1 is in no file: Discard loses it.</source>
        <translation>Konfiguracji %1 nie ma w żadnym pliku: „Odrzuć” ją utraci.</translation>
    </message>
    <message>
        <source>Configurations %1 are in no file: Discard loses them.</source>
        <translation>Konfiguracji %1 nie ma w żadnym pliku: „Odrzuć” je utraci.</translation>
    </message>
    <message>
        <source>The device on time is in no file: Discard loses it.</source>
        <translation>Czasu włączenia urządzenia nie ma w żadnym pliku: „Odrzuć” go utraci.</translation>
    </message>
    <message>
        <source>The streams transition time is in no file: Discard loses it.</source>
        <translation>Czasu przejścia strumieni nie ma w żadnym pliku: „Odrzuć” go utraci.</translation>
    </message>
    <message>
        <source>configuration %1</source>
        <translation>konfiguracja %1</translation>
    </message>
    <message>
        <source>configurations %1</source>
        <translation>konfiguracje %1</translation>
    </message>
    <message>
        <source>Wrote and verified %1; the Orvel took it up</source>
        <translation>Zapisano i sprawdzono: %1; urządzenie Orvel ją przyjęło</translation>
    </message>
    <message>
        <source>Wrote and verified %1, but the Orvel did not take it up</source>
        <translation>Zapisano i sprawdzono: %1, ale urządzenie Orvel jej nie przyjęło</translation>
    </message>
    <message>
        <source>Wrote and verified %1; the Orvel took them up</source>
        <translation>Zapisano i sprawdzono: %1; urządzenie Orvel je przyjęło</translation>
    </message>
    <message>
        <source>Wrote and verified %1, but the Orvel did not take them up</source>
        <translation>Zapisano i sprawdzono: %1, ale urządzenie Orvel ich nie przyjęło</translation>
    </message>
    <message>
        <source>Wrote no configuration; writing stopped at %1, the Orvel keeps what it held</source>
        <translation>Nie zapisano żadnej konfiguracji; zapis przerwano na konfiguracji %1, urządzenie Orvel zachowuje poprzednie dane</translation>
    </message>
    <message>
        <source>Wrote and verified %1; writing stopped at %2, and the Orvel did not take up the ones written</source>
        <translation>Zapisano i sprawdzono: %1; zapis przerwano na konfiguracji %2, a urządzenie Orvel nie przyjęło zapisanych</translation>
    </message>
    <message>
        <source>Wrote and verified %1; writing stopped at %2, the Orvel keeps what it held for %3</source>
        <translation>Zapisano i sprawdzono: %1; zapis przerwano na konfiguracji %2, dla pozostałych (%3) urządzenie Orvel zachowuje poprzednie dane</translation>
    </message>
    <message>
        <source>The Orvel holds every configuration as shown; nothing was sent</source>
        <translation>Urządzenie Orvel ma wszystkie konfiguracje w pokazanej postaci; nic nie wysłano</translation>
    </message>
    <message>
        <source>Send changed configurations cancelled; nothing was sent</source>
        <translation>Wysyłanie zmienionych konfiguracji anulowano; nic nie wysłano</translation>
    </message>
    <message>
        <source>Send changed configurations</source>
        <translation>Wyślij zmienione konfiguracje</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Instrukcja obsługi</translation>
    </message>
    <message>
        <source>The user guide is not installed: %1 is missing.</source>
        <translation>Instrukcja obsługi nie jest zainstalowana: brak pliku %1.</translation>
    </message>
    <message>
        <source>No program to show the user guide %1 was found.</source>
        <translation>Nie znaleziono programu, który wyświetli instrukcję obsługi %1.</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Zapętl</translation>
    </message>
    <message>
        <source>Wrote and verified %1 configurations, but the Orvel did not take them up</source>
        <translation>Zapisano i sprawdzono %1 konfiguracji, ale urządzenie Orvel ich nie przyjęło</translation>
    </message>
    <message>
        <source>Firmware: %1</source>
        <translation>Firmware: %1</translation>
    </message>
    <message>
        <source>The HEX file cannot be read; no upgrade file was written.</source>
        <translation>Nie można odczytać pliku HEX; nie zapisano pliku aktualizacji.</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Anulowano</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>nieznany</translation>
    </message>
    <message>
        <source>the device on time</source>
        <translation>czas włączenia urządzenia</translation>
    </message>
    <message>
        <source>the streams transition time</source>
        <translation>czas przejścia strumieni</translation>
    </message>
    <message>
        <source>The Orvel did not tell %1, so it is not known. Save 0.0 s in its place?</source>
        <translation>Urządzenie Orvel nie podało wartości: %1, więc jest ona nieznana. Zapisać w jej miejsce 0,0 s?</translation>
    </message>
    <message>
        <source>The Orvel did not tell %1, so they are not known. Save 0.0 s in their place?</source>
        <translation>Urządzenie Orvel nie podało wartości: %1, więc są one nieznane. Zapisać w ich miejsce 0,0 s?</translation>
    </message>
    <message>
        <source>Nothing was saved; not known: %1</source>
        <translation>Nic nie zapisano; nieznane: %1</translation>
    </message>
    <message>
        <source>Saved %1 with 0.0 s in place of %2, which the Orvel did not tell</source>
        <translation>Zapisano %1 z wartością 0,0 s w miejsce: %2, której urządzenie Orvel nie podało</translation>
    </message>
    <message>
        <source>The Orvel&apos;s timers are not known; sent the file&apos;s: %1</source>
        <translation>Czasy w urządzeniu Orvel nie są znane; wysłano czasy z pliku: %1</translation>
    </message>
    <message>
        <source>Configuration %1 was not read from the Orvel in this run; what the Orvel holds there is not known.</source>
        <translation>Konfiguracji %1 nie odczytano z urządzenia Orvel w tej sesji; nie wiadomo, co urządzenie w niej przechowuje.</translation>
    </message>
    <message>
        <source>Configurations %1 were not read from the Orvel in this run; what the Orvel holds there is not known.</source>
        <translation>Konfiguracji %1 nie odczytano z urządzenia Orvel w tej sesji; nie wiadomo, co urządzenie w nich przechowuje.</translation>
    </message>
    <message>
        <source>Configuration %1 is stored on the Orvel, but the Orvel did not take it up.</source>
        <translation>Konfiguracja %1 jest zapisana w urządzeniu Orvel, ale urządzenie jej nie przyjęło.</translation>
    </message>
    <message>
        <source>Configurations %1 are stored on the Orvel, but the Orvel did not take them up.</source>
        <translation>Konfiguracje %1 są zapisane w urządzeniu Orvel, ale urządzenie ich nie przyjęło.</translation>
    </message>
    <message>
        <source>(not taken up)</source>
        <translation>(nieprzyjęte)</translation>
    </message>
    <message>
        <source>Orvel unit</source>
        <translation>Urządzenie Orvel</translation>
    </message>
    <message>
        <source>Orvel without a serial number</source>
        <translation>Orvel bez numeru seryjnego</translation>
    </message>
    <message>
        <source>busy in another program</source>
        <translation>zajęte przez inny program</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>nie można otworzyć</translation>
    </message>
    <message>
        <source>bootloader</source>
        <translation>bootloader</translation>
    </message>
    <message>
        <source>application</source>
        <translation>aplikacja</translation>
    </message>
    <message>
        <source>firmware %1</source>
        <translation>oprogramowanie %1</translation>
    </message>
    <message>
        <source>Choose an Orvel...</source>
        <translation>Wybierz urządzenie Orvel...</translation>
    </message>
    <message>
        <source>%1 · not attached</source>
        <translation>%1 · niepodłączone</translation>
    </message>
    <message>
        <source>No Orvel attached</source>
        <translation>Brak podłączonego Orvela</translation>
    </message>
    <message>
        <source>Several Orvels are attached, but none can be opened.</source>
        <translation>Podłączono kilka urządzeń Orvel, ale żadnego nie można otworzyć.</translation>
    </message>
    <message>
        <source>Several Orvels are attached. Which one is the command for?</source>
        <translation>Podłączono kilka urządzeń Orvel. Do którego jest to polecenie?</translation>
    </message>
    <message>
        <source>Wait until the running command has ended.</source>
        <translation>Poczekaj, aż bieżące polecenie się zakończy.</translation>
    </message>
    <message>
        <source>This window now works with %1.</source>
        <translation>To okno pracuje teraz z %1.</translation>
    </message>
    <message>
        <source>%1: configuration %2 is not on it as shown.</source>
        <translation>%1: konfiguracji %2 nie ma w urządzeniu w pokazanej postaci.</translation>
    </message>
    <message>
        <source>%1: configurations %2 are not on it as shown.</source>
        <translation>%1: konfiguracji %2 nie ma w urządzeniu w pokazanej postaci.</translation>
    </message>
    <message>
        <source>%1: the timers are not on it as shown.</source>
        <translation>%1: czasów nie ma w urządzeniu w pokazanej postaci.</translation>
    </message>
    <message>
        <source>Other Orvels have edits that are not on them:</source>
        <translation>Inne urządzenia Orvel mają zmiany, których w nich nie ma:</translation>
    </message>
    <message>
        <source>Send to all units cancelled; nothing was sent</source>
        <translation>Wysyłanie do wszystkich urządzeń anulowane; nic nie wysłano</translation>
    </message>
    <message>
        <source>Write configurations 1-16 as shown to %1?</source>
        <translation>Zapisać konfiguracje 1-16 w pokazanej postaci do: %1?</translation>
    </message>
    <message>
        <source>Writing configurations to %1</source>
        <translation>Zapisywanie konfiguracji do %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Send to all units...</source>
        <translation>Wyślij do wszystkich urządzeń...</translation>
    </message>
    <message>
        <source>Copy from another Orvel...</source>
        <translation>Kopiuj z innego urządzenia Orvel...</translation>
    </message>
    <message>
        <source>%1: configuration %2</source>
        <translation>%1: konfiguracja %2</translation>
    </message>
    <message>
        <source>%1: all configurations</source>
        <translation>%1: wszystkie konfiguracje</translation>
    </message>
    <message>
        <source>What is copied into this Orvel&apos;s set (one undo step):</source>
        <translation>Co skopiować do zestawu tego urządzenia (jeden krok cofania):</translation>
    </message>
    <message>
        <source>Copy all configurations from %1</source>
        <translation>Kopiowanie wszystkich konfiguracji z %1</translation>
    </message>
    <message>
        <source>Copy configuration %1 from %2</source>
        <translation>Kopiowanie konfiguracji %1 z %2</translation>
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
        <translation>Zmiana firmware</translation>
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
    <message>
        <source>Device on time</source>
        <translation>Czas włączenia urządzenia</translation>
    </message>
    <message>
        <source>Streams transition time</source>
        <translation>Czas przejścia strumieni</translation>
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
        <translation>Przekroczono limit czasu USB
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
        <translation>Uszkodzony plik aktualizacji: liczba bajtów obrazu %1 zamiast %2</translation>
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
        <translation>Przekroczono limit czasu USB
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
        <translation>Zapis firmware ... </translation>
    </message>
    <message>
        <source>First differing address: 0x%1, differing bytes: %2</source>
        <translation>Pierwszy różniący się adres: 0x%1, różniących się bajtów: %2</translation>
    </message>
    <message>
        <source>Firmware %1 installed; the Orvel restarted in application mode</source>
        <translation>Firmware %1 zainstalowany; Orvel uruchomił się ponownie w trybie aplikacji</translation>
    </message>
    <message>
        <source>The firmware was written and verified, but the Orvel did not restart in its application; it stays in bootloader mode. Re-plug it or install again.</source>
        <translation>Firmware został zapisany i zweryfikowany, ale Orvel nie uruchomił aplikacji; pozostaje w trybie bootloadera. Podłącz go ponownie lub zainstaluj firmware jeszcze raz.</translation>
    </message>
    <message>
        <source>The firmware was written and verified, but the Orvel did not answer after the restart; its mode is unknown. Re-plug it, and install again if it stays in bootloader mode.</source>
        <translation>Firmware został zapisany i zweryfikowany, ale Orvel nie odpowiedział po ponownym uruchomieniu; jego tryb jest nieznany. Podłącz go ponownie i zainstaluj firmware jeszcze raz, jeśli pozostanie w trybie bootloadera.</translation>
    </message>
    <message>
        <source>The firmware was written and verified and the Orvel restarted in application mode, but its version cannot be read. Re-plug it and check it with Configuration Get.</source>
        <translation>Firmware został zapisany i zweryfikowany, a Orvel uruchomił się ponownie w trybie aplikacji, ale nie można odczytać jego wersji. Podłącz go ponownie i sprawdź poleceniem Configuration Get.</translation>
    </message>
    <message>
        <source>Firmware not installed completely; the Orvel stays in bootloader mode. Run Firmware Change again.</source>
        <translation>Firmware nie został zainstalowany w całości; urządzenie Orvel pozostaje w trybie bootloadera. Uruchom ponownie zmianę firmware.</translation>
    </message>
    <message>
        <source>Firmware not installed; nothing was written to the Orvel</source>
        <translation>Firmware nie został zainstalowany; nic nie zapisano w urządzeniu Orvel</translation>
    </message>
</context>
<context>
    <name>MyItemDelagete</name>
    <message>
        <source>at most %1</source>
        <translation>najwyżej %1</translation>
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
        <translation>Charakterystyka x^%1</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>co najmniej %1</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>%1 of stream %2 in configuration %3</source>
        <translation>%1 strumienia %2 w konfiguracji %3</translation>
    </message>
    <message>
        <source>Output DMX %1 in configuration %2</source>
        <translation>Wyjście DMX %1 w konfiguracji %2</translation>
    </message>
    <message>
        <source>Edit in configuration %1</source>
        <translation>Zmiana w konfiguracji %1</translation>
    </message>
    <message>
        <source>Paste 1 cell</source>
        <translation>Wklej 1 komórkę</translation>
    </message>
    <message numerus="yes">
        <source>Paste %n cells</source>
        <translation>
            <numerusform>Wklej %n komórkę</numerusform>
            <numerusform>Wklej %n komórki</numerusform>
            <numerusform>Wklej %n komórek</numerusform>
        </translation>
    </message>
    <message>
        <source>Reset 1 cell</source>
        <translation>Przywróć 1 komórkę</translation>
    </message>
    <message numerus="yes">
        <source>Reset %n cells</source>
        <translation>
            <numerusform>Przywróć %n komórkę</numerusform>
            <numerusform>Przywróć %n komórki</numerusform>
            <numerusform>Przywróć %n komórek</numerusform>
        </translation>
    </message>
    <message>
        <source>Load %1</source>
        <translation>Wczytaj %1</translation>
    </message>
    <message>
        <source>Configuration Get</source>
        <translation>Pobierz konfigurację</translation>
    </message>
    <message>
        <source>Learn band for stream %1</source>
        <translation>Nauczenie pasma strumienia %1</translation>
    </message>
</context>
<context>
    <name>BandEditor</name>
    <message>
        <source>No stream · %1 Hz (bin %2) · level %3</source>
        <translation>Brak strumienia · %1 Hz (prążek %2) · poziom %3</translation>
    </message>
    <message>
        <source>Stream %1 · %2 Hz (bin %3) · level %4 · threshold %5 · DMX level %6 · %7</source>
        <translation>Strumień %1 · %2 Hz (prążek %3) · poziom %4 · próg %5 · poziom DMX %6 · %7</translation>
    </message>
    <message>
        <source>not patched</source>
        <translation>bez przypisania</translation>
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
        <translation>Naucz pasmo tutaj</translation>
    </message>
    <message>
        <source>Threshold %1 (any sound)</source>
        <translation>Próg %1 (każdy dźwięk)</translation>
    </message>
    <message>
        <source>Threshold %1 (%2 dBFS for a sine)</source>
        <translation>Próg %1 (%2 dBFS dla sinusa)</translation>
    </message>
    <message>
        <source>%1–%2 Hz</source>
        <translation>%1–%2 Hz</translation>
    </message>
    <message>
        <source>Stream %1 ← %2, threshold %3 · Enter / Esc</source>
        <translation>Strumień %1 ← %2, próg %3 · Enter / Esc</translation>
    </message>
    <message>
        <source>Stream %1 ← %2, threshold %3 · wider than a quarter of the spectrum · Enter / Esc</source>
        <translation>Strumień %1 ← %2, próg %3 · szersze niż ćwierć widma · Enter / Esc</translation>
    </message>
    <message>
        <source>Choose a stream first (a row of the stream table or its band): a learned band is for it</source>
        <translation>Najpierw wybierz strumień (wiersz tabeli strumieni lub jego pasmo): nauczone pasmo jest dla niego</translation>
    </message>
    <message>
        <source>Nothing to learn at %1 Hz: no sound there in the last seconds</source>
        <translation>Nie ma czego się nauczyć przy %1 Hz: w ostatnich sekundach nie było tam dźwięku</translation>
    </message>
    <message>
        <source>The proposed band is wider than a quarter of the spectrum: Enter takes it, Esc drops it</source>
        <translation>Proponowane pasmo jest szersze niż ćwierć widma: Enter je przyjmuje, Esc odrzuca</translation>
    </message>
</context>
<context>
    <name>DmxReadout</name>
    <message>
        <source>Input DMX %1: %2</source>
        <translation>Wejście DMX %1: %2</translation>
    </message>
    <message>
        <source>Output DMX %1: %2 · from stream %3</source>
        <translation>Wyjście DMX %1: %2 · ze strumienia %3</translation>
    </message>
    <message>
        <source>Output DMX %1: %2 · from DMX input %3</source>
        <translation>Wyjście DMX %1: %2 · z wejścia DMX %3</translation>
    </message>
    <message>
        <source>Output DMX %1: %2</source>
        <translation>Wyjście DMX %1: %2</translation>
    </message>
</context>
<context>
    <name>DeviceStatus</name>
    <message>
        <source>No Orvel attached</source>
        <translation>Brak podłączonego Orvela</translation>
    </message>
    <message>
        <source>Orvel attached</source>
        <translation>Orvel podłączony</translation>
    </message>
    <message>
        <source>Orvel attached but cannot be opened (permission denied)</source>
        <translation>Orvel podłączony, ale nie można go otworzyć (brak uprawnień)</translation>
    </message>
    <message>
        <source>Orvel attached but cannot be opened (busy in another program)</source>
        <translation>Orvel podłączony, ale nie można go otworzyć (zajęty przez inny program)</translation>
    </message>
    <message>
        <source>Orvel attached but cannot be opened</source>
        <translation>Orvel podłączony, ale nie można go otworzyć</translation>
    </message>
    <message>
        <source>Orvel %1 in bootloader mode</source>
        <translation>Orvel %1 w trybie bootloadera</translation>
    </message>
    <message>
        <source>Orvel %1</source>
        <translation>Orvel %1</translation>
    </message>
    <message>
        <source>An Orvel is attached but cannot be opened: permission denied. Install the udev rule (see the README) and re-plug it.</source>
        <translation>Orvel jest podłączony, ale nie można go otworzyć: brak uprawnień. Zainstaluj regułę udev (zob. README) i podłącz go ponownie.</translation>
    </message>
    <message>
        <source>An Orvel is attached but cannot be opened: it is busy in another program. Close that program and try again.</source>
        <translation>Orvel jest podłączony, ale nie można go otworzyć: jest zajęty przez inny program. Zamknij ten program i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>An Orvel is attached but cannot be opened. Re-plug it and try again.</source>
        <translation>Orvel jest podłączony, ale nie można go otworzyć. Podłącz go ponownie i spróbuj jeszcze raz.</translation>
    </message>
    <message>
        <source>%1 · firmware %2</source>
        <translation>%1 · firmware %2</translation>
    </message>
    <message>
        <source>%1 Orvels attached, none chosen</source>
        <translation>Podłączone urządzenia Orvel: %1, żadne nie wybrane</translation>
    </message>
</context>
<context>
    <name>CfgCheck</name>
    <message>
        <source>Configuration %1, stream %2: mode %3 is not a known mode</source>
        <translation>Konfiguracja %1, strumień %2: tryb %3 nie jest znanym trybem</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: multiplier %3 is above 99.9</source>
        <translation>Konfiguracja %1, strumień %2: mnożnik %3 przekracza 99.9</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: band edge at bin %3 is below bin 1</source>
        <translation>Konfiguracja %1, strumień %2: granica pasma w prążku %3 leży poniżej prążka 1</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: band edge at bin %3 is above bin 511</source>
        <translation>Konfiguracja %1, strumień %2: granica pasma w prążku %3 leży powyżej prążka 511</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: left band edge at bin %3 lies above the right one at bin %4</source>
        <translation>Konfiguracja %1, strumień %2: lewa granica pasma w prążku %3 leży powyżej prawej w prążku %4</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: threshold %3 is above 128</source>
        <translation>Konfiguracja %1, strumień %2: próg %3 przekracza 128</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: integration %3 is above 1024</source>
        <translation>Konfiguracja %1, strumień %2: całkowanie %3 przekracza 1024</translation>
    </message>
    <message>
        <source>Configuration %1, stream %2: characteristic %3 is not a known curve</source>
        <translation>Konfiguracja %1, strumień %2: charakterystyka %3 nie jest znaną krzywą</translation>
    </message>
    <message>
        <source>Configuration %1, DMX %2: source %3 is neither a stream nor a DMX input</source>
        <translation>Konfiguracja %1, DMX %2: źródło %3 nie jest ani strumieniem, ani wejściem DMX</translation>
    </message>
</context>
<context>
    <name>ConfigSession</name>
    <message>
        <source>not taken up by the Orvel</source>
        <translation>nieprzyjęta przez urządzenie Orvel</translation>
    </message>
    <message>
        <source>program defaults</source>
        <translation>ustawienia domyślne programu</translation>
    </message>
    <message>
        <source>loaded from %1</source>
        <translation>wczytano z pliku %1</translation>
    </message>
    <message>
        <source>saved to %1</source>
        <translation>zapisano w pliku %1</translation>
    </message>
    <message>
        <source>read from the Orvel</source>
        <translation>odczytano z urządzenia Orvel</translation>
    </message>
    <message>
        <source>sent to the Orvel</source>
        <translation>wysłano do urządzenia Orvel</translation>
    </message>
    <message>
        <source>%1, edited</source>
        <translation>%1, po zmianach</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>on the Orvel</source>
        <translation>w urządzeniu Orvel</translation>
    </message>
    <message>
        <source>not on the Orvel</source>
        <translation>brak w urządzeniu Orvel</translation>
    </message>
    <message>
        <source>on the Orvel: not known</source>
        <translation>w urządzeniu Orvel: nie wiadomo</translation>
    </message>
    <message>
        <source>copied from Orvel %1</source>
        <translation>skopiowana z urządzenia Orvel %1</translation>
    </message>
</context>
<context>
    <name>DeviceVersion</name>
    <message>
        <source>%1.%2 (revision %3)</source>
        <translation>%1.%2 (rewizja %3)</translation>
    </message>
</context>
<context>
    <name>GlobalTimers</name>
    <message>
        <source>device on time %1 s</source>
        <translation>czas włączenia urządzenia %1 s</translation>
    </message>
    <message>
        <source>streams transition time %1 s</source>
        <translation>czas przejścia strumieni %1 s</translation>
    </message>
</context>
<context>
    <name>DeviceTexts</name>
    <message>
        <source>The Orvel stopped answering. Check the USB cable, then unplug the Orvel and plug it in again.</source>
        <translation>Urządzenie Orvel przestało odpowiadać. Sprawdź kabel USB, a potem odłącz urządzenie Orvel i podłącz je ponownie.</translation>
    </message>
</context>
<context>
    <name>HexToBin</name>
    <message>
        <source>Line %1 is too short to be a record (an empty line?)</source>
        <translation>Wiersz %1 jest za krótki, by był rekordem (pusty wiersz?)</translation>
    </message>
    <message>
        <source>Line %1 does not begin with &quot;:&quot;</source>
        <translation>Wiersz %1 nie zaczyna się od ":"</translation>
    </message>
    <message>
        <source>Line %1: the byte count is not hexadecimal</source>
        <translation>Wiersz %1: liczba bajtów nie jest szesnastkowa</translation>
    </message>
    <message>
        <source>Line %1: the address is not hexadecimal</source>
        <translation>Wiersz %1: adres nie jest szesnastkowy</translation>
    </message>
    <message>
        <source>Line %1: the record type is not hexadecimal</source>
        <translation>Wiersz %1: typ rekordu nie jest szesnastkowy</translation>
    </message>
    <message>
        <source>Line %1: a data byte is not hexadecimal, or the line ends before its byte count</source>
        <translation>Wiersz %1: bajt danych nie jest szesnastkowy albo wiersz kończy się przed podaną liczbą bajtów</translation>
    </message>
    <message>
        <source>Line %1: the record type is not supported, or the extended address is not hexadecimal</source>
        <translation>Wiersz %1: typ rekordu nie jest obsługiwany albo adres rozszerzony nie jest szesnastkowy</translation>
    </message>
    <message>
        <source>Line %1: the record checksum does not match (the line is damaged)</source>
        <translation>Wiersz %1: suma kontrolna rekordu się nie zgadza (wiersz jest uszkodzony)</translation>
    </message>
    <message>
        <source>The file ends after line %1 without an end-of-file record (it is cut short)</source>
        <translation>Plik kończy się po wierszu %1 bez rekordu końca pliku (jest ucięty)</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>Nie można otworzyć pliku: %1</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Plik jest pusty</translation>
    </message>
    <message>
        <source>Lines 1 to %1 hold no data record</source>
        <translation>Wiersze od 1 do %1 nie zawierają żadnego rekordu danych</translation>
    </message>
    <message>
        <source>Line %1 goes on after its checksum (its byte count is wrong)</source>
        <translation>Wiersz %1 ciągnie się dalej po sumie kontrolnej (liczba bajtów jest błędna)</translation>
    </message>
</context>
</TS>
