/*
 * Edits the processor's auxiliary effect and dynamics parameters: echo and reverb settings, ten
 * compressor channels and four pair links. declareCompressors and declareRows build one table of
 * ParamRow entries, each tying a member byte or word to its controls, its change counter, its send
 * step and its byte in the program image zt_READ_DATA. The table is handed to rows, which loads
 * the controls, records edits and is asked to send on every third timeOut tick. Effect records
 * that the processor returns arrive through refresh and onRefresh, linked compressor pairs share
 * values through copyTimeToPartner and applyLimit, and pair-link switches go out from sendLinks.
 * The row lambdas hold pointers into compressors and into the dialog's members, so the compressor
 * table is built before the rows, and both are built before they are bound and loaded.
 */
#include "auxdialog.h"

#include "DataConf.h"
#include "IDEVICE.h"
#include "auxdialogcaptions.h"
#include "effectrequest.h"
#include "formprog.h"
#include "linkprocedure.h"
#include "pagepointers.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "ui_auxdialog.h"
#include "userprompt.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Compared with byte 0 of the effect record in takeEffectRecord and applyEffectAnswer: one value
// selects the echo layout, the other the reverb layout, and a record that starts with neither
// changes nothing.
constexpr uchar kEchoRecordTag = 0x15;
constexpr uchar kReverbRecordTag = 0x34;
// The echo_type value for a dual echo; loaddata folds every stored type above 1 into it, and
// showEchoMode compares the type combo's index with it.
constexpr uchar kDualEcho = 2;
// The rev_prelowpass value at which showPreLowPassSuffix blanks the unit.
constexpr uchar kPreLowPassOff = 9;
// The parameter id that sendLinks passes with each pair-link flag to the music, main, surround and
// mic commands.
constexpr uchar kLinkParameter = 0x25;
// Size of each echo send set; kEchoSendOrder must name each index from 0 to 12 exactly once, or a
// send would get no row or two rows.
constexpr int kEchoSendCount = 13;
// The order the tick sends an echo's send set in: each volume before its phase.
constexpr int kEchoSendOrder[kEchoSendCount] = {0, 3, 1, 4, 2, 5, 6, 7, 10, 8, 11, 9, 12};

using views::device;

} // namespace

// The steps run in a fixed order: the compressor table comes before the rows because their lambdas
// point into it, rows are bound before loaddata fills the controls, and the lock overlays are
// declared after the controls are connected.
AuxDialog::AuxDialog(QWidget* parent) : QDialog(parent), ui(new Ui_AuxDialog)
{
    ui->setupUi(this);
    // An untouched progress dialog would show itself a few seconds after it is built.
    progress.setRange(0, 100);
    progress.setValue(100);

    // Registers the dialog with the device so that device refreshes reach refresh(); the
    // destructor removes it again.
    topmolt->getDevice()->registerDispWidget(this);
    // refresh() only emits notifyRefresh; through Qt's automatic connection, a refresh raised on
    // another thread is handled by onRefresh in the dialog's own thread.
    connect(this, &AuxDialog::notifyRefresh, this, &AuxDialog::onRefresh);
    connect(this, &AuxDialog::notifyTimeOut, this, &AuxDialog::onTimeOut);

    declareCompressors();
    declareRows();
    rows.bind(this);
    bindControls();
    declareLocks();

    ui->groupBox_2->show();
    ui->label_76->show();
    ui->reflection_balance->show();
    ui->text_reflection_balance->show();
    // The aux-data read button is hidden, although bindControls still connects it.
    ui->pushButton->hide();
    // The lock overlays start hidden; on each tick the device status is passed to overlays.apply.
    for (QWidget* overlay : {ui->HTR_mic_2, ui->HTR_mus, ui->HTR_main, ui->HTR_surr, ui->HTR_sub, ui->HTR_cent,
                             ui->HTR_com, ui->HTR_com_2})
        overlay->hide();
    // Hides the reverb speed and preset rows and sets rev_extra_hidden to 1, which the first Alt+M
    // reverses.
    showRevExtras(false);
    // Captions are collected from the form once; followLanguage applies them here and on each
    // tick, but only when language reports a change.
    captions = auxDialogCaptions(*ui);
    followLanguage();

    // Comes last, so the rows are bound and the captions set before the controls receive their
    // values.
    loaddata();
}

void AuxDialog::followLanguage()
{
    if (language.changed())
        applyCaptions(captions, language.language());
}

AuxDialog::~AuxDialog()
{
    // Unregisters before the form is deleted, so the device keeps no pointer to a dialog whose
    // widgets are gone.
    topmolt->getDevice()->removeDispWidget(this);
    delete ui;
}

