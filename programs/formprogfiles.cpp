// The program files of the program manager page: export and import of one program (".sgd"),
// of the five user programs (".agd") and of the whole unit (".adf").
#include "formprog.h"
#include "filereplacement.h"
#include "inputfile.h"
#include "logcategories.h"
#include "programfiles.h"
#include "programprompts.h"
#include "tablecodes.h"

#include "IDEVICE.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <optional>
#include <variant>

using namespace programfiles;

namespace {

using statustext::Wording;
using Kind = IUserPrompt::Kind;

// Export and import name each kind of file alike.
constexpr Wording kProgramFilesFilter{"single program File (*.sgd);;All program Files (*.agd)",
                                      "单个用户程式文件 (*.sgd);;全部用户程式文件 (*.agd)"};
// The whole-unit file's filter, shared by save_all_data and open_all_data, so the export and the
// import offer the same extension.
constexpr Wording kUnitFileFilter{"All data File (*.adf)", "整机数据文件 (*.adf)"};

constexpr Wording kSaveTitle{"Save", "保存"};
// Caption for a program-file export in general; exportSingle and exportFive then replace it with
// kSavingFile at their own start.
constexpr Wording kSavingFiles{"Save to files...", "保存到文件..."};
constexpr Wording kSavingFile{"Save to file...", "保存到文件..."};
constexpr Wording kSavingUnit{"Save all data to file...", "保存全部数据到文件..."};
constexpr Wording kReadingFailed{"读取数据出错...", "读取数据出错..."};
// Title of the progress dialog while either import sends programs to the unit.
constexpr Wording kDownloadTitle{"Download", "下载"};
constexpr Wording kDownloading{"Download files to unit.", "从电脑下载文件到机器"};

using programprompts::kTips;
// Title and text of the generic refusal, shown by refuseFile and used as the start of
// refuseImport's message for a bad value.
constexpr Wording kReadFile{"Read File", "读文件"};
constexpr Wording kFileError{"file error.", "文件错误."};
constexpr Wording kExportSuccess{"Export Success", "导出成功"};
constexpr Wording kSingleExportFail{"Export Fail, please retry.", "导出失败，请重试"};
constexpr Wording kExportFail{"Export Fail", "导出失败"};
// Shown when the selected slot was read completely but its first byte does not mark a stored
// program.
constexpr Wording kNothingToExport{"No program is stored here: nothing was exported.", "这里没有保存的程式，未导出"};
// Appended after the description of a FileBadValue when an export is refused.
constexpr Wording kSetTheValueAgain{
    "Set this value on its page and export again to make a backup that can be imported.",
    "请在其页面上重新设置该值后再导出，所得备份才能导入。"};
constexpr Wording kStoreTheProgramAgain{
    "Save this program again in Save Mode and export again to make a backup that can be imported.",
    "请用保存模式重新保存该程式后再导出，所得备份才能导入。"};
constexpr Wording kSetTheCodesApart{
    "Give these keys codes of their own on the settings page and export again to make a backup that can be imported.",
    "请在系统设置页面上为这些按键设置不同的代码后再导出，所得备份才能导入。"};
constexpr Wording kImportSuccess{"Import Success", "导入成功"};
constexpr Wording kImportFail{"Import Fail, Please retry.", "导入失败，请重试"};

// Reads per program: kSingleReadTries for the single and five-program exports, kUnitReadTries for
// the whole-unit export.
constexpr int kSingleReadTries = 5;
constexpr int kUnitReadTries = 6;
// writeWithRetry makes at most this many program writes, so a program goes out twice at most.
constexpr int kWriteTries = 2;
// Pause between one program's requests and the next one's.
constexpr int kProgramGapMs = 100;
// Wait after each program an import wrote, before the next step.
constexpr int kImportSettleMs = 900;
// Wait after each control table the whole-unit import handed on.
constexpr int kTableSettleMs = 500;

using views::device;

// Takes the language the device reports at the time of the call, not the page's LanguageWatch.
QString inDeviceLanguage(const Wording& wording)
{
    return statustext::inLanguage(wording, device()->GetLanguage());
}

// The generic refusal for a file of the wrong size, or with content the check refuses for a reason
// other than a bad value.
void refuseFile()
{
    programprompts::show(Kind::Warning, kReadFile, kFileError, device()->GetLanguage());
}

// Tells the user why the import refuses the file. `single`: a file of one program, whose
// refusal names no place.
void refuseImport(const Refusal& refusal, bool single)
{
    // Only a bad value gets a description of its own, at its place. Every other refusal kind gets
    // the generic warning.
    const auto* found = std::get_if<FileBadValue>(&refusal);
    if (!found) {
        refuseFile();
        return;
    }
    // The language is read once, so the title and the text of the message use the same one.
    const uchar language = device()->GetLanguage();
    userPrompt().message(Kind::Warning, nullptr, statustext::inLanguage(kReadFile, language),
                         statustext::inLanguage(kFileError, language) + QLatin1Char('\n')
                             + programcheck::describe(found->bad, single ? 0 : found->program, language));
}

// What the refusal of an export names in the import's words, and what the user does about it:
// a value set again on its page, a program stored again, codes set apart on the settings page.
struct ExportRefusalText
{
    // Describes the value at its place in the unit, then asks for it to be set again before the
    // next export.
    QString operator()(const FileBadValue& found) const
    {
        return programcheck::describe(found.bad, place(found.program), language) + QLatin1Char('\n')
               + statustext::inLanguage(kSetTheValueAgain, language);
    }
    // A slot whose content the check does not take as one of our programs: names its place and
    // asks for the program to be stored again.
    QString operator()(const SlotNotOurs& slot) const
    {
        return programcheck::placeOf(place(slot.program), language) + statustext::inLanguage(kFileError, language)
               + QLatin1Char('\n') + statustext::inLanguage(kStoreTheProgramAgain, language);
    }
    QString operator()(const RepeatedCodes& repeated) const
    {
        // The codes come from the file itself, laid over empty tables. The report looks only at
        // the first kTableHeadBytes, the part of each table that the file carries.
        const UnitTables tables = unitTablesOf(file, _ir_data{}, _rs232_data{});
        const QString report =
            tablecodes::duplicateReport(repeated.table, tables.codesOf(repeated.table), language, kTableHeadBytes);
        return tablecodes::duplicateText(report, language)
               + QLatin1Char('\n') + statustext::inLanguage(kSetTheCodesApart, language);
    }
    // A single-program file names the unit's program it was read from, not its place in it.
    int place(int inFile) const
    {
        // Example: exporting program 3 as a single file names program 3, whatever number the
        // refusal carries. With no row selected, selectedProgram() gives 0, so the refusal's own
        // number is used.
        return singleProgram > 0 ? singleProgram : inFile;
    }

