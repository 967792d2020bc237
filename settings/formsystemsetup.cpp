/*
 * Builds the system setup page from a frame form plus device, infrared and lock page forms, then
 * removes the infrared and lock tabs from the tab widget. The page holds two control tables, the
 * infrared codes in zt_ir and the RS-232 codes in zt_rs232. Each table byte is tied to a hex spin
 * box through a ByteBox list: load copies the table into the boxes, and save copies the boxes back
 * into the table. Downloads and file saves first save the boxes and then refuse to go on if the
 * table has duplicate codes. Device refreshes and ticks arrive through notifyRefresh and
 * notifyTimeOut. The handlers reload a table when its read reply comes, read the lock state back
 * on connect, switch tabs on a menu command and follow the language.
 */
#include "formsystemsetup.h"

#include "IDEVICE.h"
#include "functionlock.h"
#include "paramspinbox.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formsystemsetup.h"
#include "ui_systemsetupdevicepage.h"
#include "ui_systemsetupinfraredpage.h"
#include "ui_systemsetuplockpage.h"
#include "userprompt.h"

#include <QCheckBox>

using tablecodes::TableKind;

namespace {

constexpr int kDeviceTab = 0;
constexpr int kInfraredTab = 1;
constexpr int kLockTab = 2;
// The arg1 value of CMD_MENU_DISP that addresses this page.
constexpr int kMenuSystemSetup = 2;
// Only bit 0 of front_status drives the lock overlay, while the lock and unlock buttons test the
// whole byte. For example, with front_status 0x02 the overlay stays off, yet the unlock button is
// shown instead of the lock button.
constexpr uchar kLockedFlag = 0x01;

const char* const kIrFilter = "REMOTE CONTROL Files (*.kcf)";
const char* const kRs232Filter = "rs232 Files (*.ks2)";

// The RS-232 editors in byte order, all 70 bytes.
const char* const kRs232BoxNames[kControlTableSize] = {
    "spinbox_st1", "spinbox_st2", "spinbox_st3", "spinbox_en1", "spinbox_en2", "spinbox_en3", "spinbox_return",
    "spinbox_music_a_2", "spinbox_music_d_2", "spinbox_mic_a_2", "spinbox_mic_d_2", "spinbox_effect_a_2",
    "spinbox_effect_d_2", "spinbox_sub_a_2", "spinbox_sub_d_2", "spinbox_cent_a_2", "spinbox_cent_d_2",
    "spinbox_fbe_2", "spinbox_pitch_a_2", "spinbox_pitch_d_2", "spinbox_bgm_2", "spinbox_dvd_2", "spinbox_aux_2",
    "spinbox_pitch_b7_2", "spinbox_pitch_b6_2", "spinbox_pitch_b5_2", "spinbox_pitch_b4_2", "spinbox_pitch_b3_2",
    "spinbox_pitch_b2_2", "spinbox_pitch_b1_2", "spinbox_pitch_p_2", "spinbox_pitch_p1_2", "spinbox_pitch_p2_2",
    "spinbox_pitch_p3_2", "spinbox_pitch_p4_2", "spinbox_pitch_p5_2", "spinbox_pitch_p6_2", "spinbox_pitch_p7_2",
    "spinbox_u1_2", "spinbox_u2_2", "spinbox_u3_2", "spinbox_u4_2", "spinbox_u5_2", "spinbox_u6_2", "spinbox_u7_2",
    "spinbox_u8_2", "spinbox_u9_2", "spinbox_u10_2", "spinbox_p1_2", "spinbox_p2_2", "spinbox_p3_2",
    "spinbox_p4_2", "spinbox_p5_2", "spinbox_gusnwisn", "spinbox_passbyon", "spinbox_passbyoff",
    "spinbox_commic1inc", "spinbox_commic1dec", "spinbox_commic2inc", "spinbox_commic2dec", "spinbox_pitch_b8",
    "spinbox_pitch_b9", "spinbox_pitch_b10", "spinbox_pitch_b11", "spinbox_pitch_b12", "spinbox_pitch_s8",
    "spinbox_pitch_s9", "spinbox_pitch_s10", "spinbox_pitch_s11", "spinbox_pitch_s12",
};

// The infrared editors: bytes 0 to 54 in spinbox_IR1 to spinbox_IR55, then these; byte 69
// has none. The boxes of bytes 14, 20 and 48 to 52 lie out of sight but are loaded like the
// others, so that taking the editors gives back the table.
constexpr int kNumberedIrBoxes = 55;
// These boxes take the bytes that follow the numbered ones, in list order: spinbox_mic1inc holds
// byte 55 and spinbox_IRs12 holds byte 68.
const char* const kFurtherIrBoxNames[] = {
    "spinbox_mic1inc", "spinbox_mic1dec", "spinbox_mic2inc", "spinbox_mic2dec", "spinbox_IRb8", "spinbox_IRb9",
    "spinbox_IRb10", "spinbox_IRb11", "spinbox_IRb12", "spinbox_IRs8", "spinbox_IRs9", "spinbox_IRs10",
    "spinbox_IRs11", "spinbox_IRs12",
};

// The lock tab's option boxes that select-all sets: every one but the recording box.
const char* const kSelectAllBoxes[] = {
    "checkBox_micvol", "checkBox_micvol_A", "checkBox_micvol_B", "checkBox_2", "checkBox_3", "checkBox_4",
    "checkBox_5", "checkBox_effvol", "checkBox_musicvol", "checkBox_11", "checkBox_12", "checkBox_mainvol",
    "checkBox_7", "checkBox_centvol", "checkBox_17", "checkBox_subvol", "checkBox_15", "checkBox_survol",
    "checkBox_8", "checkBox_Config",
};

// The same helper as on the compact page, but with this form's parameter box names. The presets
// act only inside lockwidget.
const functionlock::Presets kPresets = functionlock::presets(
    {"checkBox_2", "checkBox_3", "checkBox_4", "checkBox_11", "checkBox_12", "checkBox_15", "checkBox_17"},
    "checkBox_5");

using views::device;

// A widget the page's code names: a form without it is a build fault, told at construction
// rather than by a crash on a click.
template <typename T>
T* formChild(const QWidget& parent, const QString& name)
{
    // findChild searches the whole subtree, so a box inside any tab page is found. qFatal ends the
    // program when the box is absent.
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("FormSystemSetup: the form has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return child;
}

} // namespace

// The frame holds the tab widget with empty pages; each page's widgets are then built straight
// into their page, which already sits in its tab: a built widget tree moved under the tab
// widget would be styled all over again. The frame connects no slots by name, so that the
// page's slots are connected once, when every widget is there.
struct FormSystemSetup::Form : Ui::FormSystemSetup,
                               Ui::SystemSetupDevicePage,
                               Ui::SystemSetupInfraredPage,
                               Ui::SystemSetupLockPage
{
    void setupUi(QWidget* page)
    {
        // The frame must be built first, because it creates tab_2, tab and tab_3, which the page
        // forms are built into.
        Ui::FormSystemSetup::setupUi(page);
        Ui::SystemSetupDevicePage::setupUi(tab_2);
        Ui::SystemSetupInfraredPage::setupUi(tab);
        Ui::SystemSetupLockPage::setupUi(tab_3);
        QMetaObject::connectSlotsByName(page);
    }
};

FormSystemSetup::FormSystemSetup(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Form>())
{
    ui->setupUi(this);
    // The lock tab is removed before the infrared tab, so index 1 still names the infrared tab
    // when it is removed.
    ui->setuptabWidget->removeTab(kLockTab);
    ui->setuptabWidget->removeTab(kInfraredTab);

    // Read-only, because on_spinbox_IR1_valueChanged fills it as 0xFF minus IR1: IR1 0x20 gives
    // 0xDF.
    ui->spinbox_des_user->setEnabled(false);
    for (QWidget* powerKey : {static_cast<QWidget*>(ui->label_228), static_cast<QWidget*>(ui->label_228a),
                              static_cast<QWidget*>(ui->spinbox_power), static_cast<QWidget*>(ui->spinbox_power_2)})
        powerKey->hide();
    ui->widget_setup->show();
    ui->lineEdit->setValidator(functionlock::passwordValidator(ui->lineEdit));

    // The default tables are set here; they reach the boxes only once the box lists exist and
    // load_rs232 and load_ir run below.
    zt_ir = tablecodes::defaultInfrared();
    ui->btn_unlock->hide();
    zt_rs232 = tablecodes::defaultRs232();

    for (int byte = 0; byte < kNumberedIrBoxes; ++byte)
        infraredBoxes.push_back({byte, formChild<CHEXSpinBox>(*this, QStringLiteral("spinbox_IR%1").arg(byte + 1))});
    for (const char* name : kFurtherIrBoxNames)
        infraredBoxes.push_back({int(infraredBoxes.size()), formChild<CHEXSpinBox>(*this, QString::fromLatin1(name))});
    for (int byte = 0; byte < kControlTableSize; ++byte)
        rs232Boxes.push_back({byte, formChild<CHEXSpinBox>(*this, QString::fromLatin1(kRs232BoxNames[byte]))});
    for (const char* name : kSelectAllBoxes)
        selectAllBoxes.push_back(formChild<QCheckBox>(*ui->lockwidget, QString::fromLatin1(name)));
    // Must follow the loop above, since the connections are made over selectAllBoxes.
    connectOptionBoxes();
    // By hand: the embedded device settings page has a close button of the same name.
    connect(ui->btnclose, &QPushButton::clicked, this, &FormSystemSetup::closePage);

    connect(this, &FormSystemSetup::notifyRefresh, this, &FormSystemSetup::onRefresh);
    connect(this, &FormSystemSetup::notifyTimeOut, this, &FormSystemSetup::onTimeOut);
    // Registered after the signal connections, so a refresh that arrives at once already reaches
    // the handlers.
    device()->registerDispWidget(this);

    load_rs232();
    load_ir();

    ui->btnclose->hide();
    // checkBox_8 and checkBox_survol are hidden but remain in the select-all list, so select-all
    // still ticks them.
    for (QWidget* hidden : {ui->checkBox_8, ui->checkBox_survol, ui->checkBox_9, ui->checkBox_flagg})
        hidden->hide();
    // Starts with the unlocked view until a connect reads the real lock state.
    SetLockSate(false);
}

FormSystemSetup::~FormSystemSetup()
{
    device()->removeDispWidget(this);
}

// Every option click but select-all's own: unchecking one clears select-all.
void FormSystemSetup::connectOptionBoxes()
{
    for (QCheckBox* option : selectAllBoxes) {
        connect(option, &QCheckBox::clicked, this, [this](bool checked) {
            // clicked fires only on user input, not on setChecked, so select-all ticking every
            // option does not loop back into this handler.
            if (!checked)
                ui->checkBox_SelectAll->setChecked(false);
        });
    }
}

void FormSystemSetup::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormSystemSetup::timeOut()
{
    emit notifyTimeOut();
}

void FormSystemSetup::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        readLockBack();
        break;
    case refresh::CMD_IRDA_PARA_READ:
        // Marks the reply as arrived on topmolt before the table is replaced by the device's copy
        // and shown.
        topmolt->set_rxflag(CTOPMOLT::kRxArrived);
        zt_ir = device()->Get_ir_data();
        load_ir();
        break;
    case refresh::CMD_EXT_COMM_PARA_READ:
        topmolt->set_rxflag(CTOPMOLT::kRxArrived);
        zt_rs232 = device()->Get_rs232_data();
        load_rs232();
        break;
    case refresh::CMD_MENU_DISP:
        // arg2 is the tab index and is bounds-checked against the current count. With only the
        // device tab left, a request for index 1 is ignored.
        if (arg1 == kMenuSystemSetup && arg2 >= 0 && arg2 < ui->setuptabWidget->count())
            ui->setuptabWidget->setCurrentIndex(arg2);
        break;
    default:
        break;
    }
}