// Ten channels, each with its channel number, block, five names, members, change counters,
// controls, threshold codec, the array index of its linked partner and the image byte of its pair
// link. The partner is an index into compressors, not a channel: entries 0 and 1 pair with each
// other, and so do entries 4 and 5 (channels 7 and 8); centre and sub have -1 for both and never
// link. Only centre and sub use threshold20.
void AuxDialog::declareCompressors()
{
    // A block starts at compressor_blocks plus the block index times the block size; the rows use
    // offset 0 for the switch, 1 for the threshold, 2 for the ratio, 3 for the attack word and 5
    // for the release word. Block index and channel differ: channel 7 uses block 4, channel 5
    // block 7 and channel 4 block 6.
    auto block = [](int index) { return zt::compressor_blocks + index * zt::kCompressorBlockSize; };
    // In the order the tick sends attack, release, threshold and switch.
    compressors = {{
        {0, block(0), {"AMICswitch", "compMIC_threshold", "compMIC_ratio", "compMIC_attack", "compMIC_release"},
         &AMICswitch, &compMIC_threshold, &compMIC_ratio, &compMIC_attack, &compMIC_release,
         {&kc_AMICswitch, &kc_compMIC_threshold, &kc_compMIC_ratio, &kc_compMIC_attack, &kc_compMIC_release},
         ui->AMIC_switch, ui->comp1_Slider_7, ui->compSpinBox_10, ui->comp1_Slider_17, ui->comp_comboBox,
         ui->micSlider_12, ui->spinBoxmic1, ui->micSlider_14, ui->spinBox_mic3,
         codecs::threshold40, 1, zt::mic1_mic2_link},
        {1, block(1), {"BMICswitch", "compMIC2_threshold", "compMIC2_ratio", "compMIC2_attack", "compMIC2_release"},
         &BMICswitch, &compMIC2_threshold, &compMIC2_ratio, &compMIC2_attack, &compMIC2_release,
         {&kc_BMICswitch, &kc_compMIC2_threshold, &kc_compMIC2_ratio, &kc_compMIC2_attack, &kc_compMIC2_release},
         ui->BMIC_switch, ui->comp1_Slider_9, ui->compSpinBox_8, ui->comp1_Slider_18, ui->comp_comboBox_2,
         ui->micSlider_13, ui->spinBox_mic2, ui->micSlider_15, ui->spinBox_mic4,
         codecs::threshold40, 0, zt::mic1_mic2_link},
        {2, block(2), {"Lmusswitch", "compMUS_threshold", "compMUS_ratio", "compMUS_attack", "compMUS_release"},
         &Lmusswitch, &compMUS_threshold, &compMUS_ratio, &compMUS_attack, &compMUS_release,
         {&kc_Lmusswitch, &kc_compMUS_threshold, &kc_compMUS_ratio, &kc_compMUS_attack, &kc_compMUS_release},
         ui->Lmus_switch, ui->comp1_Slider_11, ui->compSpinBox_12, ui->comp1_Slider_19, ui->comp_comboBox_3,
         ui->musSlider_14, ui->spinBox_mus5, ui->musSlider_16, ui->spinBox_mus7,
         codecs::threshold40, 3, zt::music_L_music_R_link},
        {3, block(3), {"Rmusswitch", "compMUS2_threshold", "compMUS2_ratio", "compMUS2_attack", "compMUS2_release"},
         &Rmusswitch, &compMUS2_threshold, &compMUS2_ratio, &compMUS2_attack, &compMUS2_release,
         {&kc_Rmusswitch, &kc_compMUS2_threshold, &kc_compMUS2_ratio, &kc_compMUS2_attack, &kc_compMUS2_release},
         ui->Rmus_switch, ui->comp1_Slider_12, ui->compSpinBox_11, ui->comp1_Slider_20, ui->comp_comboBox_4,
         ui->musSlider_15, ui->spinBox_mus6, ui->musSlider_17, ui->spinBox_mus8,
         codecs::threshold40, 2, zt::music_L_music_R_link},
        // Each main release keeps the slider and box of its own row: left on _19/_main14.
        {7, block(4), {"Lmainswitch", "compMAIN_threshold", "compMAIN_ratio", "compMAIN_attack", "compMAIN_release"},
         &Lmainswitch, &compMAIN_threshold, &compMAIN_ratio, &compMAIN_attack, &compMAIN_release,
         {&kc_Lmainswitch, &kc_compMAIN_threshold, &kc_compMAIN_ratio, &kc_compMAIN_attack, &kc_compMAIN_release},
         ui->Lmain_switch, ui->comp1_Slider_13, ui->compSpinBox_14, ui->comp1_Slider_21, ui->comp_comboBox_5,
         ui->mainSlider_16, ui->spinBox_main16, ui->mainSlider_19, ui->spinBox_main14,
         codecs::threshold40, 5, zt::main_L_mian_R_link},
        {8, block(5),
         {"Rmainswitch", "compMAIN2_threshold", "compMAIN2_ratio", "compMAIN2_attack", "compMAIN2_release"},
         &Rmainswitch, &compMAIN2_threshold, &compMAIN2_ratio, &compMAIN2_attack, &compMAIN2_release,
         {&kc_Rmainswitch, &kc_compMAIN2_threshold, &kc_compMAIN2_ratio, &kc_compMAIN2_attack,
          &kc_compMAIN2_release},
         ui->Rmain_switch, ui->comp1_Slider_14, ui->compSpinBox_13, ui->comp1_Slider_22, ui->comp_comboBox_6,
         ui->mainSlider_17, ui->spinBox_main15, ui->mainSlider_18, ui->spinBox_main13,
         codecs::threshold40, 4, zt::main_L_mian_R_link},
        {9, block(8), {"Lsurrswitch", "compSURR_threshold", "compSURR_ratio", "compSURR_attack", "compSURR_release"},
         &Lsurrswitch, &compSURR_threshold, &compSURR_ratio, &compSURR_attack, &compSURR_release,
         {&kc_Lsurrswitch, &kc_compSURR_threshold, &kc_compSURR_ratio, &kc_compSURR_attack, &kc_compSURR_release},
         ui->Lsurr_switch, ui->comp1_Slider_15, ui->compSpinBox_16, ui->comp1_Slider_23, ui->comp_comboBox_7,
         ui->surrSlider_18, ui->spinBox_surr20, ui->surrSlider_20, ui->spinBox_surr18,
         codecs::threshold40, 7, zt::sur_L_sur_R_link},
        {10, block(9),
         {"Rsurrswitch", "compSURR2_threshold", "compSURR2_ratio", "compSURR2_attack", "compSURR2_release"},
         &Rsurrswitch, &compSURR2_threshold, &compSURR2_ratio, &compSURR2_attack, &compSURR2_release,
         {&kc_Rsurrswitch, &kc_compSURR2_threshold, &kc_compSURR2_ratio, &kc_compSURR2_attack,
          &kc_compSURR2_release},
         ui->Rsurr_switch, ui->comp1_Slider_16, ui->compSpinBox_15, ui->comp1_Slider_24, ui->comp_comboBox_15,
         ui->surrSlider_19, ui->spinBox_surr19, ui->surrSlider_21, ui->spinBox_surr17,
         codecs::threshold40, 6, zt::sur_L_sur_R_link},
        {5, block(7), {"centswitch", "centthreshold", "centratio", "centattack", "centrelease"},
         &centswitch, &centthreshold, &centratio, &centattack, &centrelease,
         {&kc_centswitch, &kc_centthreshold, &kc_centratio, &kc_centattack, &kc_centrelease},
         ui->cent_switch, ui->comp1_Slider_25, ui->compSpinBox_26, ui->comp1_Slider_27, ui->comp_comboBox_16,
         ui->centSlider_20, ui->spinBox_cent11, ui->centSlider_21, ui->spinBox_cent12,
         codecs::threshold20, -1, -1},
        {4, block(6), {"subswitch", "subthreshold", "subratio", "subattack", "subrelease"},
         &subswitch, &subthreshold, &subratio, &subattack, &subrelease,
         {&kc_subswitch, &kc_subthreshold, &kc_subratio, &kc_subattack, &kc_subrelease},
         ui->sub_switch, ui->comp1_Slider_26, ui->compSpinBox_25, ui->comp1_Slider_28, ui->comp_comboBox_17,
         ui->subSlider_21, ui->spinBox_sub9, ui->subSlider_22, ui->spinBox_sub10,
         codecs::threshold20, -1, -1},
    }};
}

