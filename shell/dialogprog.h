#pragma once

#include "IDISPWIDGET.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The program manager of the device's program store: a table of the 16 user programs with
// their valid flag and name, buttons to store, recall, delete and rename the current program
// and to write programs to or read them from a program block file, and a tab of crossover
// presets.
class CDialogProg : public QDialog, public IDISPWIDGET
{
    Q_OBJECT

public:
    static constexpr int kProgCount = 16;

    explicit CDialogProg(QWidget* parent = nullptr);
    ~CDialogProg() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void onCellClicked(int row, int column);
    void onRefreshProg();
    void onSaveProg();
    void onLoadProg();
    void onDelProg();
    void onRenameProg();
    void onWriteProg();
    void onReadProg();
    void onWriteAllProg();
    void onReadAllProg();
    void onPresetIndexChanged();
    void onOutSourceChanged();
    void onLinkChanged();
    void onRecallPreset();

private:
    void setUpTable();
    void updateButtons();
    void refreshProgTable();
    // Runs the name dialog preset with name: the stored bytes of the typed name, or nothing
    // when the dialog was cancelled.
    std::optional<QByteArray> askProgName(const QString& name);
    QList<QRadioButton*> presetButtons() const;

    QTableWidget* progTable;
    QGroupBox* gbxOutSource;
    QPushButton* btnRefresh;
    QPushButton* btnSave;
    QPushButton* btnLoad;
    QPushButton* btnDelete;
    QPushButton* btnRename;
    QPushButton* btnWrite;
    QPushButton* btnRead;
    QPushButton* btnWriteAll;
    QPushButton* btnReadAll;
    QPushButton* btnRecallPreset;
    QPushButton* btnClose;
    QRadioButton* rBtnPreset1;
    QRadioButton* rBtnPreset2;
    QRadioButton* rBtnPreset3;
    QRadioButton* rBtnPreset4;
    QRadioButton* rBtnPreset5;
    QRadioButton* rBtnSourceB;
    QRadioButton* rBtnSourceAB;
    QCheckBox* ckLink;
    int curProg = 1;
    int presetIndex = 0;
    bool stereoLink = false;
    bool outSource = false;
};