void FormSystemSetup::onTimeOut()
{
    if (language.changed())
        language_run();
}

void FormSystemSetup::language_run()
{
    // Any nonzero language counts as Chinese. Only the device tab's text and the tab widget's font
    // follow it here.
    const bool chinese = language.language() != 0;
    ui->setuptabWidget->setTabText(kDeviceTab, chinese ? QStringLiteral("配置参数") : QStringLiteral("Setting"));
    ui->setuptabWidget->setFont(chinese ? device()->getFontCn() : device()->getFontEn());
}

// ---- the control tables ----------------------------------------------------------------------

void FormSystemSetup::loadBoxes(const std::vector<ByteBox>& boxes, const tablecodes::TableBytes& table)
{
    // Indexing by entry.byte means a table byte without a box, such as infrared byte 69, is never
    // shown. On save it keeps whatever the last read, file or default put there.
    for (const ByteBox& entry : boxes)
        entry.box->setValue(table[entry.byte]);
}

void FormSystemSetup::saveBoxes(const std::vector<ByteBox>& boxes, tablecodes::TableBytes& table)
{
    for (const ByteBox& entry : boxes)
        table[entry.byte] = uint8_t(entry.box->value());
}

void FormSystemSetup::load_ir() { loadBoxes(infraredBoxes, zt_ir.irdata); }
void FormSystemSetup::save_ir() { saveBoxes(infraredBoxes, zt_ir.irdata); }
void FormSystemSetup::load_rs232() { loadBoxes(rs232Boxes, zt_rs232.data); }
void FormSystemSetup::save_rs232() { saveBoxes(rs232Boxes, zt_rs232.data); }