// The rows in the order the tick sends them.
void AuxDialog::declareRows()
{
    // The rows built with sent or imageRow go out with this command; the other rows carry their
    // own sendStep with another device command.
    constexpr Wire fx = Wire::EffectPara; // command 0x41
    std::vector<ParamRow> list;
    // The exact number of rows built below: 8 damping and gate rows, 20 attack and release, 8
    // cut-filter, 26 echo sends, 9 reverb rows including the balance, 30 threshold, ratio and
    // switch rows, and 15 echo and reverb rows at the end, so the vector is allocated once.
    list.reserve(116);

    // Values sent as [id, value] and written into the image when sent, in the tick's order.
    struct EffectValue
    {
        const char* name;
        uchar* member;
        ChangeCounter* counter;
        QAbstractSlider* slider;
        QAbstractSpinBox* box;
        QComboBox* combo;
        Codec codec;
        uchar id;
        int imageByte;
    };
    // Each value is wrapped from the inside out: a value row for member and counter, shown by the
    // combo, then by slider and box through the codec, sent with its id, and stored at its image
    // byte when sent.
    auto addEffectValues = [&list](std::initializer_list<EffectValue> values) {
        for (const EffectValue& v : values)
            list.push_back(storedOnSend(
                sent(shownBy(shownBy(valueRow(v.name, v.member, v.counter), v.combo), v.slider, v.box, v.codec), fx,
                     v.id),
                v.imageByte));
    };
    const Codec plain = codecs::identity;
    addEffectValues({
        {"echo1_lowdamp", &echo1_lowdamp, &kc_echo1_lowdamp, ui->horizontalSlider_9, ui->spinBox_horizontal, nullptr,
         plain, 0x1A, zt::echo1_lowdamp},
        {"echo2_lowdamp", &echo2_lowdamp, &kc_echo2_lowdamp, ui->horizontalSlider_4, ui->spinBox_Slider_4, nullptr,
         plain, 0x1B, zt::echo2_lowdamp},
        {"echo2_highdamp", &echo2_highdamp, &kc_echo2_highdamp, ui->horizontalSlider_5, ui->spinBox_Slider_5, nullptr,
         plain, 0x19, zt::echo2_highdamp},
        {"echo1_highdamp", &echo1_highdamp, &kc_echo1_highdamp, ui->horizontalSlider_10, ui->spinBox_Slider_10,
         nullptr, plain, 0x18, zt::echo1_highdamp},
        {"rev_highdamp", &rev_highdamp, &kc_rev_highdamp, ui->horizontalSlider_6, ui->SpinBox_filter, nullptr, plain,
         0x37, zt::rev_highdamp},
        {"rev_tone_gain", &rev_tone_gain, &kc_rev_tone_gain, ui->horizontalSlider_7, ui->SpinBox_tone, nullptr,
         codecs::toneGain, 0x38, zt::rev_tone_gain},
    });
    // The reverb threshold row has a slider but no box; afterEdit copies the value into label_12,
    // which loaddata also sets after loading.
    ParamRow& gateShown = list.emplace_back(storedOnSend(
        sent(shownBy(valueRow("rev_threshold", &rev_threshold, &kc_rev_threshold), ui->horizontalSlider_11, nullptr),
             fx, 0x39),
        zt::rev_threshold));
    gateShown.afterEdit = [this] { ui->label_12->setText(QString::number(rev_threshold)); };
    // Not in the program image; its slider is never loaded.
    ParamRow& gate = list.emplace_back(valueRow("rev_gate_threshold", &rev_gate_threshold, &kc_rev_gate_threshold));
    // The gate threshold has no image byte and is sent through its own command; bindControls
    // records edits to it from horizontalSlider_8.
    gate.sendStep = [this] { device()->Send_CMD_SET_AUX_PARA(7, rev_gate_threshold); };

    // All ten attacks come first and then all ten releases, each in compressors' order; afterEdit
    // copies an edit to a linked partner.
    for (Compressor& c : compressors) {
        ParamRow& row = list.emplace_back(storedOnSend(
            shownBy(wordRow(c.names[3], c.attack, c.counters[3]), c.attackSlider, c.attackBox), c.block + 3));
        // Capturing the element by reference stays valid because compressors is a member array,
        // filled only in declareCompressors before this runs.
        row.sendStep = [&c] { device()->Send_CMD_COMP_ATT(c.channel, c.attack->value()); };
        row.afterEdit = [this, &c] { copyTimeToPartner(c, &Compressor::attack); };
    }
    for (Compressor& c : compressors) {
        ParamRow& row = list.emplace_back(storedOnSend(
            shownBy(wordRow(c.names[4], c.release, c.counters[4]), c.releaseSlider, c.releaseBox), c.block + 5));
        row.sendStep = [&c] { device()->Send_CMD_COMP_RELEASE(c.channel, c.release->value()); };
        row.afterEdit = [this, &c] { copyTimeToPartner(c, &Compressor::release); };
    }

    // A cut filter's frequency and slope go out in one frame, whichever of them changed.
    struct CutFilter
    {
        const char* names[2];
        WordValue* freq;
        uchar* slope;
        ChangeCounter* counters[2];
        QAbstractSlider* slider;
        QAbstractSpinBox* box;
        QComboBox* combo;
        uchar id;
        int freqOffset;
        int slopeOffset;
    };
    const CutFilter filters[] = {
        {{"echo_lowcut_freq", "echo_lowcut_slope"}, &echo_lowcut_freq, &echo_lowcut_slope,
         {&kc_echo_lowcut_freq, &kc_echo_lowcut_slope}, ui->echo_LPFSlider_12, ui->echo_LPFspinBox,
         ui->comboBox_echo_LPS, 0x1C, zt::echo_lowcut_freq, zt::echo_lowcut_slope},
        {{"echo_highcut_freq", "echo_highcut_slope"}, &echo_highcut_freq, &echo_highcut_slope,
         {&kc_echo_highcut_freq, &kc_echo_highcut_slope}, ui->echo_HPFSlider_13, ui->echo_HPFspinBox_2,
         ui->echo_HPScomboBox_2, 0x1D, zt::echo_highcut_freq, zt::echo_highcut_slope},
        {{"rev_lowcut_freq", "rev_lowcut_slope"}, &rev_lowcut_freq, &rev_lowcut_slope,
         {&kc_rev_lowcut_freq, &kc_rev_lowcut_slope}, ui->rev_LPFSlider_14, ui->rev_LPFspinBox_3,
         ui->rev_LPScomboBox_3, 0x35, zt::rev_lowcut_freq, zt::rev_lowcut_slope},
        {{"rev_highcut_freq", "rev_highcut_slope"}, &rev_highcut_freq, &rev_highcut_slope,
         {&kc_rev_highcut_freq, &kc_rev_highcut_slope}, ui->rev_HPFSlider_15, ui->rev_HPFspinBox_4,
         ui->rev_HPScomboBox_4, 0x36, zt::rev_highcut_freq, zt::rev_highcut_slope},
    };
    for (const CutFilter& f : filters) {
        // Captured by value because filters ends with this function; the copy holds pointers to
        // the dialog's members, so each send reads the frequency and slope current at that moment.
        // Both rows of a filter share this step.
        auto send = [f] { device()->Send_CMD_SET_EFF_FILTER(f.id, f.freq->value(), *f.slope); };
        ParamRow& freq = list.emplace_back(
            storedOnSend(shownBy(wordRow(f.names[0], f.freq, f.counters[0]), f.slider, f.box), f.freqOffset));
        freq.sendStep = send;
        ParamRow& slope = list.emplace_back(
            storedOnSend(shownBy(valueRow(f.names[1], f.slope, f.counters[1]), f.combo), f.slopeOffset));
        slope.sendStep = send;
    }

    struct EchoSend
    {
        const char* name;
        uchar* member;
        ChangeCounter* counter;
        QAbstractSlider* slider;
        QAbstractSpinBox* box;
        QComboBox* phase;
    };
    using Sends = std::array<EchoSend, kEchoSendCount>;
    // Both send sets list their members in the same index order, and addSends derives each send's
    // id and image byte from that index.
    const Sends echo1 = {{
        {"echo1_ML_vol", &echo1_ML_vol, &kc_echo1_ML_vol, ui->echo1_to_ML_vol, ui->spinBoxecho1_to_ML_vol, nullptr},
        {"echo1_MR_vol", &echo1_MR_vol, &kc_echo1_MR_vol, ui->echo1_to_MR_vol, ui->spinBox_echo1_to_MR_vol, nullptr},
        {"echo1_REV_vol", &echo1_REV_vol, &kc_echo1_REV_vol, ui->echo1_to_REV_vol, ui->spinBox_echo1_to_REV_vol,
         nullptr},
        {"echo1_ML_phase", &echo1_ML_phase, &kc_echo1_ML_phase, nullptr, nullptr, ui->comecho1_to_ML_phase},
        {"echo1_MR_phase", &echo1_MR_phase, &kc_echo1_MR_phase, nullptr, nullptr, ui->comecho1_to_MR_phase},
        {"echo1_REV_phase", &echo1_REV_phase, &kc_echo1_REV_phase, nullptr, nullptr, ui->comecho1_to_REV_phase},
        {"echo1_tap_delay", &echo1_tap_delay, &kc_echo1_tap_delay, ui->echo1_subtap1_delay_percent,
         ui->spinBox_echo1_subtap1_delay, nullptr},
        {"echo1_tap_ML_vol", &echo1_tap_ML_vol, &kc_echo1_tap_ML_vol, ui->echo1_subtap1_to_ML_vol,
         ui->spinBox_echo1_subtap1_to_ML, nullptr},
        {"echo1_tap_MR_vol", &echo1_tap_MR_vol, &kc_echo1_tap_MR_vol, ui->echo1_subtap1_to_MR_vol,
         ui->spinBox_echo1_subtap1_to_MR, nullptr},
        {"echo1_tap_REV_vol", &echo1_tap_REV_vol, &kc_echo1_tap_REV_vol, ui->echo1_subtap1_to_REV_vol,
         ui->spinBox_echo1_subtap1_to_MR_2, nullptr},
        {"echo1_tap_ML_phase", &echo1_tap_ML_phase, &kc_echo1_tap_ML_phase, nullptr, nullptr,
         ui->comecho1_subtap1_to_ML_phase},
        {"echo1_tap_MR_phase", &echo1_tap_MR_phase, &kc_echo1_tap_MR_phase, nullptr, nullptr,
         ui->comecho1_subtap1_to_MR_phase},
        {"echo1_tap_REV_phase", &echo1_tap_REV_phase, &kc_echo1_tap_REV_phase, nullptr, nullptr,
         ui->comecho1_subtap1_to_REV_phase},
    }};
    const Sends echo2 = {{
        {"echo2_ML_vol", &echo2_ML_vol, &kc_echo2_ML_vol, ui->echo2_to_ML_vol, ui->spinBox_echo2_to_ML_vol, nullptr},
        {"echo2_MR_vol", &echo2_MR_vol, &kc_echo2_MR_vol, ui->echo2_to_MR_vol, ui->spinBox_echo2_to_MR_vol, nullptr},
        {"echo2_REV_vol", &echo2_REV_vol, &kc_echo2_REV_vol, ui->echo2_to_REV_vol, ui->spinBox_echo2_to_REV_vol,
         nullptr},
        {"echo2_ML_phase", &echo2_ML_phase, &kc_echo2_ML_phase, nullptr, nullptr, ui->comecho2_to_ML_phase},
        {"echo2_MR_phase", &echo2_MR_phase, &kc_echo2_MR_phase, nullptr, nullptr, ui->comecho2_to_MR_phase},
        {"echo2_REV_phase", &echo2_REV_phase, &kc_echo2_REV_phase, nullptr, nullptr, ui->comecho2_to_REV_phase},
        {"echo2_tap_delay", &echo2_tap_delay, &kc_echo2_tap_delay, ui->echo2_subtap1_delay_percent,
         ui->spinBox_echo2_subtap1_delay, nullptr},
        {"echo2_tap_ML_vol", &echo2_tap_ML_vol, &kc_echo2_tap_ML_vol, ui->echo2_subtap1_to_ML_vol,
         ui->spinBox_echo2_subtap1_to_ML, nullptr},
        {"echo2_tap_MR_vol", &echo2_tap_MR_vol, &kc_echo2_tap_MR_vol, ui->echo2_subtap1_to_MR_vol,
         ui->spinBox_echo2_subtap1_to_MR, nullptr},
        {"echo2_tap_REV_vol", &echo2_tap_REV_vol, &kc_echo2_tap_REV_vol, ui->echo2_subtap1_to_REV_vol,
         ui->spinBox_echo2_subtap1_to_REV, nullptr},
        {"echo2_tap_ML_phase", &echo2_tap_ML_phase, &kc_echo2_tap_ML_phase, nullptr, nullptr,
         ui->comecho2_subtap1_to_ML_phase},
        {"echo2_tap_MR_phase", &echo2_tap_MR_phase, &kc_echo2_tap_MR_phase, nullptr, nullptr,
         ui->comecho2_subtap1_to_MR_phase},
        {"echo2_tap_REV_phase", &echo2_tap_REV_phase, &kc_echo2_tap_REV_phase, nullptr, nullptr,
         ui->comecho2_subtap1_to_REV_phase},
    }};
    // Rows are appended in kEchoSendOrder, but id and image byte follow the index: for echo 1,
    // index 3 (ML phase) is the second row, with id 0x23 at echo1_sends+3; for echo 2 the same
    // entry gets id 0x43.
    auto addSends = [&addEffectValues, plain](const Sends& sends, uchar firstId, int firstOffset) {
        for (int k : kEchoSendOrder) {
            const EchoSend& s = sends[std::size_t(k)];
            addEffectValues(
                {{s.name, s.member, s.counter, s.slider, s.box, s.phase, plain, uchar(firstId + k), firstOffset + k}});
        }
    };
    // Each set fills 13 consecutive ids and 13 consecutive image bytes from its first id and
    // offset.
    addSends(echo1, 0x20, zt::echo1_sends);
    addSends(echo2, 0x40, zt::echo2_sends);

    // Its afterEdit keeps the box's suffix in step with the value, as loaddata and
    // applyEffectAnswer do after loading.
    ParamRow& preLowPass = list.emplace_back(
        storedOnSend(sent(shownBy(valueRow("rev_prelowpass", &rev_prelowpass, &kc_rev_prelowpass),
                                  ui->rev_pre_low_pass_filter, ui->low_pass_filter_SpinBox, codecs::preLowPass),
                          fx, 0x3A),
                     zt::rev_prelowpass));
    preLowPass.afterEdit = [this] { showPreLowPassSuffix(); };
    addEffectValues({
        {"rev_tonefreq", &rev_tonefreq, &kc_rev_tonefreq, ui->rev_tone_freq, ui->SpinBox_rev_tone_freq, nullptr, plain,
         0x3B, zt::rev_tonefreq},
        {"rev_diffusion", &rev_diffusion, &kc_rev_diffusion, ui->rev_Diffusion, ui->SpinBox_rev_Diffusion, nullptr,
         plain, 0x3C, zt::rev_diffusion},
        {"rev_size", &rev_size, &kc_rev_size, nullptr, nullptr, ui->comrev_size, plain, 0x3D, zt::rev_size},
        {"rev_prehighpass", &rev_prehighpass, &kc_rev_prehighpass, ui->rev_prehp_freq, ui->SpinBox_rev_prehp_freq,
         nullptr, codecs::preHighPass, 0x3E, zt::rev_prehighpass},
        {"rev_warmth", &rev_warmth, &kc_rev_warmth, ui->horizontalSlider_revVol_1, ui->SpinBox_revVol, nullptr,
         codecs::warmth, 0x50, zt::rev_make_vol},
        {"rev_speed", &rev_speed, &kc_rev_speed, ui->horizontalSlider_Revspeed, ui->SpinBox_Revspeed, nullptr, plain,
         0x51, zt::rev_speed},
        {"rev_preset", &rev_preset, &kc_rev_preset, ui->horizontalSlider_RevPreset, ui->SpinBox_RevsPreset, nullptr,
         plain, 0x52, zt::rev_preset},
    });
    // The balance word is sent through its own command with parameter 0x3F, not in the effect
    // frame; a reverb record fills its low and high bytes from bytes 10 and 11.
    ParamRow& balance =
        list.emplace_back(storedOnSend(shownBy(wordRow("rev_balance", &rev_balance, &kc_rev_balance),
                                               ui->reflection_balance, ui->text_reflection_balance),
                                       zt::rev_balance));
    balance.sendStep = [this] { device()->Send_CMD_READ_IN_MIC_FBC_PARA_W(0x3F, rev_balance.value()); };

    // Threshold, ratio and switch are stored in the image at the edit; the ratios go out with
    // the subwoofer before the centre.
    for (Compressor& c : compressors) {
        // Threshold rows decode through the channel's own codec; afterEdit passes the new value to
        // the device at once and, for a linked pair, to the partner.
        ParamRow& row = list.emplace_back(storedAt(shownBy(valueRow(c.names[1], c.threshold, c.counters[1]),
                                                           c.thresholdSlider, c.thresholdBox, c.thresholdCodec),
                                                   c.block + 1));
        row.sendStep = [&c] { device()->Send_CMD_COMP_THRES(c.channel, *c.threshold); };
        row.afterEdit = [this, &c] { applyLimit(c, Limit::Threshold); };
        // A typed microphone or music threshold falls onto the half-decibel grid; the other
        // channels keep the typed text.
        row.resnap = c.channel <= 3;
    }
    // Pointers in array order, then entries 8 (centre) and 9 (sub) trade places; each lambda
    // captures its pointer by value because ratioOrder is local.
    std::array<Compressor*, 10> ratioOrder;
    std::transform(compressors.begin(), compressors.end(), ratioOrder.begin(), [](Compressor& c) { return &c; });
    std::swap(ratioOrder[8], ratioOrder[9]);
    for (Compressor* c : ratioOrder) {
        ParamRow& row = list.emplace_back(
            storedAt(shownBy(shownBy(valueRow(c->names[2], c->ratio, c->counters[2]), c->ratioCombo), c->ratioSlider),
                     c->block + 2));
        row.sendStep = [c] { device()->Send_CMD_COMP_RATIO(c->channel, *c->ratio); };
        row.afterEdit = [this, c] { applyLimit(*c, Limit::Ratio); };
    }
    for (Compressor& c : compressors) {
        ParamRow& row =
            list.emplace_back(storedAt(shownBy(valueRow(c.names[0], c.sw, c.counters[0]), c.switchCombo), c.block));
        row.sendStep = [&c] { device()->Send_CMD_COMP_SW(c.channel, *c.sw); };
        row.afterEdit = [this, &c] { applyLimit(c, Limit::Switch); };
    }

    list.push_back(shownBy(imageRow("echo_gain", &echo_gain, &kc_echo_gain, fx, 0x10, zt::echo_gain),
                           ui->sldr1_echo_vol, ui->spinBox_echo_vol, codecs::gainByte));
    ParamRow& echoMode = list.emplace_back(
        storedAt(shownBy(valueRow("echo_type", &echo_type, &kc_echo_type), ui->comboBox_echo_type), zt::echo_mode));
    // A type change asks the processor for its echo record; applyEffectAnswer takes an echo record
    // only while echoAnswersDue is above zero.
    echoMode.sendStep = [this] {
        requestEffectAnswer(echoAnswersDue, &IDEVICE::Send_CMD_READ_IN_MIC_FBC_PARA1, echo_type);
    };
    // A change to dual echo presets the second echo until the processor's record arrives.
    echoMode.afterEdit = [this] { setDualEchoPresets(); };
    list.push_back(imageRow("echo_phase", &echo_phase, &kc_echo_phase, fx, 0x11, zt::echo_phase));
    list.push_back(shownBy(imageRow("echo_to_rev", &echo_to_rev, &kc_echo_to_rev, fx, 0x14, zt::echo_to_rev),
                           ui->comboBox_echo_to_rev));
    list.push_back(shownBy(imageRow("echo_delay", &echo_delay, &kc_echo_delay, fx, 0x12, zt::echo_delay),
                           ui->sld1_echo_delay, ui->spinBox_echo_delay, codecs::echoDelay));
    list.push_back(shownBy(imageRow("echo_depth", &echo_depth, &kc_echo_depth, fx, 0x13, zt::echo_depth),
                           ui->sldr1_echo_depth, ui->spinBox_echo_depth));
    list.push_back(
        resnapped(shownBy(imageRow("echo1_predelay", &echo1_predelay, &kc_echo1_predelay, fx, 0x1E, zt::echo1_predelay),
                          ui->sldr1_echo_predelay, ui->spinBox_echo_predelay)));
    list.push_back(shownBy(imageRow("echo_depth_2", &echo_depth_2, &kc_echo_depth_2, fx, 0x17, zt::echo2_depth),
                           ui->sldr1_echo_depth_2, ui->spinBox_echo_depth_2));
    list.push_back(shownBy(imageRow("echo_delay_2", &echo_delay_2, &kc_echo_delay_2, fx, 0x16, zt::echo2_delay),
                           ui->sld1_echo_delay_2, ui->spinBox_echo_delay_2, codecs::echoDelay));
    list.push_back(
        resnapped(shownBy(imageRow("echo2_predelay", &echo2_predelay, &kc_echo2_predelay, fx, 0x1F, zt::echo2_predelay),
                          ui->sldr1_echo2_predelay, ui->spinBox_echo2_predelay)));
    list.push_back(shownBy(imageRow("rev_gain", &rev_gain, &kc_rev_gain, fx, 0x30, zt::rev_gain), ui->sldr1_rev_vol,
                           ui->spinBox_rev_vol, codecs::gainByte));
    ParamRow& roomType = list.emplace_back(
        storedAt(shownBy(valueRow("rev_type", &rev_type, &kc_rev_type), ui->comboBox_rev_type), zt::rev_type));
    // Like the echo type, a room-type change asks for the reverb record, which is counted in
    // reverbAnswersDue.
    roomType.sendStep = [this] {
        requestEffectAnswer(reverbAnswersDue, &IDEVICE::Send_CMD_READ_IN_MIC_FBC_PARA2, rev_type);
    };
    list.push_back(imageRow("rev_phase", &rev_phase, &kc_rev_phase, fx, 0x31, zt::rev_phase));
    list.push_back(
        resnapped(shownBy(imageRow("rev_predelay", &rev_predelay, &kc_rev_predelay, fx, 0x32, zt::rev_predelay),
                          ui->sldr1_rev_predelay, ui->spinBox_rev_predelay, codecs::tenMs)));
    list.push_back(shownBy(imageRow("rev_time", &rev_time, &kc_rev_time, fx, 0x33, zt::rev_time), ui->sldr1_rev_delay,
                           ui->SpinBox_rev_delay, codecs::revTime));

    // From here the table lives in rows; rowOf and loadRows search it by member address.
    rows.setRows(std::move(list));
}

