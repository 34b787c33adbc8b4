<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Zerno_bootloader</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>USB Connection problem</source>
        <translation>Problem z połączeniem USB</translation>
    </message>
    <message>
        <source>Device version error</source>
        <translation>Błąd wersji urządzenia</translation>
    </message>
    <message>
        <source>Please upgrade</source>
        <translation>Proszę zaktualizować oprogramowanie</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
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
        <source>Save File</source>
        <translation>Zapisz plik</translation>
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
        <translation>Nie można go otworzyć: %1</translation>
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
        <translation>Zawiera %1 bajtów danych konfiguracji zamiast %2.</translation>
    </message>
    <message>
        <source>It is incomplete.</source>
        <translation>Plik jest niekompletny.</translation>
    </message>
    <message>
        <source>It holds more data than a configuration file.</source>
        <translation>Zawiera więcej danych niż plik konfiguracji.</translation>
    </message>
    <message>
        <source>Its timer values are not numbers.</source>
        <translation>Zapisane w nim czasy nie są liczbami.</translation>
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
</context>
</TS>