    // A reference is enough: the visitor exists only for the one std::visit call in refuseExport,
    // and the file outlives it.
    const QByteArray& file;
    int singleProgram; // 0 for a file of several programs
    uchar language;
};

// Tells the user that the export wrote nothing, because the import would refuse the file.
void refuseExport(const Refusal& refusal, const QByteArray& file, int singleProgram)
{
    // Title, export failure and reason all come in the device's current language.
    const uchar language = device()->GetLanguage();
    userPrompt().message(Kind::Warning, nullptr, statustext::inLanguage(kTips, language),
                         statustext::inLanguage(kExportFail, language) + QLatin1Char('\n')
                             + std::visit(ExportRefusalText{file, singleProgram, language}, refusal));
}

// True when the table, the file's codes over the unit's last ones, holds no code twice;
// otherwise says which codes the unit would hold twice, as a table edit would.
bool fitsTheUnit(tablecodes::TableKind kind, const tablecodes::TableBytes& table)
{
    // duplicateReport is empty when no code appears twice. Otherwise the warning uses the same
    // title and text that a table edit shows.
    const uchar language = device()->GetLanguage();
    const QString report = tablecodes::duplicateReport(kind, table, language);
    if (report.isEmpty())
        return true;
    userPrompt().message(Kind::Warning, nullptr, tablecodes::duplicateTitle(kind, language),
                         tablecodes::duplicateText(report, language));
    return false;
}

} // namespace

// ---- slots ---------------------------------------------------------------------------------