void AuxDialog::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

// On every tick the overlays follow the device status and the captions and echo-mode labels are
// refreshed; rows are sent on every third tick, and pending pair links are checked on every tick.
void AuxDialog::timeOut()
{
    overlays.apply(device()->Get_Status());
    followLanguage();
    showEchoMode();
    // The counter wraps to 0 after 10000; 0 is a sending tick, so across the wrap the gap after
    // tick 9999 is two ticks instead of three.
    if (++ktime_time > 10000)
        ktime_time = 0;
    // Values go out on every third tick, so a moving slider sends at most every 150 ms.
    if (ktime_time % 3 == 0)
        rows.send();
    sendLinks();
}

void AuxDialog::onTimeOut() {}

// Only the effect-record and link refreshes concern this dialog; the two arguments are ignored.
void AuxDialog::onRefresh(int cmd, int, int)
{
    switch (cmd) {
    case refresh::CMD_READ_IN_MIC_FBC_PARA:
        applyEffectAnswer();
        break;
    case refresh::cmd_link_info:
        readLinks();
        break;
    default:
        break;
    }
}

// Called by the constructor and again by rereadLinkedProgram after a linked program is read.
void AuxDialog::loaddata()
{
    // The rows fetch first, so the effect record taken next can overwrite the echo or reverb
    // members they set.
    rows.fetch(Copy::Sing);
    takeEffectRecord(topmolt->getDevice()->Get_EffData());
    readLinks();
    // Clamped before rows.load so the controls get values they can show: echo_to_rev 3 becomes 1,
    // and any echo type from 2 up becomes the dual echo while 0 and 1 stay.
    echo_to_rev = std::min<uchar>(echo_to_rev, 1);
    if (echo_type > 1)
        echo_type = kDualEcho;
    rows.load();
    showPhases();
    ui->label_12->setText(QString::number(rev_threshold));
    showPreLowPassSuffix();
}

