#pragma once

#include "IDISPWIDGET.h"
#include "StatusTexts.h"
#include "devicecontroltables.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "programreader.h"
#include "programimage.h"
#include "progresscreep.h"
#include "transfertiming.h"
#include "ui_formprog.h"

#include <QByteArray>
#include <QProgressDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace programfiles {
enum class FileKind;
}

class FileReplacement;

// The program manager page: lists the processor's five user programs and stores the current
// settings as one of them, recalls one, erases one or all, and writes the parameter report.
// It also owns the transfer of whole programs between the processor and the host: a program
// is read as 42 block replies filed into a receive buffer, and written as 42 block writes each
// waited for. Other pages reload the processor's current program through
// read_single_program(0) on the one instance (testformprogmangent).
class FormProg : public QWidget, private Ui::FormProg, public IDISPWIDGET, public IProgramReader
{
    Q_OBJECT

public:
    // Programs the receive buffer keeps: 0 is the processor's current program, 1 to 5 the
    // user programs, up to 15 the programs of a whole-unit file.
    static constexpr int kProgramSlots = 16;
    // Reads of 16 and 17 are accepted, as the processor knows them, but never complete.
    static constexpr int kHighestReadableProgram = 17;
    // Rows of the program table: row r stands for program r + 1.
    static constexpr int kUserPrograms = 5;

    explicit FormProg(QWidget* parent = nullptr);
    ~FormProg() override;

    // Reads one program from the processor and waits (events keep running) until all its
    // blocks arrived, for about 10 s at most; a block the link reports as failed ends the wait
    // at once. Input stays blocked while it waits.
    bool read_single_program(unsigned char progno) override;
    // True when every block of the program has arrived since its row was last cleared.
    bool test_read_flag(unsigned char prog);
    // Forgets which blocks of the program arrived.
    void set_read_flag(unsigned char prog);
    // Marks a program complete without reading it.
    void set_read_flag1(unsigned char prog);
    // Writes a program block by block, each one acknowledged before the next goes out;
    // false as soon as a block was not acknowledged or the link reported it failed.
    bool Download_single(unsigned char progno, const _struct_zt_data& program);

    void language_run();
    // Load Mode: the processor makes the selected program current and the pages reload it.
    bool reload_program();

    // Program files. Export and import of a single program (".sgd", the selected row) or of
    // the five user programs (".agd"), export and import of the whole unit (".adf"). A file
    // that holds anything but our programs, a stored program with a value the pages cannot
    // show, or (for the whole unit) a code twice among its table codes is refused before
    // anything is sent; a table the unit would hold with a code twice is said and not sent.
    // An export judges its file as the import does before writing it: a failed export, one of
    // a slot that holds no program and one the import would refuse leave an existing file as
    // it was.
    bool savefile_program();
    bool openfile_program();
    bool save_all_data();
    bool open_all_data();

    // Where the whole-unit file takes the control tables from and hands them to; nullptr
    // returns to the device's own tables.
    void setControlTables(IControlTables* tables);
    void setTransferTiming(const ProgramTransferTiming& timing);

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

private slots:
    // Connected by name to the form's buttons.
    void on_btn_outtext_clicked();
    void on_btnclose_clicked();
    void on_btn_import_clicked();
    void on_btn_delete_all_clicked();
    void on_btn_savefile_clicked();
    void on_btn_allsavefile_clicked();
    void on_btn_allopenfile_clicked();
    void on_btn_export_clicked();
    void on_btn_save_clicked();
    void on_btn_loadMode_clicked();
    void on_btn_deleta_a_clicked();

protected:
    static constexpr uchar kWriteAcknowledged = 100;
    static constexpr int kFlagRows = 50;
    static constexpr int kFlagColumns = 50;
    static constexpr int kPresenceFlags = 60;

    // Receive buffer: program p at p * kProgImageSize.
    std::array<uchar, kProgramSlots * kProgImageSize> read_prog{};
    // read_flag[p][b] is 1 once block b of program p arrived.
    uchar read_flag[kFlagRows][kFlagColumns] = {};
    uchar write_flag = 0;
    // Set by a recall: the next take-over tells the pages it was one.
    bool isLoadProg = false;
    // The import's failure mark: set when the link reports an erase as not sent or not
    // answered, or when every try of a program write failed; an import clears it before it
    // starts and ends (at once) when it is set.
    bool downloadProgIsFail = false;
    // Set when the link reports a block read or write, or an erase, as not sent or not
    // answered since the current program read or write began: it ends that wait at once, and
    // the caller tries the program again while it has tries left.
    bool blockFailed = false;
    // program_flag[p] is 1 while program p is known to be stored on the processor: set from
    // the program's own first byte whenever a read of it completes.
    std::array<uchar, kPresenceFlags> program_flag{};
    // Shown while a long operation runs; the value 100 closes it.
    QProgressDialog progress;
    // The control tables the last whole-unit export took or the last import handed on.
    _ir_data all_ir;
    _rs232_data all_rs232;

private:
    // The program table's fixed name of a row, in a language (0 English).
    static QString programName(int row, uchar language);
    // The program a row stands for; no selection (-1) stands for the current program 0.
    uchar selectedProgram() const;
    void showRowNames(uchar language);
    // Shows the progress dialog's caption in the device's language, ready for its values.
    void startProgress(const statustext::Wording& label, const statustext::Wording& title);
    // Waits (events keep running) until the processor answered the store just sent; false
    // when it failed or did not answer in time.
    bool waitForStoreReply();
    // Drops the program writes, reads and erases still waiting for the link.
    void abandonTransfer();

    // Program files.
    void clearTransferBuffers();
    // Reads a program, trying up to this many times; false when no try completed it.
    bool readWithRetries(uchar prog, int tries);
    // Writes a program, once more when the first try fails; false when both failed or an
    // erase before it failed.
    bool writeWithRetry(uchar prog, const _struct_zt_data& program);
    // The final check of an export that every program from 1 to last arrived; tells the
    // user when one did not.
    bool exportComplete(int last);
    void exportFailed();
    // Programs first to last of the receive buffer, in order.
    QByteArray programBytes(int first, int last) const;
    bool exportSingle(FileReplacement& file);
    bool exportFive(FileReplacement& file);
    // Asks for a program file to import; empty when none was given.
    QString askImportFile(const statustext::Wording& filter);
    // The whole file, when it is a regular file of this size; nothing after telling the user
    // why not. Nothing of a file of another kind or size is read.
    std::optional<QByteArray> readImportFile(const QString& fileName, int size);
    // Replaces the export's file with bytes; false after telling the user the file could not
    // be written (it then holds what it held before).
    static bool save(FileReplacement& file, const QByteArray& bytes);
    // Saves an export's file when the import would take it back; otherwise writes nothing and
    // tells the user what stands in the way.
    bool saveExport(FileReplacement& file, const QByteArray& bytes, programfiles::FileKind kind);

    int receivedBlocks(int prog) const;
    void fileBlock(int prog, int block);
    // Makes program 0 of the receive buffer the program image; false (and refresh 227 with
    // the two check bytes) when it does not end in the end marker.
    bool takeOverImage();

    LanguageWatch language;
    LockOverlays overlays;
    ProgramTransferTiming timing;
    DeviceControlTables deviceTables;
    IControlTables* controlTables = &deviceTables;
    ProgressCreep progressCreep;
    // Outcome of the last program store: -1 while none arrived, else arg1 of its refresh.
    int storeReply = -1;
};
