#pragma once

#include "DataConf.h"

#include <QString>

#include <cstdint>
#include <vector>

// The two control tables of the processor, infrared remote codes and RS-232 command codes:
// what each byte stands for, the defaults, the check for codes used twice and the table files.
// Nothing here touches a widget; the system settings page edits, sends and prompts.
namespace tablecodes {

enum class TableKind { Infrared, Rs232 };

using TableBytes = uint8_t[kControlTableSize];

// One byte of a table: its field, the name the duplicate message gives it (English, and the
// Chinese one where it differs; empty for a byte that is never named) and whether the check
// counts it.
struct CodeEntry
{
    int byte;
    const char* field;
    const char* english; // UTF-8, leading blank as the message joins it
    const char* chinese; // UTF-8; null when the Chinese name is the English one
    bool counted;
};

// Every byte of the kind, in the order the name list walks them (unnamed bytes last).
const std::vector<CodeEntry>& entries(TableKind kind);

_ir_data defaultInfrared();
_rs232_data defaultRs232();

// The names of the entries holding `code`, joined as the duplicate message shows them
// (language 0 English, otherwise Chinese).
QString nameList(TableKind kind, const TableBytes& table, uint8_t code, uchar language);

// Empty when no counted code is used twice; otherwise, for each such code upwards, a line
// feed, a carriage return, the code as two upper-case hex digits, ":" and its name list.
// Only the entries among the first heldBytes bytes count (a whole-unit file holds 64).
QString duplicateReport(TableKind kind, const TableBytes& table, uchar language,
                        int heldBytes = kControlTableSize);

// True when no counted code among the first heldBytes bytes is used twice.
bool passesDuplicateCheck(TableKind kind, const TableBytes& table, int heldBytes = kControlTableSize);

// The warning a failed check shows: its title and its text in the language.
QString duplicateTitle(TableKind kind, uchar language);
QString duplicateText(const QString& report, uchar language);

// The table files (".kcf", ".ks2") hold exactly the 70 table bytes. Each returns an empty
// text on success, otherwise the reason; on failure `table` and the file stay as they were.
// A file that is no regular file of 70 bytes is refused before anything of it is read.
QString readTableFile(const QString& path, TableBytes& table);
QString writeTableFile(const QString& path, const TableBytes& table);

} // namespace tablecodes