void FormProg::on_btn_export_clicked()
{
    // Without a connection nothing happens, not even the file dialog.
    if (!device()->getConnected())
        return;
    // Clears every slot and its arrival marks first, so the completeness checks count only blocks
    // of this export.
    clearTransferBuffers();
    savefile_program();
}

// The save-file button exports exactly as the export button does.
void FormProg::on_btn_savefile_clicked()
{
    on_btn_export_clicked();
}

void FormProg::on_btn_import_clicked()
{
    // An import starts only while the device is connected. The whole-unit import below is gated
    // the same way.
    if (device()->getConnected())
        openfile_program();
}

void FormProg::on_btn_allsavefile_clicked()
{
    save_all_data();
}

void FormProg::on_btn_allopenfile_clicked()
{
    if (device()->getConnected())
        open_all_data();
}

// ---- shared steps --------------------------------------------------------------------------

void FormProg::clearTransferBuffers()
{
    // Zeroes all 16 slots, so no bytes from an earlier transfer can reach a file.
    read_prog.fill(0);
    // Clears the arrival marks of programs 0 to 15, including the current program 0.
    for (uchar prog = 0; prog < kProgramSlots; ++prog)
        set_read_flag(prog);
}

// Each try is a whole read_single_program with its own wait. It stops at the first read that
// completes: with 5 tries and success on the third, two reads failed and true comes back.
bool FormProg::readWithRetries(uchar prog, int tries)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (read_single_program(prog))
            return true;
    }
    return false;
}

bool FormProg::writeWithRetry(uchar prog, const _struct_zt_data& program)
{
    for (int attempt = 0; attempt < kWriteTries; ++attempt) {
        if (Download_single(prog, program))
            return true;
        // downloadProgIsFail means a reported erase failure that ends the import, so a second
        // write would be wasted.
        if (downloadProgIsFail)
            break; // an erase before it failed: the import ends anyway
    }
    return false;
}

bool FormProg::exportComplete(int last)
{
    int next = 1;
    // Walks programs 1 to last in order and advances only when the current one is complete; each
    // round checks one program. Example: last 5 with every program complete ends after 5 rounds. A
    // block failure ends the walk at once.
    for (int round = 0; round < timing.completenessRounds && next <= last && !blockFailed; ++round) {
        progress.setValue(97);
        // Lets block replies still in the event queue be filed between checks.
        QCoreApplication::processEvents();
        if (test_read_flag(uchar(next)))
            ++next;
        CTOPMOLT::sleep(unsigned(timing.completenessPollMs));
    }
    progress.setValue(100);
    // Any program from next to last that did not complete fails the whole export; the user is
    // told.
    if (next <= last)
        exportFailed();
    return next > last;
}

void FormProg::exportFailed()
{
    // Input is let through again before the message box opens.
    device()->Set_delaytime(0);
    programprompts::show(Kind::Information, kTips, kExportFail, language.language());
}

QByteArray FormProg::programBytes(int first, int last) const
{
    // Slots first to last lie next to each other in read_prog. Example: 1 to 5 gives 5 *
    // kProgImageSize bytes starting at kProgImageSize; first and last must be slots 0 to 15.
    return QByteArray(reinterpret_cast<const char*>(read_prog.data() + first * kProgImageSize),
                      (last - first + 1) * kProgImageSize);
}

bool FormProg::saveExport(FileReplacement& file, const QByteArray& bytes, FileKind kind)
{
    // The file is judged as the import judges it: a backup that cannot come back is no backup.
    if (const std::optional<Refusal> refusal = refusalOf(bytes, kind)) {
        // Only a single-program file passes the selected program for its messages; the others pass
        // 0, so the file's own places are named.
        refuseExport(*refusal, bytes, kind == FileKind::Single ? selectedProgram() : 0);
        return false;
    }
    return save(file, bytes);
}

bool FormProg::save(FileReplacement& file, const QByteArray& bytes)
{
    // finish replaces the chosen file with the bytes. When it fails, the message gives the path
    // and the reason file reports.
    if (file.finish(bytes))
        return true;
    programprompts::cannotWrite(file.path(), file.reason());
    return false;
}