// The last effect answer, when it is one, wins over the program image.
void AuxDialog::takeEffectRecord(const VyEFFDATA& record)
{
    // Byte 0 is the tag and every other field sits at a fixed position, so the echo layout reads
    // up to byte 17 and the reverb layout up to byte 13.
    const uchar* b = record.eff_echo_rev;
    if (b[0] == kEchoRecordTag) {
        echo_delay_2 = b[1];
        echo_depth_2 = b[2];
        echo_to_rev = b[3];
        // Bytes 4 to 10 carry echo 1's volumes and tap delay, bytes 11 to 17 echo 2's.
        uchar* echo1[] = {&echo1_ML_vol, &echo1_MR_vol, &echo1_REV_vol, &echo1_tap_delay, &echo1_tap_ML_vol,
                          &echo1_tap_MR_vol, &echo1_tap_REV_vol};
        uchar* echo2[] = {&echo2_ML_vol, &echo2_MR_vol, &echo2_REV_vol, &echo2_tap_delay, &echo2_tap_ML_vol,
                          &echo2_tap_MR_vol, &echo2_tap_REV_vol};
        // Both lists have seven entries in the same order, so, for example, b[7] is echo 1's tap
        // delay and b[14] echo 2's.
        for (std::size_t i = 0; i < std::size(echo1); ++i) {
            *echo1[i] = b[4 + i];
            *echo2[i] = b[11 + i];
        }
    } else if (b[0] == kReverbRecordTag) {
        rev_predelay = b[1];
        rev_time = b[2];
        rev_prehighpass = b[3];
        rev_tone_gain = b[4];
        rev_tonefreq = b[5];
        rev_highdamp = b[6];
        rev_prelowpass = b[7];
        rev_diffusion = b[8];
        rev_size = b[9];
        rev_balance.low = b[10];
        rev_balance.high = b[11];
        rev_warmth = b[12];
        rev_speed = b[13];
    }
}

