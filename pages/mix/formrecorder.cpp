/*
 * Builds the record-send page from six gain rows, one for each source on each record side. Each
 * row is bound to a member, a change counter, a slider and a spin box, is sent under
 * Wire::RecordPara and is read from one program image byte. The tick sends changed rows and
 * switches captions when the language changes. Refresh commands pass through notifyRefresh to
 * onRefresh: a connect applies the group C lock, and a program load fetches the sing copy and
 * shows it.
 */
#include "formrecorder.h"

#include "IDEVICE.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

namespace {

constexpr uchar kRecordLocked = 0x02; // group C

} // namespace

FormRecorder::FormRecorder(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    topmolt->getDevice()->registerDispWidget(this);
    connect(this, &FormRecorder::notifyRefresh, this, &FormRecorder::onRefresh);
    declareRows();
    declareCaptions();
    // The THR_record overlay follows bit 0x02 of lock group C and covers the twelve sliders and
    // spin boxes listed below. It starts hidden until a connect applies the device status.
    lock.follow(THR_record, LockOverlays::Group::C, kRecordLocked);
    lock.lockControls(THR_record, {Mus_Recorder_Slider_L, Dir_Recorder_Slider_L, Eff_Recorder_Slider_L,
                                   Mus_Recorder_spinBox_L, Dir_Recorder_spinBox_L, Eff_Recorder_spinBox_L,
                                   Mus_Recorder_Slider_R, Dir_Recorder_Slider_R, Eff_Recorder_Slider_R,
                                   Mus_Recorder_spinBox_R, Dir_Recorder_spinBox_R, Eff_Recorder_spinBox_R});
    lock.setShown(THR_record, false);
    loaddata();
}

FormRecorder::~FormRecorder()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void FormRecorder::declareRows()
{
    struct Send
    {
        const char* name;
        uchar* member;
        ChangeCounter* counter;
        uchar id;
        int imageByte;
        QSlider* slider;
        QDoubleSpinBox* box;
    };
    // The table must follow the Row enum, because the array is sized by RowCount and the rows are
    // pushed in this order. Each right-side id is the left one plus 0x10, for example music is
    // 0x01 on the left and 0x11 on the right.
    const Send sends[RowCount] = {
        {"Redodermus", &Redodermus, &K_Redodermus, 0x01, zt::record_L_from_mus, Mus_Recorder_Slider_L, Mus_Recorder_spinBox_L},
        {"Redoderdir", &Redoderdir, &K_Redoderdir, 0x02, zt::record_L_from_mic_dir, Dir_Recorder_Slider_L, Dir_Recorder_spinBox_L},
        {"Redodereff", &Redodereff, &K_Redodereff, 0x03, zt::record_L_from_eff, Eff_Recorder_Slider_L, Eff_Recorder_spinBox_L},
        {"RRedodermus", &RRedodermus, &K_RRedodermus, 0x11, zt::record_R_from_mus, Mus_Recorder_Slider_R, Mus_Recorder_spinBox_R},
        {"RRedoderdir", &RRedoderdir, &K_RRedoderdir, 0x12, zt::record_R_from_mic_dir, Dir_Recorder_Slider_R, Dir_Recorder_spinBox_R},
        {"RRedodereff", &RRedodereff, &K_RRedodereff, 0x13, zt::record_R_from_eff, Eff_Recorder_Slider_R, Eff_Recorder_spinBox_R},
    };
    std::vector<ParamRow> list;
    for (const Send& send : sends)
        list.push_back(readFrom(
            sent(gainRow(send.name, send.member, send.counter, send.slider, send.box), Wire::RecordPara, send.id),
            send.imageByte));
    rows.setRows(std::move(list));
    rows.bind(this);
}

void FormRecorder::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormRecorder::timeOut()
{
    rows.send();
    if (language.changed())
        applyCaptions(captions, language.language());
}

void FormRecorder::declareCaptions()
{
    using P = Caption::Prop;
    captions = {
        {label_7, P::Text, 0, "L", "左", 0, 0},
        {label_8, P::Text, 0, "R", "右", 0, 0},
        {label_9, P::Text, 0, "Rec L", "录音左", 0, 0},
        {label_10, P::Text, 0, "Aux L", "辅助左", 0, 0},
        {label_11, P::Text, 0, "Rec R", "录音右", 0, 0},
        {label_12, P::Text, 0, "Aux R", "辅助右", 0, 0},
    };
    addCaptionToEach(captions, {label, label_4}, P::Text, "Music", "音乐");
    addCaptionToEach(captions, {label_2, label_5}, P::Text, "MIC Direct", "话筒直达声");
    addCaptionToEach(captions, {label_3, label_6}, P::Text, "Effect", "效果");
    // With SpecialValueText set, a spin box shows Mute instead of its number while it sits at its
    // minimum.
    addCaptionToEach(captions,
                     {Mus_Recorder_spinBox_L, Dir_Recorder_spinBox_L, Eff_Recorder_spinBox_L, Mus_Recorder_spinBox_R,
                      Dir_Recorder_spinBox_R, Eff_Recorder_spinBox_R},
                     P::SpecialValueText, "Mute", "静音");
}

void FormRecorder::onRefresh(int cmd, int, int)
{
    switch (cmd) {
    case refresh::CMD_CONNECT:
        lock.apply(topmolt->getDevice()->Get_Status());
        break;
    case refresh::CMD_DISP_DATA:
        // Both record sides are read from the sing copy whichever copy is active, and are then
        // pushed into the widgets.
        rows.fetch(Copy::Sing);
        loaddata();
        break;
    default:
        break;
    }
}

void FormRecorder::loaddata()
{
    rows.load();
}