QString FormProg::askImportFile(const statustext::Wording& filter)
{
    // The open dialog in the device's language; an empty name when it is cancelled.
    return userPrompt().openFileName(this, QString(), QString(), inDeviceLanguage(filter));
}

std::optional<QByteArray> FormProg::readImportFile(const QString& fileName, int size)
{
    // A file of another size is refused without its content being read. A file that cannot be read
    // is reported with its error.
    inputfile::Contents file = inputfile::read(fileName, size);
    switch (file.outcome) {
    case inputfile::Contents::Outcome::Read:
        return std::move(file.bytes);
    case inputfile::Contents::Outcome::WrongSize:
        refuseFile();
        break;
    case inputfile::Contents::Outcome::CannotRead:
        programprompts::cannotRead(fileName, file.error);
        break;
    }
    return std::nullopt;
}

// ---- single program and five programs ------------------------------------------------------

bool FormProg::savefile_program()
{
    const QString fileName =
        userPrompt().saveFileName(this, QString(), QString(), inDeviceLanguage(kProgramFilesFilter));
    // A cancelled dialog only lets input through again; nothing is read from the unit.
    if (fileName.isEmpty()) {
        device()->Set_delaytime(0);
        return false;
    }
    // The chosen file is replaced only once the export is complete and written.
    FileReplacement file(fileName);
    // A file that cannot be prepared stops the export before anything is read from the unit.
    if (!file.begin()) {
        programprompts::cannotWrite(fileName, file.reason());
        return false;
    }
    startProgress(kSavingFiles, kSaveTitle);
    // The chosen name decides the kind: a single program of the selected row, or the five user
    // programs.
    const bool exported = isSingleProgramName(fileName) ? exportSingle(file) : exportFive(file);
    device()->Set_delaytime(0);
    return exported;
}

bool FormProg::exportSingle(FileReplacement& file)
{
    startProgress(kSavingFile, kSaveTitle);
    progress.setValue(30);
    const uchar prog = selectedProgram();
    // The outcome of the retries is not kept. test_read_flag below decides from the arrival marks
    // instead.
    readWithRetries(prog, kSingleReadTries);
    const bool complete = test_read_flag(prog);
    // An incomplete read gives empty bytes, which are never looked at: stored is then false at
    // once.
    const QByteArray program = complete ? programBytes(prog, prog) : QByteArray();
    // A slot that holds no program gives no file: the import would refuse it.
    const bool stored = complete && uchar(program.at(0)) == kStoredProgram;
    if (stored)
        set_read_flag(prog);
    // Moves the bar from 30 to 87 in steps of 3, twenty steps, before the outcome is shown.
    for (int value = 30; value <= 87; value += 3) {
        CTOPMOLT::sleep(1);
        progress.setValue(value);
    }
    progress.setValue(100);

    // Incomplete is checked before stored, so a read that did not finish is reported as a failed
    // export, not as an empty slot.
    if (!complete) {
        programprompts::show(Kind::Information, kTips, kSingleExportFail, language.language());
        return false;
    }
    if (!stored) {
        programprompts::show(Kind::Information, kTips, kNothingToExport, language.language());
        return false;
    }
    if (!saveExport(file, program, FileKind::Single))
        return false;
    programprompts::show(Kind::Information, kTips, kExportSuccess, language.language());
    return true;
}

bool FormProg::exportFive(FileReplacement& file)
{
    startProgress(kSavingFile, kSaveTitle);
    progress.setValue(1);
    // The five reads run with input blocked under a shorter delay than the unit export's.
    device()->Set_delaytime(50);
    for (int prog = 1; prog <= kFivePrograms; ++prog) {
        CTOPMOLT::sleep(kProgramGapMs);
        progress.setValue(3 * prog);
        const bool read = readWithRetries(uchar(prog), kSingleReadTries);
        QCoreApplication::processEvents();
        CTOPMOLT::sleep(kProgramGapMs);
        // A program that no read completed leaves the later ones unread; exportComplete then finds
        // it missing and reports the failure.
        if (!read)
            break; // the later programs are not read
    }
    if (!exportComplete(kFivePrograms))
        return false;
    if (!saveExport(file, programBytes(1, kFivePrograms), FileKind::Five))
        return false;
    programprompts::show(Kind::Information, kTips, kExportSuccess, language.language());
    return true;
}