// Only an answer to one of this dialog's type requests is applied: a parameter write's
// one-byte answer raises the same refresh over the record an earlier answer left.
void AuxDialog::applyEffectAnswer()
{
    // Read from the device on each refresh, not from the members, because byte 0 decides which
    // layout applies.
    const VyEFFDATA record = topmolt->getDevice()->Get_EffData();
    const uchar tag = record.eff_echo_rev[0];
    if (tag == kEchoRecordTag && echoAnswersDue > 0) {
        --echoAnswersDue;
        takeEffectRecord(record);
        // Only echo 2's delay and depth and echo_to_rev go back into the image; the raw
        // echo_to_rev byte is stored before the member is clamped to 0 or 1 for its control.
        zt_READ_DATA.data[zt::echo2_delay] = echo_delay_2;
        zt_READ_DATA.data[zt::echo2_depth] = echo_depth_2;
        zt_READ_DATA.data[zt::echo_to_rev] = echo_to_rev;
        echo_to_rev = std::min<uchar>(echo_to_rev, 1);
        // Reloads only the controls of members the record changed, leaving every other control as
        // it is.
        loadRows({&echo_delay_2, &echo_depth_2, &echo_to_rev, &echo1_ML_vol, &echo1_MR_vol, &echo1_REV_vol,
                  &echo1_tap_delay, &echo1_tap_ML_vol, &echo1_tap_MR_vol, &echo1_tap_REV_vol, &echo2_ML_vol,
                  &echo2_MR_vol, &echo2_REV_vol, &echo2_tap_delay, &echo2_tap_ML_vol, &echo2_tap_MR_vol,
                  &echo2_tap_REV_vol});
    } else if (tag == kReverbRecordTag && reverbAnswersDue > 0) {
        --reverbAnswersDue;
        takeEffectRecord(record);
        // Predelay, time and warmth go into the image; warmth goes to rev_make_vol, the byte the
        // warmth row is stored at.
        zt_READ_DATA.data[zt::rev_predelay] = rev_predelay;
        zt_READ_DATA.data[zt::rev_time] = rev_time;
        zt_READ_DATA.data[zt::rev_make_vol] = rev_warmth;
        // rev_balance is named by its low byte, the address by which its word row is found.
        loadRows({&rev_predelay, &rev_time, &rev_highdamp, &rev_tone_gain, &rev_prehighpass, &rev_prelowpass,
                  &rev_tonefreq, &rev_diffusion, &rev_size, &rev_warmth, &rev_speed, &rev_balance.low});
        showPreLowPassSuffix();
    }
}

void AuxDialog::loadRows(std::initializer_list<const uchar*> members)
{
    // Linear scan over all rows: a row is reloaded when its member address is in the list, and an
    // address that belongs to no row is ignored.
    for (ParamRow& row : rows)
        if (std::find(members.begin(), members.end(), row.member) != members.end())
            rows.load(row);
}

// The four pair-link bytes; a box is set only for a byte that says linked (1) or not (0).
void AuxDialog::readLinks()
{
    const struct
    {
        uchar* member;
        int offset;
        QCheckBox* box;
    } links[] = {
        {&surrlink, zt::sur_L_sur_R_link, ui->checkBoxlinsur},
        {&muslink, zt::music_L_music_R_link, ui->checkBoxlinmus},
        {&miclink, zt::mic1_mic2_link, ui->checkBoxlinkmic},
        {&mainlink, zt::main_L_mian_R_link, ui->checkBoxlinkmain},
    };
    // The member always takes the image byte; a byte above 1, such as 5, leaves its box unchanged,
    // while linkedPartner counts any nonzero byte as linked.
    for (const auto& link : links) {
        *link.member = zt_READ_DATA.data[link.offset];
        if (*link.member <= 1)
            link.box->setChecked(*link.member == 1);
    }
}

// Any nonzero phase, not only 1, checks the 180-degree button.
void AuxDialog::showPhases()
{
    (echo_phase == 0 ? ui->btn_echo_phase_0 : ui->btn_echo_phase_180)->setChecked(true);
    (rev_phase == 0 ? ui->btn_rev_phase_0 : ui->btn_rev_phase_180)->setChecked(true);
}

// At its top step the pre-low-pass box reads "off", with a blank where the unit would be.
void AuxDialog::showPreLowPassSuffix()
{
    ui->low_pass_filter_SpinBox->setSuffix(rev_prelowpass == kPreLowPassOff ? QStringLiteral(" ")
                                                                             : QStringLiteral("kHz"));
}

void AuxDialog::showRevExtras(bool shown)
{
    const QList<QWidget*> extras = {ui->label_119, ui->horizontalSlider_Revspeed, ui->SpinBox_Revspeed,
                                    ui->label_120, ui->horizontalSlider_RevPreset, ui->SpinBox_RevsPreset};
    for (QWidget* extra : extras)
        extra->setVisible(shown);
    // 1 while the rows are hidden; keyPressEvent reads it to switch them.
    rev_extra_hidden = shown ? 0 : 1;
}

// Alt+M shows or hides the reverb modulation and preset rows; no other key does anything,
// so Esc does not close the dialog either.
void AuxDialog::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be Alt alone; with Ctrl+Alt+M the comparison fails.
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_M)
        showRevExtras(rev_extra_hidden == 1);
}

void AuxDialog::keyReleaseEvent(QKeyEvent*) {}

