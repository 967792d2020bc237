#pragma once

#include "DataConf.h"
#include "IDISPWIDGET.h"
#include "controltables.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "tablecodes.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CHEXSpinBox;
class QCheckBox;

// The system settings page the menu opens. Its one visible tab holds a device settings page;
// behind it the page keeps the infrared and RS-232 control tables (read at every serial
// connect, checked for codes used twice, written to the processor, saved and opened as files,
// handed to the whole-unit backup) and the function lock's tab, which locks, unlocks and reads
// the lock back after every connect.
class FormSystemSetup : public QWidget, public IDISPWIDGET, public IControlTables
{
    Q_OBJECT
public:
    explicit FormSystemSetup(QWidget* parent = nullptr);
    ~FormSystemSetup() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    // The control tables (IControlTables): copies of the working tables, or a table taken,
    // shown and sent without a check.
    _ir_data all_get_ir_data() override { return zt_ir; }
    _rs232_data all_get_rs232_data() override { return zt_rs232; }
    void all_input_ir_data(const _ir_data& table) override;
    void all_input_rs232_data(const _rs232_data& table) override;

    // The duplicate-code check: true silently, false after the warning.
    bool Test_ir();
    bool Test_rs232();
    QString Test_ir_value(uchar value) const;
    QString Test_rs232_value(uchar value) const;

    // Table files, asked for through the prompt; true when written or read.
    bool savefile_ir();
    bool savefile_rs232();
    bool openfile_ir();
    bool openfile_rs232();

    void load_ir();
    void save_ir();
    void load_rs232();
    void save_rs232();
    void language_run();
    void SetLockSate(bool lock);

    struct TableFileWay;
    struct Form;

    _ir_data zt_ir;
    _rs232_data zt_rs232;
    uchar front_status = 0, front_locka = 0, front_lockb = 0, front_lockc = 0;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

private slots:
    void on_spinbox_IR1_valueChanged(int value);
    void on_btn_read_clicked();
    void on_btn_down_clicked();
    void on_btn_fileopen_clicked();
    void on_btn_filesave_clicked();
    void on_btn_read_rs232_clicked();
    void on_btn_down_rs232_clicked();
    void on_btn_open_rs232_clicked();
    void on_btn_save_rs232_clicked();
    void on_btn_lock_clicked();
    void on_btn_unlock_clicked();
    void on_checkBox_SelectAll_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();
    void closePage();

private:
    // One editor per table byte; bytes without an editor keep their value.
    struct ByteBox
    {
        int byte;
        CHEXSpinBox* box;
    };

    bool checkTable(tablecodes::TableKind kind, const tablecodes::TableBytes& table);
    // Asks for a table file the way names and hands it to transfer; false when none was given
    // or after the warning with the reason transfer gave.
    bool throughTableFile(tablecodes::TableKind kind, const TableFileWay& way,
                          const std::function<QString(const QString&)>& transfer);
    void loadBoxes(const std::vector<ByteBox>& boxes, const tablecodes::TableBytes& table);
    void saveBoxes(const std::vector<ByteBox>& boxes, tablecodes::TableBytes& table);
    void connectOptionBoxes();
    void readLockBack();

    std::unique_ptr<Form> ui;
    std::vector<ByteBox> infraredBoxes;
    std::vector<ByteBox> rs232Boxes;
    // The lock tab's option boxes that select-all sets.
    std::vector<QCheckBox*> selectAllBoxes;
    LanguageWatch language;
    // The lock picture over the lock tab's options.
    LockOverlays overlays;
};