bool FormProg::openfile_program()
{
    // Cleared here, as the failure mark below decides how the import ends.
    downloadProgIsFail = false;
    const QString fileName = askImportFile(kProgramFilesFilter);
    if (fileName.isEmpty())
        return false;
    const bool single = isSingleProgramName(fileName);
    const FileKind kind = single ? FileKind::Single : FileKind::Five;
    // The expected size comes from the kind's layout, so a file of the wrong size is refused
    // unread.
    const std::optional<QByteArray> contents = readImportFile(fileName, layoutOf(kind).size);
    if (!contents)
        return false;
    // The whole file is checked before anything is sent, so a refused file changes nothing on the
    // unit.
    if (const std::optional<Refusal> refusal = refusalOf(*contents, kind)) {
        refuseImport(*refusal, single);
        return false;
    }

    startProgress(kDownloading, kDownloadTitle);
    if (single) {
        progress.setValue(10);
        const uchar prog = selectedProgram();
        qCDebug(lcPrograms) << "import prog index: " << prog;
        // The file's only program, at offset 0, goes to the selected row's program: row 2 gives
        // program 3. With no selection it goes to the current program 0.
        if (!writeWithRetry(prog, programOf(*contents, 0, 1)))
            downloadProgIsFail = true;
        else
            CTOPMOLT::sleep(kImportSettleMs);
    } else {
        for (int prog = 1; prog <= kFivePrograms; ++prog) {
            // Selects the row being written so the table follows the import; the bar then shows 13
            // to 65.
            progwidget->selectRow(prog - 1);
            progress.setValue(13 * prog);
            const _struct_zt_data program = programOf(*contents, 0, prog);
            // A slot the file holds empty is erased on the unit, so the unit ends up matching the
            // file.
            if (!isStored(program))
                device()->Send_CMD_PROG_ERASE(prog);
            else if (!writeWithRetry(uchar(prog), program))
                downloadProgIsFail = true;
            // A program the link reported as failed ends the import at once.
            if (!downloadProgIsFail)
                CTOPMOLT::sleep(kImportSettleMs);
            // Ends after a write failed, or after the link reported an erase failure while
            // waiting.
            if (downloadProgIsFail)
                break;
        }
    }
    // Drops the writes, reads and erases still queued, so nothing reaches the unit after a failed
    // import.
    if (downloadProgIsFail)
        abandonTransfer();
    progress.setValue(100);
    programprompts::show(Kind::Information, kTips, downloadProgIsFail ? kImportFail : kImportSuccess,
                         language.language());
    // True even after a failure, which the user is told about; false only when nothing was sent.
    return true;
}

// ---- whole unit ----------------------------------------------------------------------------

bool FormProg::save_all_data()
{
    const QString fileName =
        userPrompt().saveFileName(this, QString(), QString(), inDeviceLanguage(kUnitFileFilter));
    // A cancelled dialog counts as success here and reads nothing.
    if (fileName.isEmpty())
        return true;
    FileReplacement file(fileName);
    if (!file.begin()) {
        programprompts::cannotWrite(fileName, file.reason());
        return false;
    }
    // Only the buffer is zeroed here; each program's arrival marks are cleared just before its
    // read.
    read_prog.fill(0);
    startProgress(kSavingUnit, kSaveTitle);
    progress.setValue(1);
    // Taken before the reads; only their first kTableHeadBytes go into the file.
    all_ir = controlTables->all_get_ir_data();
    all_rs232 = controlTables->all_get_rs232_data();
    device()->Set_delaytime(100);

    // Every program is read: whether a slot holds a program is written in its first byte,
    // and the file keeps it as read.
    for (int prog = 1; prog <= kUnitPrograms; ++prog) {
        // The program's name is asked for before it is read.
        device()->Send_CMD_PROG_GET_NAME(prog);
        CTOPMOLT::sleep(kProgramGapMs);
        set_read_flag(uchar(prog));
        progress.setValue(2 * prog);
        // A program that no read completed ends the whole export at once, and the chosen file
        // keeps what it held.
        if (!readWithRetries(uchar(prog), kUnitReadTries)) {
            progress.setLabelText(inDeviceLanguage(kReadingFailed));
            CTOPMOLT::sleep(200);
            progress.setValue(100);
            exportFailed();
            return false;
        }
        QCoreApplication::processEvents();
        CTOPMOLT::sleep(kProgramGapMs);
    }

    progress.setValue(100);
    device()->Set_delaytime(0);
    CTOPMOLT::sleep(kProgramGapMs);
    // The reads above already reported success; this re-checks every program's marks before
    // writing.
    if (!exportComplete(kUnitPrograms))
        return false;
    // File layout: the IR table head, then the RS-232 table head, then programs 1 to
    // kUnitPrograms.
    const QByteArray tableHeads = QByteArray(reinterpret_cast<const char*>(all_ir.irdata), kTableHeadBytes)
                                  + QByteArray(reinterpret_cast<const char*>(all_rs232.data), kTableHeadBytes);
    return saveExport(file, tableHeads + programBytes(1, kUnitPrograms), FileKind::Unit);
}