// Closing tells the effect and dynamics pages to reload from the program image; the dialog
// only hides, it is neither rejected nor finished.
void AuxDialog::closeEvent(QCloseEvent* event)
{
    topmolt->getDevice()->notifyRefresh(refresh::cmd_yinchan_data, 0, 0);
    event->accept();
}

// Beside the rows: the sliders that take focus when the user acts on them, the sliders that
// show their value in a label, the phase radios, the link boxes and the two buttons.
void AuxDialog::bindControls()
{
    // A slider emits actionTriggered before its value changes, so the change passes the
    // focus test even when the mouse grabbed the slider without focusing it.
    for (QSlider* slider : {ui->horizontalSlider, ui->horizontalSlider_2, ui->horizontalSlider_3,
                            ui->horizontalSlider_4, ui->horizontalSlider_5, ui->horizontalSlider_6,
                            ui->horizontalSlider_7, ui->horizontalSlider_8, ui->horizontalSlider_9,
                            ui->horizontalSlider_10})
        connect(slider, &QAbstractSlider::actionTriggered, this,
                [slider] { slider->setFocus(Qt::MouseFocusReason); });

    // These sliders store a value without moving its other controls and show it in a label.
    const struct
    {
        QSlider* slider;
        const uchar* member;
        QLabel* label;
    } labelSliders[] = {
        {ui->horizontalSlider, &echo1_lowdamp, ui->text_label1},
        {ui->horizontalSlider_2, &echo2_lowdamp, ui->text_label2},
        {ui->horizontalSlider_3, &echo1_highdamp, ui->text_label3},
        {ui->horizontalSlider_8, &rev_gate_threshold, ui->text_label8},
    };
    // Each entry is captured by value because labelSliders is local; a change that fails
    // isUserEdit neither records a value nor updates the label.
    for (const auto& entry : labelSliders) {
        connect(entry.slider, &QAbstractSlider::valueChanged, this, [this, entry](int value) {
            if (!isUserEdit(entry.slider))
                return;
            // horizontalSlider records into echo1_lowdamp, whose own row is shown by
            // horizontalSlider_9, so both sliders feed one member.
            rows.record(rowOf(entry.member), value);
            entry.label->setText(QString::number(value));
        });
    }

    const struct
    {
        QRadioButton* button;
        uchar* phase;
        int whenChecked;
    } phases[] = {
        {ui->btn_echo_phase_0, &echo_phase, 0},
        {ui->btn_echo_phase_180, &echo_phase, 1},
        {ui->btn_rev_phase_0, &rev_phase, 0},
        {ui->btn_rev_phase_180, &rev_phase, 1},
    };
    for (const auto& entry : phases) {
        // A checked 180 button records 1 and a checked 0 button records 0; an unchecked button
        // would record the opposite value.
        connect(entry.button, &QAbstractButton::clicked, this, [this, entry](bool checked) {
            rows.record(rowOf(entry.phase), checked ? entry.whenChecked : 1 - entry.whenChecked);
        });
    }

    // Only clicked is connected, and setChecked does not emit it, so readLinks setting a box sends
    // nothing.
    for (QCheckBox* box : {ui->checkBoxlinkmic, ui->checkBoxlinmus, ui->checkBoxlinkmain, ui->checkBoxlinsur})
        connect(box, &QCheckBox::clicked, this, [this, box] { setLink(box); });

    connect(ui->pushButton, &QPushButton::clicked, this, [] { device()->Send_CMD_READ_AUX_DATA(); });
    // Raises the same refresh as closeEvent, then close() runs closeEvent as well.
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] {
        device()->notifyRefresh(refresh::cmd_yinchan_data, 0, 0);
        close();
    });
}

// What each function-lock group takes away. The overlays stay where the form stacks them: some
// lie beneath their groups, and the panel's groups overlap, so each names its controls.
void AuxDialog::declareLocks()
{
    // Direct children only, minus the listed widgets; an overlay that is itself a child of the tab
    // is left out so that it does not lock itself.
    auto controlsOf = [](QWidget* parent, std::initializer_list<QWidget*> except) {
        QList<QWidget*> controls;
        for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (std::find(except.begin(), except.end(), child) == except.end())
                controls.append(child);
        return controls;
    };
    using G = LockOverlays::Group;
    const QList<QWidget*> effects = controlsOf(ui->tab_2, {ui->HTR_com_2}) + controlsOf(ui->tab_3, {ui->HTR_com})
        + QList<QWidget*>{ui->horizontalSlider_11, ui->horizontalSlider, ui->horizontalSlider_2,
                          ui->horizontalSlider_3, ui->horizontalSlider_8};
    // Both effect overlays take the same group and mask and lock the same list: every control on
    // both effect tabs and the five sliders added to it.
    for (QWidget* overlay : {ui->HTR_com_2, ui->HTR_com}) {
        overlays.follow(overlay, G::A, 0x04);
        overlays.lockControls(overlay, effects);
    }
    overlays.follow(ui->HTR_mic_2, G::A, 0x02);
    overlays.lockControls(ui->HTR_mic_2, controlsOf(ui->groupBox, {}) << ui->checkBoxlinkmic);
    overlays.follow(ui->HTR_mus, G::B, 0x02);
    overlays.lockControls(ui->HTR_mus, {ui->groupBox_7, ui->checkBoxlinmus});
    overlays.follow(ui->HTR_main, G::C, 0x01);
    overlays.lockControls(ui->HTR_main, {ui->groupBox_8, ui->checkBoxlinkmain});
    overlays.follow(ui->HTR_surr, G::A, 0x80);
    overlays.lockControls(ui->HTR_surr, {ui->groupBox_2, ui->checkBoxlinsur});
    overlays.follow(ui->HTR_cent, G::B, 0x80);
    // checkBoxlinkmic is left out so the centre lock does not take the mic link box, which belongs
    // to the mic lock.
    overlays.lockControls(ui->HTR_cent, controlsOf(ui->groupBox_6, {ui->checkBoxlinkmic}));
    overlays.follow(ui->HTR_sub, G::B, 0x20);
    overlays.lockControls(ui->HTR_sub, {ui->groupBox_9});
}

ParamRow& AuxDialog::rowOf(const uchar* member)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [member](const ParamRow& row) {
        return row.member == member;
    });
    // Callers pass only members that belong to a row; Q_ASSERT checks this in debug builds.
    Q_ASSERT(found != rows.end());
    return *found;
}

// The other channel of a linked pair; the pair's byte in the program image says whether it is
// linked at this moment.
const AuxDialog::Compressor* AuxDialog::linkedPartner(const Compressor& c) const
{
    // Example: for entry 0 (partner 1), a zero mic1_mic2_link byte gives no partner and any other
    // byte gives entry 1; centre and sub return null through their -1.
    if (c.partner < 0 || zt_READ_DATA.data[c.pairByte] == 0)
        return nullptr;
    return &compressors[std::size_t(c.partner)];
}

// A linked pair shares its attack and release: the partner takes the value and shows it; its
// own change counter stays as it is.
void AuxDialog::copyTimeToPartner(const Compressor& c, WordValue* Compressor::*time)
{
    // time points to the attack or the release member of Compressor, so one function serves both.
    const Compressor* partner = linkedPartner(c);
    if (!partner)
        return;
    *(partner->*time) = *(c.*time);
    // A word row is found through the address of its low byte.
    rows.load(rowOf(&(partner->*time)->low));
}