void FormSystemSetup::all_input_ir_data(const _ir_data& table)
{
    zt_ir = table;
    load_ir();
    // Unlike the download buttons, this writes the given table without a duplicate check.
    device()->Send_CMD_IRDA_PARA_WRITE(zt_ir);
}

void FormSystemSetup::all_input_rs232_data(const _rs232_data& table)
{
    zt_rs232 = table;
    load_rs232();
    device()->Send_CMD_EXT_COMM_PARA_WRITE(zt_rs232);
}

bool FormSystemSetup::checkTable(TableKind kind, const tablecodes::TableBytes& table)
{
    const uchar lang = device()->GetLanguage();
    const QString report = tablecodes::duplicateReport(kind, table, lang);
    // An empty report means no code repeats. Otherwise the warning is shown and false is returned,
    // so callers neither send nor save.
    if (report.isEmpty())
        return true;
    userPrompt().message(IUserPrompt::Kind::Warning, this, tablecodes::duplicateTitle(kind, lang),
                         tablecodes::duplicateText(report, lang));
    return false;
}

bool FormSystemSetup::Test_ir() { return checkTable(TableKind::Infrared, zt_ir.irdata); }
bool FormSystemSetup::Test_rs232() { return checkTable(TableKind::Rs232, zt_rs232.data); }

