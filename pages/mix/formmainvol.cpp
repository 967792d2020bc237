#include "formmainvol.h"

#include "IDEVICE.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"

namespace {

constexpr uchar kModeItem = 15;  // configuration item: 0 automatic, 1 manual
constexpr uchar kDanceItem = 14; // configuration item: 0 sing, 1 dance
constexpr uchar kCopySingToDanceItem = 32;
constexpr uchar kMusicVolumeLocked = 0x01; // in the lock byte of group B
constexpr int kMusicMaximumGroup = 2;      // refresh 226 group of the music master maximum

// Only 1 selects the dance copy; any other byte counts as sing, as on the mix pages.
uchar danceOf(uchar imageByte)
{
    return imageByte == 1 ? 1 : 0;
}

} // namespace

FormMainVol::FormMainVol(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    IDEVICE* device = topmolt->getDevice();
    device->registerDispWidget(this);
    connect(this, &FormMainVol::notifyRefresh, this, &FormMainVol::onRefresh);
    declareRows();
    using P = Caption::Prop;
    captions = {
        {label1, P::Text, 0, "Music Input Vol", "音乐输入音量", 0, 0},
        {label2, P::Text, 0, "Left Vol", "左音量", 0, 0},
        {label3, P::Text, 0, "Right Vol", "右音量", 0, 0},
        {btn_input_mute, P::Text, 0, "Mute", "静音", 0, 0},
        {btn_left_mute, P::Text, 0, "Mute", "静音", 0, 0},
        {btn_right_mute, P::Text, 0, "Mute", "静音", 0, 0},
    };
    // Every instance starts in manual sing: the image, the device object and the items the
    // ticks send say so.
    selectCopy(0);
}

FormMainVol::~FormMainVol()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void FormMainVol::declareRows()
{
    std::vector<ParamRow> list(RowCount);
    list[Mode] = imageRow("sub_mode", &sub_mode, &kc_sub_mode, Wire::CfgItem, kModeItem, zt::sub_oper_mode);
    list[Dance] = imageRow("sub_dance", &sub_dance, &kc_sub_sw_mode, Wire::CfgItem, kDanceItem, zt::sing_or_disco);
    rows.setRows(std::move(list));
}

void FormMainVol::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormMainVol::timeOut()
{
    if (language.changed())
        language_run();
    rows.send();
}

void FormMainVol::onRefresh(int cmd, int arg1, int arg2)
{
    IDEVICE* device = topmolt->getDevice();
    switch (cmd) {
    case refresh::CMD_CONNECT:
        // The music volume group follows its lock bit alone, whether the lock is on or not.
        groupBox_3->setEnabled(!(device->Get_Status().front_lockb & kMusicVolumeLocked));
        break;
    case refresh::CMD_DISP_DATA:
        rows.fetch(Copy::Sing);
        loaddata();
        // The device object follows the loaded program, so that the channel editor, the graph
        // and the EQ work on the copy the mix pages show.
        device->setdance(danceOf(sub_dance));
        break;
    case refresh::CMD_MAX_VALUE:
        if (arg2 == kMusicMaximumGroup) {
            spinbox_input_gain->setRange(0, arg1);
            slider_input_gain->setRange(0, arg1);
        }
        break;
    default:
        break;
    }
}

void FormMainVol::loaddata()
{
    if (sub_mode == 0)
        showModeButtons(true, false, false);
    else if (danceOf(sub_dance) == 1)
        showModeButtons(false, false, true);
    else
        showModeButtons(false, true, false);
}

void FormMainVol::language_run()
{
    applyCaptions(captions, language.language());
}

void FormMainVol::showModeButtons(bool automatic, bool sing, bool dance)
{
    pushButtonauto->setChecked(automatic);
    pushButtonsing->setChecked(sing);
    pushButtondance->setChecked(dance);
}

void FormMainVol::on_pushButtonauto_clicked()
{
    showModeButtons(true, false, false);
    rows.record(rows[Mode], 0);
    topmolt->getDevice()->setdanceauto(0);
}

// Back to the sing or dance copy that sub_dance holds.
void FormMainVol::on_pushButtonman_clicked()
{
    pushButtonman->setChecked(true);
    pushButtonsing->setEnabled(true);
    pushButtondance->setEnabled(true);
    const bool dance = sub_dance != 0;
    showModeButtons(false, !dance, dance);
    rows.record(rows[Mode], 1);
    topmolt->getDevice()->setdanceauto(1);
}

void FormMainVol::on_pushButtonsing_clicked()
{
    selectCopy(0);
}

void FormMainVol::on_pushButtondance_clicked()
{
    selectCopy(1);
}

void FormMainVol::selectCopy(uchar dance)
{
    showModeButtons(false, dance == 0, dance == 1);
    rows.record(rows[Mode], 1);
    rows.record(rows[Dance], dance);
    topmolt->getDevice()->setdance(dance);
    announceCopy();
}

void FormMainVol::announceCopy()
{
    IDEVICE* device = topmolt->getDevice();
    device->setEQIndex(0);
    device->notifyRefresh(refresh::cmd_disp_cur, device->getChannel(), 0);
    emit changedance();
}

// After the user confirms: the processor copies its sing data, the image and the device
// object copy theirs, and the active copy is applied again. The buttons stay as they are.
void FormMainVol::on_btn_copyto_clicked()
{
    IDEVICE* device = topmolt->getDevice();
    const bool english = device->GetLanguage() == 0;
    const bool confirmed = userPrompt().warningChoice(
        this, QString::fromUtf8(english ? "Copy" : "复制"),
        QString::fromUtf8(english ? "Do You Want To Copy Sing Data To Disco ?" : "确定将演唱数据复制到热舞模式?"),
        QString::fromUtf8(english ? "Yes" : "是"), QString::fromUtf8(english ? "No" : "否"));
    if (!confirmed)
        return;
    device->Send_CMD_SET_CFG_PARA(kCopySingToDanceItem, 1);
    device->copysingdatatodance(1);
    rows.record(rows[Mode], 1);
    const uchar dance = danceOf(sub_dance);
    rows.record(rows[Dance], dance);
    device->setdance(dance);
    announceCopy();
}