// A threshold, ratio or switch goes into the device's image at once; a linked partner shows
// it and gets it in both images, while its own member keeps what it had.
void AuxDialog::applyLimit(const Compressor& c, Limit limit)
{
    // valueOf picks the member and setLimit picks the device call; both choose by limit alone.
    auto valueOf = [limit](const Compressor& channel) {
        return limit == Limit::Switch ? channel.sw : limit == Limit::Threshold ? channel.threshold : channel.ratio;
    };
    auto setLimit = [limit](int channel, uchar raw) {
        if (limit == Limit::Switch)
            device()->setlimitswitch(channel, raw);
        else if (limit == Limit::Threshold)
            device()->setOutLimitHold(channel, raw);
        else
            device()->setOutLimitThr(channel, raw);
    };
    uchar raw = *valueOf(c);
    setLimit(c.channel, raw);
    const Compressor* partner = linkedPartner(c);
    if (!partner)
        return;
    // A copy of the partner's row whose member points at the local raw: loading it shows the value
    // on the partner's controls without touching the partner's member or the stored row.
    ParamRow shownOnly = rowOf(valueOf(*partner));
    shownOnly.member = &raw;
    rows.load(shownOnly);
    setLimit(partner->channel, raw);
    // int(limit) serves as the offset within the block, so Limit's values have to match offsets 0,
    // 1 and 2, where the rows store switch, threshold and ratio.
    zt_READ_DATA.data[partner->block + int(limit)] = raw;
}

// A dual echo starts its second echo just before the first, a little deeper; shown only, the
// processor's answer to the echo-type request brings the real values.
void AuxDialog::setDualEchoPresets()
{
    if (echo_type != kDualEcho)
        return;
    // Example: delay 10 and depth 40 give 7 and 45; a delay below 3 gives 0, and depth 97 is
    // capped at 100.
    echo_delay_2 = echo_delay < 3 ? 0 : uchar(echo_delay - 3);
    echo_depth_2 = uchar(std::min(echo_depth + 5, 100));
    loadRows({&echo_delay_2, &echo_depth_2});
}

void AuxDialog::setLink(QCheckBox* box)
{
    const struct
    {
        QCheckBox* box;
        uchar* flag;
        int offset;
        ChangeCounter* counter;
    } links[] = {
        {ui->checkBoxlinkmic, &miclink, zt::mic1_mic2_link, &kc_miclink},
        {ui->checkBoxlinmus, &muslink, zt::music_L_music_R_link, &kc_muslink},
        {ui->checkBoxlinkmain, &mainlink, zt::main_L_mian_R_link, &kc_mainlink},
        {ui->checkBoxlinsur, &surrlink, zt::sur_L_sur_R_link, &kc_surrlink},
    };
    // A box not in the table changes nothing, but the link refresh below is raised anyway.
    for (const auto& link : links) {
        if (link.box != box)
            continue;
        *link.flag = box->isChecked() ? 1 : 0;
        zt_READ_DATA.data[link.offset] = *link.flag;
        // The counter only marks the change; sendLinks sends it on a later tick.
        link.counter->raise();
    }
    device()->notifyRefresh(refresh::cmd_link_info, 0, 0);
}

// The delay and depth captions name both echoes for a dual echo, whose second echo is then
// editable; the effect lock keeps it locked all the same.
void AuxDialog::showEchoMode()
{
    // Reads the type combo's index, not echo_type.
    const bool dual = ui->comboBox_echo_type->currentIndex() == kDualEcho;
    const bool english = device()->GetLanguage() == 0;
    // In single-echo mode only the echo 1 captions are set; label_112 and label_111 keep whatever
    // text they last had.
    if (dual) {
        ui->label_79->setText(english ? tr("ECHO1 Delay") : tr("延时"));
        ui->label_80->setText(english ? tr("ECHO1 Depth") : tr("深度"));
        ui->label_112->setText(english ? tr("ECHO2 Delay") : tr("延时"));
        ui->label_111->setText(english ? tr("ECHO2 Depth") : tr("深度"));
    } else {
        ui->label_79->setText(english ? tr("ECHO Delay") : tr("延时"));
        ui->label_80->setText(english ? tr("ECHO Depth") : tr("深度"));
    }
    // Runs on each tick, so the echo 2 controls follow both the echo type and the effect overlay's
    // visibility.
    const bool echo2Editable = dual && ui->HTR_com_2->isHidden();
    const QList<QWidget*> echo2 = {ui->sld1_echo_delay_2, ui->sldr1_echo_depth_2, ui->spinBox_echo_delay_2,
                                   ui->spinBox_echo_depth_2, ui->sldr1_echo2_predelay, ui->spinBox_echo2_predelay,
                                   ui->echo2_to_ML_vol, ui->spinBox_echo2_to_ML_vol, ui->comecho2_to_ML_phase,
                                   ui->echo2_to_MR_vol, ui->spinBox_echo2_to_MR_vol, ui->comecho2_to_MR_phase,
                                   ui->horizontalSlider_4, ui->spinBox_Slider_4, ui->horizontalSlider_5,
                                   ui->spinBox_Slider_5};
    for (QWidget* control : echo2)
        control->setEnabled(echo2Editable);
}

// Switched pair links, in the order music, main, surround, mic. They wait for a link to the
// processor and for any other link procedure to end; a pair switched on makes the processor
// merge the pair's values, which program 0 then brings back.
void AuxDialog::sendLinks()
{
    // The lambdas capture nothing, so each converts to the plain function pointer send.
    const struct
    {
        uchar* flag;
        ChangeCounter* counter;
        void (*send)(uchar flag);
    } links[] = {
        {&muslink, &kc_muslink, [](uchar flag) { device()->Send_CMD_SET_IN_MUS_PARA(kLinkParameter, flag); }},
        {&mainlink, &kc_mainlink, [](uchar flag) { device()->Send_CMD_SET_OUT_MAIN_PARA(kLinkParameter, flag); }},
        {&surrlink, &kc_surrlink, [](uchar flag) { device()->Send_CMD_SET_OUT_SUR_PARA(kLinkParameter, flag); }},
        {&miclink, &kc_miclink, [](uchar flag) { device()->Send_CMD_SET_IN_MIC_PARA(kLinkParameter, flag); }},
    };
    for (const auto& link : links) {
        if (link.counter->pending() == 0)
            continue;
        // Returns before taking the counter, so this link and the rest stay pending for a later
        // tick.
        if (device()->getConnected() == 0 || LinkProcedure::running())
            return;
        // The scope lasts for the rest of this pass of the loop, covering the send, the pause and
        // any reread.
        const LinkProcedure::Scope procedure;
        // Taken before sending, so the next tick does not send the same change again.
        link.counter->take();
        link.send(*link.flag);
        CTOPMOLT::sleep(100);
        if (*link.flag != 0)
            rereadLinkedProgram();
    }
}

void AuxDialog::rereadLinkedProgram()
{
    LinkProcedure::titleReread(progress, device()->GetLanguage());
    progress.setValue(5);
    bool complete = true;
    // Reads program 0, and reads it once more if that fails, so complete holds the second result;
    // without a program form nothing is read and complete stays true.
    if (testformprogmangent && !testformprogmangent->read_single_program(0))
        complete = testformprogmangent->read_single_program(0);
    // Twelve steps from 35 to 90, with a short pause before each.
    for (int value = 35; value <= 90; value += 5) {
        CTOPMOLT::sleep(2);
        progress.setValue(value);
    }
    // Reloads members and controls from the image, including the link boxes through readLinks.
    loaddata();
    CTOPMOLT::sleep(10);
    progress.setValue(100);
    // The dialog now shows what the image holds, which is not what the processor holds.
    if (!complete) {
        const bool english = device()->GetLanguage() == 0;
        userPrompt().message(IUserPrompt::Kind::Warning, this, english ? tr("Read") : tr("读参数"),
                             english ? tr("Read error.") : tr("读参数出错"));
    }
}