QString FormSystemSetup::Test_ir_value(uchar value) const
{
    // Lists, in the device language, what the given code is assigned to in the infrared table.
    return tablecodes::nameList(TableKind::Infrared, zt_ir.irdata, value, device()->GetLanguage());
}

QString FormSystemSetup::Test_rs232_value(uchar value) const
{
    return tablecodes::nameList(TableKind::Rs232, zt_rs232.data, value, device()->GetLanguage());
}

// Saving and opening a table file differ only in the dialog, the warning and what is done
// with the file.
struct FormSystemSetup::TableFileWay
{
    // The IUserPrompt file dialog to run, called with the parent, two empty strings and the
    // filter.
    QString (IUserPrompt::*ask)(QWidget*, const QString&, const QString&, const QString&);
    const char* title;
    const char* failure; // %1 the file name, %2 the reason
};

namespace {

const FormSystemSetup::TableFileWay kSaving{&IUserPrompt::saveFileName, "Write File", "Cannot write file %1: %2."};
const FormSystemSetup::TableFileWay kOpening{&IUserPrompt::openFileName, "Read File", "Cannot read file %1: %2."};

} // namespace

bool FormSystemSetup::throughTableFile(TableKind kind, const TableFileWay& way,
                                       const std::function<QString(const QString&)>& transfer)
{
    const QString filter = QString::fromLatin1(kind == TableKind::Infrared ? kIrFilter : kRs232Filter);
    // An empty path means the dialog was cancelled, which returns false without a warning.
    const QString path = (userPrompt().*way.ask)(this, QString(), QString(), filter);
    if (path.isEmpty())
        return false;
    // The transfer returns an empty string on success or a reason otherwise, shown for example as
    // "Cannot read file a.kcf: <reason>".
    const QString reason = transfer(path);
    if (reason.isEmpty())
        return true;
    userPrompt().message(IUserPrompt::Kind::Warning, this, QString::fromLatin1(way.title),
                         QString::fromLatin1(way.failure).arg(path, reason));
    return false;
}

bool FormSystemSetup::savefile_ir()
{
    return throughTableFile(TableKind::Infrared, kSaving,
                            [this](const QString& path) { return tablecodes::writeTableFile(path, zt_ir.irdata); });
}

bool FormSystemSetup::savefile_rs232()
{
    return throughTableFile(TableKind::Rs232, kSaving,
                            [this](const QString& path) { return tablecodes::writeTableFile(path, zt_rs232.data); });
}

bool FormSystemSetup::openfile_ir()
{
    // Reads straight into zt_ir. The boxes change only when the caller runs load_ir after a true
    // result.
    return throughTableFile(TableKind::Infrared, kOpening,
                            [this](const QString& path) { return tablecodes::readTableFile(path, zt_ir.irdata); });
}

