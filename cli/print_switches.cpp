/*
 * Reads the three print switches from the settings store, one lookup each.
 */
#include "print_switches.h"

#include "storage/error_stream.h"
#include "storage/settings_store.h"

PrintSwitches switchesFromSettings() {
    ErrorStream err;
    const auto read = [&err](const char* key) {
        int value = 0;
        // A key that cannot be read, or that reads as 0, counts as off; any other integer counts
        // as on.
        return bFunSqlGetSettingsValue(err, QString::fromLatin1(key), value) && value != 0;
    };
    PrintSwitches switches;
    switches.strikeEmptyFields = read("strike_empty_fields");
    switches.printWithoutDots = read("print_without_dots");
    switches.clipTextFields = read("word_wrap");
    return switches;
}