bool FormProg::open_all_data()
{
    const QString fileName = askImportFile(kUnitFileFilter);
    const std::optional<QByteArray> contents =
        fileName.isEmpty() ? std::nullopt : readImportFile(fileName, kUnitSize);
    if (!contents) {
        device()->Set_delaytime(0);
        return false;
    }
    if (const std::optional<Refusal> refusal = refusalOf(*contents, FileKind::Unit)) {
        refuseImport(*refusal, false);
        device()->Set_delaytime(0);
        return false;
    }
    // The file carries the first 64 bytes of each table; the rest stays as the unit has it.
    const UnitTables tables =
        unitTablesOf(*contents, controlTables->all_get_ir_data(), controlTables->all_get_rs232_data());
    // Kept as members; they are handed on only after every program was sent.
    all_ir = tables.infrared;
    all_rs232 = tables.rs232;

    startProgress(kDownloading, kDownloadTitle);
    device()->Set_delaytime(100);
    downloadProgIsFail = false;
    // The condition and the break below both end the loop at the first failed program.
    for (int prog = 1; prog <= kUnitPrograms && !downloadProgIsFail; ++prog) {
        progwidget->selectRow(prog - 1); // rows past the table leave the selection alone
        progress.setValue(2 * prog);
        // Programs start at kUnitProgramsAt, after the two table heads.
        const _struct_zt_data program = programOf(*contents, kUnitProgramsAt, prog);
        if (!isStored(program)) {
            // A slot the file holds empty is erased on the unit rather than written.
            device()->Send_CMD_PROG_ERASE(prog);
        } else if (!writeWithRetry(uchar(prog), program)) {
            downloadProgIsFail = true;
            break;
        }
        device()->Send_CMD_PROG_GET_NAME(prog);
        device()->Send_CMD_PROG_GET_NAME(prog);
        CTOPMOLT::sleep(kProgramGapMs);
    }
    // After a failed program neither table is handed on, and the import reports failure.
    if (downloadProgIsFail) {
        abandonTransfer();
        progress.setValue(100);
        device()->Set_delaytime(0);
        programprompts::show(Kind::Information, kTips, kImportFail, language.language());
        return false;
    }

    // A table that would hold a code twice is not handed on; the unit keeps its own.
    if (fitsTheUnit(tablecodes::TableKind::Infrared, all_ir.irdata))
        controlTables->all_input_ir_data(all_ir);
    // A pause after the IR table before the RS-232 table.
    CTOPMOLT::sleep(kTableSettleMs);
    progress.setValue(97);
    if (fitsTheUnit(tablecodes::TableKind::Rs232, all_rs232.data))
        controlTables->all_input_rs232_data(all_rs232);
    CTOPMOLT::sleep(kTableSettleMs);
    progress.setValue(98);
    // Sent only after both tables were handled.
    device()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
    CTOPMOLT::sleep(kProgramGapMs);
    progress.setValue(100);
    device()->Set_delaytime(0);
    return true;
}