bool FormSystemSetup::openfile_rs232()
{
    return throughTableFile(TableKind::Rs232, kOpening,
                            [this](const QString& path) { return tablecodes::readTableFile(path, zt_rs232.data); });
}

void FormSystemSetup::on_spinbox_IR1_valueChanged(int value)
{
    ui->spinbox_des_user->setValue(0xFF - value);
}

void FormSystemSetup::on_btn_read_clicked() { device()->Send_CMD_IRDA_PARA_READ(); }
void FormSystemSetup::on_btn_read_rs232_clicked() { device()->Send_CMD_EXT_COMM_PARA_READ(); }

void FormSystemSetup::on_btn_down_clicked()
{
    // Boxes are saved first so that the duplicate check and the write see the user's edits.
    save_ir();
    if (Test_ir())
        device()->Send_CMD_IRDA_PARA_WRITE(zt_ir);
}

void FormSystemSetup::on_btn_down_rs232_clicked()
{
    save_rs232();
    if (Test_rs232())
        device()->Send_CMD_EXT_COMM_PARA_WRITE(zt_rs232);
}

void FormSystemSetup::on_btn_filesave_clicked()
{
    save_ir();
    if (Test_ir())
        savefile_ir();
}

void FormSystemSetup::on_btn_save_rs232_clicked()
{
    save_rs232();
    if (Test_rs232())
        savefile_rs232();
}

void FormSystemSetup::on_btn_fileopen_clicked()
{
    // A cancelled or failed open leaves the boxes as they were.
    if (openfile_ir())
        load_ir();
}

void FormSystemSetup::on_btn_open_rs232_clicked()
{
    if (openfile_rs232())
        load_rs232();
}

void FormSystemSetup::closePage()
{
    hide();
}

// ---- the function lock -----------------------------------------------------------------------

// Locked, the lock picture lies over the options and select-all, which then take no input.
void FormSystemSetup::SetLockSate(bool lock)
{
    ui->widget_lock->setVisible(lock);
    // The overlay picture is what blocks input to the options and select-all while locked.
    overlays.setShown(ui->label_Lock, lock);
    ui->widget_Unlock->setVisible(!lock);
}

void FormSystemSetup::readLockBack()
{
    const ZTSTATES status = device()->Get_Status();
    front_status = status.front_status;
    front_locka = status.front_locka;
    front_lockb = status.front_lockb;
    front_lockc = status.front_lockc;
    ui->lineEdit->clear();
    // groupBits gathers the group bytes from the status, and the boxes under lockwidget are ticked
    // to match.
    functionlock::showBits(*ui->lockwidget, functionlock::systemSetupBits(), functionlock::groupBits(status));
    SetLockSate(front_status & kLockedFlag);
    ui->btn_lock->setVisible(front_status == 0);
    ui->btn_unlock->setVisible(front_status != 0);
}

void FormSystemSetup::on_btn_lock_clicked()
{
    // Here the connection is tested before the options, so an offline click shows no warning.
    if (!device()->getConnected())
        return;
    const functionlock::GroupBits bits = functionlock::checkedBits(*ui->lockwidget, functionlock::systemSetupBits());
    if (!bits.any()) {
        const uchar lang = device()->GetLanguage();
        userPrompt().message(IUserPrompt::Kind::Warning, this, functionlock::noOptionTitle(lang),
                             functionlock::noOptionText(lang));
        return;
    }
    functionlock::sendLock(bits, ui->lineEdit->text());
}

void FormSystemSetup::on_btn_unlock_clicked()
{
    // Unlock is sent only while connected. The password is taken as typed and cleared on the next
    // read back.
    if (device()->getConnected())
        functionlock::sendUnlock(ui->lineEdit->text());
}

void FormSystemSetup::on_checkBox_SelectAll_clicked()
{
    // setChecked does not emit clicked, so the option handlers do not clear select-all while it
    // ticks them.
    const bool all = ui->checkBox_SelectAll->isChecked();
    for (QCheckBox* option : selectAllBoxes)
        option->setChecked(all);
}

void FormSystemSetup::on_radioButton_clicked() { functionlock::applyPreset(*ui->lockwidget, kPresets.all); }
void FormSystemSetup::on_radioButton_2_clicked() { functionlock::applyPreset(*ui->lockwidget, kPresets.parametersOnly); }
void FormSystemSetup::on_radioButton_3_clicked() { functionlock::applyPreset(*ui->lockwidget, kPresets.programsOnly); }
