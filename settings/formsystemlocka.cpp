/*
 * Builds the compact function-lock page. The page registers with the device, and each refresh call
 * is passed through the page's own notifyRefresh signal to onRefresh, which acts only on a connect
 * by reading the two lock bytes and ticking the option boxes to match. The lock button gathers the
 * checked options into group bits and sends them with the typed password. The unlock button sends
 * an unlock frame, waits, and requests a connect so that the lock is read back again. The radio
 * buttons apply fixed presets, and captions are reapplied on the tick whenever the watched
 * language changes.
 */
#include "formsystemlocka.h"

#include "IDEVICE.h"
#include "functionlock.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_formsystemlocka.h"
#include "userprompt.h"

#include <QRegularExpressionValidator>

namespace {

// The pause between the unlock frame and the connect request, passed to CTOPMOLT::sleep in
// on_btn_unlock_clicked.
constexpr unsigned kUnlockSettleMs = 30;

// The seven boxes are the parameter options and checkBox_5 is the program option. The three radio
// buttons ("Lock All", "Params Only", "Program Only") apply the presets built from these lists.
const functionlock::Presets kPresets = functionlock::presets(
    {"checkBox_2", "checkBox_3", "checkBox_4", "checkBox_7", "checkBox_8", "checkBox_10", "checkBox_12"},
    "checkBox_5");

using views::device;

} // namespace

FormSystemLockA::FormSystemLockA(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FormSystemLockA>())
{
    ui->setupUi(this);
    hide();
    // Registering lets the device call refresh and timeOut on the page. The destructor removes the
    // page again, so the device holds no pointer to it after destruction.
    device()->registerDispWidget(this);
    // refresh only emits a signal, and this connection is what makes onRefresh do the work.
    connect(this, &FormSystemLockA::notifyRefresh, this, &FormSystemLockA::onRefresh);
    // Starts hidden; readLockBack shows it only when a group byte is nonzero.
    ui->btn_unlock->hide();
    ui->lineEdit->setValidator(functionlock::passwordValidator(ui->lineEdit));

    using P = Caption::Prop;
    captions = {
        {ui->checkBox, P::Text, 0, "MIC Volume", "话筒音量", 0, 0},
        {ui->checkBox_2, P::Text, 0, "MIC Parameters", "话筒参数", 0, 0},
        {ui->checkBox_3, P::Text, 0, "Effect Parameter", "效果参数", 0, 0},
        {ui->checkBox_4, P::Text, 0, "Feedback Cancel", "反馈抑制", 0, 0},
        {ui->checkBox_5, P::Text, 0, "Program", "程式", 0, 0},
        {ui->checkBox_6, P::Text, 0, "Music Volume", "音乐音量", 0, 0},
        {ui->checkBox_7, P::Text, 0, "Music Parameter", "音乐参数", 0, 0},
        {ui->checkBox_8, P::Text, 0, "Music Pitch", "音量变调", 0, 0},
        {ui->checkBox_9, P::Text, 0, "Master Volume", "主音量", 0, 0},
        {ui->checkBox_10, P::Text, 0, "Sub Params", "低音参数", 0, 0},
        {ui->checkBox_11, P::Text, 0, "Center Volume", "中置音量", 0, 0},
        {ui->checkBox_12, P::Text, 0, "Center Params", "中置参数", 0, 0},
        {ui->radioButton, P::Text, 0, "Lock All", "锁参数+程式", 0, 0},
        {ui->radioButton_2, P::Text, 0, "Params Only", "只锁参数", 0, 0},
        {ui->radioButton_3, P::Text, 0, "Program Only", "只锁程式", 0, 0},
        {ui->groupBox, P::Title, 0, "Password", "密码", 0, 0},
        {ui->label, P::Text, 0, "Password:", "密码(字母或数字):", 0, 0},
        {ui->groupBox_2, P::Title, 0, "Lock flag", "加锁选项", 0, 0},
        {ui->btn_lock, P::Text, 0, "Lock", "加锁", 0, 0},
        {ui->btn_unlock, P::Text, 0, "unlock", "解锁", 0, 0},
    };
    // Runs the language check once, so captions can be applied before the first tick arrives.
    timeOut();
}

FormSystemLockA::~FormSystemLockA()
{
    device()->removeDispWidget(this);
}

void FormSystemLockA::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormSystemLockA::timeOut()
{
    if (language.changed())
        language_run();
}

void FormSystemLockA::language_run()
{
    applyCaptions(captions, language.language());
}

void FormSystemLockA::onRefresh(int cmd, int, int)
{
    // Every other refresh command is ignored by this page.
    if (cmd == refresh::CMD_CONNECT)
        readLockBack();
}

// The page counts any set group bit as locked, whatever the lock flag says.
void FormSystemLockA::readLockBack()
{
    const ZTSTATES status = device()->Get_Status();
    front_locka = status.front_locka;
    front_lockb = status.front_lockb;
    // The password field is emptied on every read back, so a typed password never survives a
    // reconnect.
    ui->lineEdit->clear();
    // This page has only two group bytes, so the third group is passed as 0.
    functionlock::showBits(*this, functionlock::compactPageBits(), {front_locka, front_lockb, 0});
    // For example, front_locka 0 and front_lockb 4 count as locked: the lock button and the option
    // group are hidden and the unlock button is shown.
    const bool locked = front_locka != 0 || front_lockb != 0;
    ui->btn_lock->setVisible(!locked);
    ui->groupBox_2->setVisible(!locked);
    ui->btn_unlock->setVisible(locked);
}

void FormSystemLockA::on_btn_lock_clicked()
{
    // Options are checked before the connection. With no box ticked, the warning therefore appears
    // even while offline, and with no connection the click does nothing further.
    const functionlock::GroupBits bits = functionlock::checkedBits(*this, functionlock::compactPageBits());
    if (!bits.any()) {
        const uchar lang = device()->GetLanguage();
        userPrompt().message(IUserPrompt::Kind::Warning, this, functionlock::noOptionTitle(lang),
                             functionlock::noOptionText(lang));
        return;
    }
    if (!device()->getConnected())
        return;
    functionlock::sendLock(bits, ui->lineEdit->text());
}

void FormSystemLockA::on_btn_unlock_clicked()
{
    // Sent without checking the connection. After the pause, the connect request leads to a
    // connect refresh, which rereads the lock through onRefresh.
    device()->Send_CMD_SET_LOCK(functionlock::unlockFrame(ui->lineEdit->text()));
    CTOPMOLT::sleep(kUnlockSettleMs);
    device()->Send_CMD_CONNECT();
}

void FormSystemLockA::on_btnclose_clicked()
{
    hide();
}

// Each preset is applied to this page's own boxes, which are found by name.
void FormSystemLockA::on_radioButton_clicked() { functionlock::applyPreset(*this, kPresets.all); }
void FormSystemLockA::on_radioButton_2_clicked() { functionlock::applyPreset(*this, kPresets.parametersOnly); }
void FormSystemLockA::on_radioButton_3_clicked() { functionlock::applyPreset(*this, kPresets.programsOnly); }
