/*
 * Connects the output channel page's widgets to handlers that record edits: the parametric band
 * strips, the graphic EQ strips, the high- and low-pass filters and slopes, the trims, the
 * microphone selections, the simulate and number controls, and the link and bypass buttons. Most
 * handlers return unless their widget has focus, so values that the code itself sets on a control
 * are never counted as edits. Edits are stored in the shared OutChannelEdits with a change counter
 * for the tick to send. Slopes, trims, bypass, EQ mode and reset act on the device at once. The
 * device's current EQ index ties band edits, the slider highlight and arrow-key navigation
 * together. bindControls must run once before any of this works.
 */
#include "outchanneledit.h"

#include "IDEVICE.h"
#include "logcategories.h"
#include "pagepattern.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "typedentry.h"
#include "ui_widgetoutchannel.h"
#include "userprompt.h"
#include "valuetables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {

// raiseCounter stops a band counter at this value: edits 0 → 1 → 2 → 2, however many arrive
// between ticks.
constexpr int kBandCounterLimit = 2;
// Returned for unknown text; writeSlope accepts only codes 1 to 9, so this code stores and sends
// nothing.
constexpr int kSlopeNotRecognised = 20;

void raiseCounter(int& counter)
{
    if (counter < kBandCounterLimit)
        ++counter;
}

// The slope code of a steepness text and a slope-type caption: 1 + 3 x steepness + type, or 20
// when either is none of the known texts.
int foldSlope(const QString& steepness, const QString& type)
{
    static const QStringList kSteepness = {"12dB", "18dB", "24dB", "36dB", "48dB"};
    static const QList<QStringList> kTypes = {{"贝塞尔", "Bessel"}, {"巴特沃斯", "Butwrth"}, {"林奎瑞利"}};
    // indexOf gives -1 for a steepness text not in the list.
    const int s = kSteepness.indexOf(steepness);
    int t = -1;
    for (int i = 0; i < kTypes.size(); ++i) {
        // There is no break, but no text appears in two lists, so at most one list matches.
        // Example: "24dB" is index 2 and "Butwrth" is type 1, giving 1 + 6 + 1 = 8. "36dB" with
        // type 0 gives 10, which writeSlope rejects.
        if (kTypes[i].contains(type))
            t = i;
    }
    return s < 0 || t < 0 ? kSlopeNotRecognised : 1 + 3 * s + t;
}

// Keys the arrow navigation knows per channel (the first channel of a pair carries the count).
int arrowBandCount(int ch)
{
    // Channels outside 0 to 7 get 2. keyPressLeftRight uses the count as an upper bound, and
    // setSelectEqIndex also limits the index to kHighlightedBands.
    static constexpr std::array<int, 8> kCounts = {12, 2, 5, 2, 3, 3, 3, 6};
    return ch >= 0 && ch < int(kCounts.size()) ? kCounts[size_t(ch)] : 2;
}

// The sheet of a band's gain slider with the selection highlight on or off.
QString gainSliderSheet(const QString& name, bool highlighted)
{
    // %1 is the slider's object name, so the rules reach only that slider. %2 picks the handle
    // image, gain_handle03 when highlighted.
    return QStringLiteral("#%1::groove:vertical{background-image:url(:/JQZback/VE/gain_back_none.png);}"
                          "#%1::handle:vertical{left:1px;top:-2px;bottom:0px;right:0px;width:24px;height:33px;"
                          "background-image:url(:/ve/VE/%2.png);}"
                          "#%1::add-page:vertical{margin:0px -2px 5px 0px;"
                          "border-image: url(:/JQZback/VE/gainback2-1.png);}")
        .arg(name, highlighted ? QStringLiteral("gain_handle03") : QStringLiteral("gain_handle"));
}

} // namespace

// Keeps the ui, the band, graphic strip and trim lists from the controls, and the shared edits.
// Nothing is connected until bindControls runs.
OutChannelEditor::OutChannelEditor(Ui::WidgetOutChannel& ui, const OutChannelControls& controls,
                                   OutChannelEdits& edits)
    : ui(ui), bands(controls.bands), geqStrips(controls.geqStrips), trims(controls.trims), edits(edits)
{
}

void OutChannelEditor::bindControls()
{
    // Each lambda captures the band index, not the widget, and looks the strip up again when it
    // fires.
    for (int i = 0; i < int(bands.size()); ++i) {
        const BandStrip& band = bands[size_t(i)];
        connect(band.freqBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, i](int value) { editBand(i, bands[size_t(i)].freqBox, edits.m_eqFreq, edits.m_eqFreqCnt, value); });
        connect(band.gainBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, i](double value) { onGainBox(i, value); });
        connect(band.qBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, i](int value) { onQ(i, value); });
        connect(band.typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, i](int index) { editBand(i, bands[size_t(i)].typeCombo, edits.m_eqType, edits.m_eqTypeCnt, index); });
        connect(band.gainSlider, &QSlider::valueChanged, this, [this, i](int value) { onGainSlider(i, value); });
        // Only the bands that can be highlighted select themselves when their gain slider is
        // pressed.
        if (i < kHighlightedBands)
            connect(band.gainSlider, &QSlider::sliderPressed, this, [this, i] { onOutEQGain_pressed(i); });
        // The clicked state becomes 1 for bypassed and 0 otherwise.
        connect(band.bypass, &QPushButton::clicked, this, [this, i](bool down) {
            editBand(i, bands[size_t(i)].bypass, edits.m_eqPass, edits.m_eqPassCnt, down ? 1 : 0);
        });
        connect(band.zeroDb, &QPushButton::clicked, this, [this, i] { onZeroDb(i); });
        // Each type button carries its type index, which is stored in the same array as the type
        // combo's index.
        for (int type = 0; type < int(band.typeButtons.size()); ++type)
            connect(band.typeButtons[size_t(type)], &QPushButton::clicked, this,
                    [this, i, type] { onTypeButton(i, type); });
    }
    // geqStrips must hold at least kGeqBands strips, because it is indexed without a check.
    for (int i = 0; i < kGeqBands; ++i) {
        connect(geqStrips[size_t(i)].slider, &QSlider::valueChanged, this, [this, i](int value) { onGeqSlider(i, value); });
        connect(geqStrips[size_t(i)].zeroDb, &QPushButton::clicked, this, [this, i] { onGeqZeroDb(i); });
    }

    // The slider and the spin box share one handler, which accepts a change from either one while
    // it has focus.
    connect(ui.sldrOutHPFFreq, &QSlider::valueChanged, this, &OutChannelEditor::onHighPassFreq);
    connect(ui.spbxOutHPFFreq, QOverload<int>::of(&QSpinBox::valueChanged), this, &OutChannelEditor::onHighPassFreq);
    connect(ui.sldrOutLPFFreq, &QSlider::valueChanged, this, &OutChannelEditor::onLowPassFreq);
    connect(ui.spbxOutLPFFreq, QOverload<int>::of(&QSpinBox::valueChanged), this, &OutChannelEditor::onLowPassFreq);
    connect(ui.cbxHPFSlope, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { onSlopeType(true); });
    connect(ui.cbxLPFSlope, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { onSlopeType(false); });
    // There are three steepness boxes per direction. Each reports itself, so the box that fired
    // supplies the text, whichever channel is shown.
    const std::pair<QComboBox*, bool> steepnessBoxes[] = {{ui.cbxLPFdB, false},  {ui.cbxHPFdB, true},  {ui.cbxLPFdB_2, false},
                                                          {ui.cbxHPFdB_2, true}, {ui.cbxLPFdB_3, false}, {ui.cbxHPFdB_3, true}};
    for (const auto& [box, highPass] : steepnessBoxes) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, box = box, highPass = highPass] { onSteepness(highPass, box); });
    }

    for (int trim = 0; trim < int(trims.size()); ++trim) {
        const TrimControl& control = trims[size_t(trim)];
        connect(control.slider, &QSlider::valueChanged, this, [this, trim] { onTrimSlider(trim); });
        connect(control.box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this, trim] { onTrimBox(trim); });
    }
    // One A/B pair of checkboxes per microphone row. The pair gives the row and whether the box is
    // in column B.
    const std::pair<QCheckBox*, std::pair<int, bool>> selections[] = {
        {ui.checkBox_A1, {0, false}},  {ui.checkBox_B1, {0, true}},  {ui.checkBox_A24, {1, false}},
        {ui.checkBox_B24, {1, true}}, {ui.checkBox_A35, {2, false}}, {ui.checkBox_B35, {2, true}},
    };
    for (const auto& [box, cell] : selections) {
        connect(box, &QCheckBox::clicked, this, [this, row = cell.first, columnB = cell.second] {
            onMicSelect(row, columnB);
        });
    }
    // The microphone filter boxes are combo boxes, so their index is passed on as the value.
    connect(ui.spbxOutHPFFreq_mike, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onMikeFilter(true, index); });
    connect(ui.spbxOutLPFFreq_mike, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onMikeFilter(false, index); });
    connect(ui.Simulate_Slider, &QSlider::valueChanged, this, &OutChannelEditor::onSimulateSlider);
    connect(ui.SpinBoxSimulate, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &OutChannelEditor::onSimulateBox);
    connect(ui.Number_Slider, &QSlider::valueChanged, this, &OutChannelEditor::onNumberSlider);
    connect(ui.SpinBoxNumber, QOverload<int>::of(&QSpinBox::valueChanged), this, &OutChannelEditor::onNumberBox);
    connect(ui.ButtonMicLink, &QPushButton::clicked, this, &OutChannelEditor::on_ButtonMicLink_clicked);
    connect(ui.btnBypass, &QPushButton::clicked, this, &OutChannelEditor::on_btnBypass_clicked);
}

// A band edit of the focused widget: the band becomes the device's current one, its value is
// stored and counted; the tick writes and sends it.
void OutChannelEditor::editBand(int band, const QWidget* guard, std::array<int, 30>& values,
                                 std::array<int, 30>& counters, int value)
{
    IDEVICE* device = topmolt->getDevice();
    // The focus check drops programmatic updates, so refreshing the page never records an edit.
    if (!guard->hasFocus())
        return;
    // Makes the edited band the device's current one before anything is stored.
    if (device->getEQIndex() != band)
        device->setEQIndex(band);
    // The index is read back from the device. The value lands where the device reports the current
    // band, and nothing is stored if that index is outside the band list.
    const int k = device->getEQIndex();
    if (k < 0 || k >= int(bands.size()))
        return;
    raiseCounter(counters[size_t(k)]);
    values[size_t(k)] = value;
}

void OutChannelEditor::onGainSlider(int band, int value)
{
    if (band == 2)
        qCDebug(lcPages) << "onOutEQGain_3_changed";
    // This runs before editBand's focus check, so a slider moved by code also moves the highlight.
    if (band < kHighlightedBands)
        setCurSelectPeqIndex(band);
    editBand(band, bands[size_t(band)].gainSlider, edits.m_eqGain, edits.m_eqGainCnt, value);
}

void OutChannelEditor::onGainBox(int band, double value)
{
    // The shown dB value is stored in tenths, offset by 240: 0.0 dB gives 240, -3.5 dB gives 205,
    // and +12.0 dB gives 360.
    editBand(band, bands[size_t(band)].gainBox, edits.m_eqGain, edits.m_eqGainCnt, qRound(value * 10 + 240));
}

void OutChannelEditor::onZeroDb(int band)
{
    editBand(band, bands[size_t(band)].zeroDb, edits.m_eqGain, edits.m_eqGainCnt, kZeroDbGain);
    if (band < kHighlightedBands)
        onOutEQGain_pressed(band);
}

// Q is stored under its own band: the tick serves the Q of every band.
void OutChannelEditor::onQ(int band, int value)
{
    IDEVICE* device = topmolt->getDevice();
    if (!bands[size_t(band)].qBox->hasFocus())
        return;
    if (device->getEQIndex() != band)
        device->setEQIndex(band);
    // Unlike editBand, the counter and value are stored under the band itself, not under the index
    // read back from the device.
    raiseCounter(edits.m_eqQCnt[size_t(band)]);
    edits.m_eqQ[size_t(band)] = value;
}

void OutChannelEditor::onTypeButton(int band, int type)
{
    if (band == 0 && type == 2)
        qCDebug(lcPages) << "高低架====== btnhs12_1 clicked";
    IDEVICE* device = topmolt->getDevice();
    const auto& buttons = bands[size_t(band)].typeButtons;
    // Makes the buttons exclusive by hand: the clicked button is checked and the others are
    // cleared. The branch below is therefore always taken.
    for (int other = 0; other < int(buttons.size()); ++other)
        buttons[size_t(other)]->setChecked(other == type);
    if (buttons[size_t(type)]->isChecked()) {
        if (device->getEQIndex() != band)
            device->setEQIndex(band);
        const int k = device->getEQIndex();
        if (k >= 0 && k < int(bands.size())) {
            raiseCounter(edits.m_eqTypeCnt[size_t(k)]);
            edits.m_eqType[size_t(k)] = type;
        }
    }
    // Peak and the 12 dB shelves select the band as a press on its gain slider would.
    if (type <= 2 && band < kHighlightedBands)
        onOutEQGain_pressed(band);
}

// Selecting a band highlights it, focuses its gain slider so that later edits pass the focus
// guards, and makes it the device's current band.
void OutChannelEditor::onOutEQGain_pressed(int band)
{
    if (band == 2)
        qCDebug(lcPages) << "onOutEQGain_3_pressed";
    setCurSelectPeqIndex(band);
    bands[size_t(band)].gainSlider->setFocus(Qt::OtherFocusReason);
    topmolt->getDevice()->setEQIndex(band);
}

void OutChannelEditor::setCurSelectPeqIndex(int index)
{
    curSelectPeqIndex = index;
    // While highlightBatches is nonzero, only the index is recorded and the slider sheets stay as
    // they are.
    if (highlightBatches == 0)
        applyGainHighlight();
}

// A new style sheet costs a parse and a polish of the slider: only the two sliders whose look
// changes get one.
void OutChannelEditor::applyGainHighlight()
{
    // highlightedBand remembers which slider carries the highlighted sheet. Moving from band 1 to
    // band 3 resets slider 1 and highlights slider 3. An index out of range only clears the old
    // highlight.
    if (curSelectPeqIndex == highlightedBand)
        return;
    if (highlightedBand >= 0 && highlightedBand < kHighlightedBands) {
        QSlider* slider = bands[size_t(highlightedBand)].gainSlider;
        setSheet(slider, gainSliderSheet(slider->objectName(), false));
    }
    if (curSelectPeqIndex >= 0 && curSelectPeqIndex < kHighlightedBands) {
        QSlider* slider = bands[size_t(curSelectPeqIndex)].gainSlider;
        setSheet(slider, gainSliderSheet(slider->objectName(), true));
    }
    highlightedBand = curSelectPeqIndex;
}

void OutChannelEditor::setSelectEqIndex(int index)
{
    // Indices outside the highlighted bands are ignored, which is what stops arrow navigation at
    // the edges.
    if (index >= 0 && index < kHighlightedBands)
        onOutEQGain_pressed(index);
}

// A band reset request for the current band, served by the tick. Nothing connects it.
void OutChannelEditor::onSetPEQReset()
{
    // Counts a reset request on the device's current band; an index outside the band list is
    // ignored.
    const int e = topmolt->getDevice()->getEQIndex();
    if (e >= 0 && e < int(bands.size()))
        ++edits.m_eqreset[size_t(e)];
}

void OutChannelEditor::onGeqSlider(int band, int value)
{
    if (!geqStrips[size_t(band)].slider->hasFocus())
        return;
    // The graphic strip becomes the device's current graphic band before its gain is stored.
    topmolt->getDevice()->setGEQIndex(band);
    // The sliders of bands 4 and 10 count every change; the tick caps them.
    int& counter = edits.m_GeqGainCnt[size_t(band)];
    if (band == 3 || band == 9)
        ++counter;
    else
        raiseCounter(counter);
    edits.m_GeqGain[size_t(band)] = value;
}

void OutChannelEditor::onGeqZeroDb(int band)
{
    if (!geqStrips[size_t(band)].zeroDb->hasFocus())
        return;
    topmolt->getDevice()->setGEQIndex(band);
    raiseCounter(edits.m_GeqGainCnt[size_t(band)]);
    edits.m_GeqGain[size_t(band)] = kZeroDbGain;
}

// The low-pass stays at least one above the high-pass of the image.
void OutChannelEditor::onHighPassFreq(int value)
{
    if (!ui.spbxOutHPFFreq->hasFocus() && !ui.sldrOutHPFFreq->hasFocus())
        return;
    // The stored low-pass is refreshed from the device for this channel before the comparison.
    // Example: low-pass 200, value 250 → high-pass 199, and both widgets are set back to 199.
    // Their re-entrant call stores 199 again.
    edits.m_outLPFFreq = topmolt->getDevice()->getOutLPFFreq(edits.m_nChannel);
    if (value < edits.m_outLPFFreq) {
        edits.m_outHPFFreq = value;
    } else {
        edits.m_outHPFFreq = edits.m_outLPFFreq - 1;
        ui.sldrOutHPFFreq->setValue(edits.m_outHPFFreq);
        ui.spbxOutHPFFreq->setValue(edits.m_outHPFFreq);
    }
    // The flag is set to 1, not raised, so one send covers any number of frequency edits.
    edits.m_outHPFFreqCnt = 1;
}

void OutChannelEditor::onLowPassFreq(int value)
{
    if (!ui.spbxOutLPFFreq->hasFocus() && !ui.sldrOutLPFFreq->hasFocus())
        return;
    edits.m_outHPFFreq = topmolt->getDevice()->getOutHPFFreq(edits.m_nChannel);
    if (value > edits.m_outHPFFreq) {
        edits.m_outLPFFreq = value;
    } else {
        // Mirror of the high-pass case: with a high-pass of 50, a value of 40 is raised to 51.
        edits.m_outLPFFreq = edits.m_outHPFFreq + 1;
        ui.sldrOutLPFFreq->setValue(edits.m_outLPFFreq);
        ui.spbxOutLPFFreq->setValue(edits.m_outLPFFreq);
    }
    edits.m_outLPFFreqCnt = 1;
}

void OutChannelEditor::onSteepness(bool highPass, QComboBox* steepness)
{
    if (!steepness->hasFocus())
        return;
    QComboBox* type = highPass ? ui.cbxHPFSlope : ui.cbxLPFSlope;
    writeSlope(highPass, foldSlope(steepness->currentText(), type->currentText()));
}

void OutChannelEditor::onSlopeType(bool highPass)
{
    QComboBox* type = highPass ? ui.cbxHPFSlope : ui.cbxLPFSlope;
    if (!type->hasFocus())
        return;
    // Channel 5 has no low-pass slope of its own, so its type combo changes nothing.
    if (!highPass && edits.m_nChannel == 5)
        return;
    QComboBox* steepness = highPass ? highSteepnessBox() : lowSteepnessBox();
    writeSlope(highPass, foldSlope(steepness->currentText(), type->currentText()));
}

// The steepness box that holds the shown channel's slope.
QComboBox* OutChannelEditor::highSteepnessBox() const
{
    // Channels 4 and 5 keep their high-pass steepness in the _2 box, 9 and 10 in the _3 box, and
    // all others in the first box.
    if (edits.m_nChannel == 4 || edits.m_nChannel == 5)
        return ui.cbxHPFdB_2;
    return edits.m_nChannel == 9 || edits.m_nChannel == 10 ? ui.cbxHPFdB_3 : ui.cbxHPFdB;
}

QComboBox* OutChannelEditor::lowSteepnessBox() const
{
    return edits.m_nChannel == 4 || edits.m_nChannel == 9 || edits.m_nChannel == 10 ? ui.cbxLPFdB_3 : ui.cbxLPFdB;
}

// Stores the code for the channel (and its linked partner) and sends the filter frame of the
// channel shown. Only the codes of the three steepness and three types reach the image: an
// unrecognised text stores and sends nothing.
void OutChannelEditor::writeSlope(bool highPass, int code)
{
    constexpr int kHighestCode = 9;
    // Rejects kSlopeNotRecognised and the codes of 36 and 48 dB.
    if (code < 1 || code > kHighestCode)
        return;
    IDEVICE* device = topmolt->getDevice();
    const int ch = edits.m_nChannel;
    // A slope equal to the one the device already holds is neither stored nor sent.
    if ((highPass ? device->getOutHPFSlope(ch) : device->getOutLPFSlope(ch)) == code)
        return;
    auto store = [device, highPass, code](int channel) {
        if (highPass)
            device->setOutHPFSlopec(channel, uchar(code));
        else
            device->setOutLPFSlopec(channel, uchar(code));
    };
    // For a linked pair both channels are written. The shown channel is then written as well,
    // which may repeat one of the pair.
    if (const std::optional<ChannelPair> pair = linkedPair(ch)) {
        store(pair->first);
        store(pair->second);
    }
    store(ch);
    if (highPass)
        device->setOutHPFSlope(ch, code);
    else
        device->setOutLPFSlope(ch, code);
}

// Channels whose slope boxes hold their own slope: 0 to 5, 9 and 10 (the low-pass of 5 has
// none). Elsewhere only the suffix follows the frequency.
void OutChannelEditor::SetHSlope(int value)
{
    // At 34 or less the suffix is cleared and the slope is left alone. Above that, the suffix
    // reads " Hz" and the listed channels rewrite their slope from the boxes.
    if (value <= 34) {
        ui.spbxOutHPFFreq->setSuffix(QString());
        return;
    }
    ui.spbxOutHPFFreq->setSuffix(QStringLiteral(" Hz"));
    const int ch = edits.m_nChannel;
    if (ch <= 5 || ch == 9 || ch == 10)
        writeSlope(true, foldSlope(highSteepnessBox()->currentText(), ui.cbxHPFSlope->currentText()));
}

void OutChannelEditor::SetLSlope(int value)
{
    const int ch = edits.m_nChannel;
    // Channel 4 has its own bound: above 274 the suffix becomes a single space and the slope is
    // not written. At or below it the suffix is left unchanged.
    if (ch == 4) {
        if (value > 274) {
            ui.spbxOutLPFFreq->setSuffix(QStringLiteral(" "));
            return;
        }
    } else {
        if (value > 394) {
            ui.spbxOutLPFFreq->setSuffix(QString());
            return;
        }
        ui.spbxOutLPFFreq->setSuffix(QStringLiteral(" Hz"));
    }
    // Channel 5 is left out here, matching onSlopeType.
    if (ch <= 4 || ch == 9 || ch == 10)
        writeSlope(false, foldSlope(lowSteepnessBox()->currentText(), ui.cbxLPFSlope->currentText()));
}

void OutChannelEditor::storeTrim(int trim, uchar raw)
{
    // A trim goes to three places at once: the page member, its byte in the read image, and a
    // device command carrying the trim's id.
    const TrimControl& control = trims[size_t(trim)];
    *control.member = raw;
    zt_READ_DATA.data[control.imageByte] = raw;
    topmolt->getDevice()->Send_CMD_SET_IN_MUS_PARA(control.id, raw);
}

void OutChannelEditor::onTrimSlider(int trim)
{
    const TrimControl& control = trims[size_t(trim)];
    if (!control.slider->hasFocus())
        return;
    const int raw = control.slider->value();
    // The box shows the slider step as half-dB units minus the offset. With an offset of 20, step
    // 41 shows 0.5. The box has no focus, so its own handler returns.
    control.box->setValue(raw * 0.5 - control.offset);
    storeTrim(trim, uchar(raw));
}

void OutChannelEditor::onTrimBox(int trim)
{
    const TrimControl& control = trims[size_t(trim)];
    if (!control.box->hasFocus())
        return;
    const float shown = float(control.box->value()) + float(control.offset);
    // int() truncates toward zero. With an offset of 20, a typed -3.3 gives 16.7 × 2 = 33.4 → 33,
    // and the box then shows -3.5.
    const int raw = int(2 * shown);
    // A typed value that falls on the step already kept is no change.
    if (raw != *control.member || !TypedEntry::isFinishing(control.box)) {
        control.slider->setValue(raw);
        storeTrim(trim, uchar(raw));
    }
    // The box shows the half-dB step that went out, not a finer value typed.
    const QSignalBlocker quiet(control.box);
    control.box->setValue(raw * 0.5 - control.offset);
}

void OutChannelEditor::onMicSelect(int row, bool columnB)
{
    const std::array<std::pair<QCheckBox*, QCheckBox*>, 3> rows = {{
        {ui.checkBox_A1, ui.checkBox_B1}, {ui.checkBox_A24, ui.checkBox_B24}, {ui.checkBox_A35, ui.checkBox_B35}}};
    const std::array<uchar*, 3> members = {&edits.Mic1_in_select, &edits.Mic24_in_select, &edits.Mic35_in_select};
    const std::array<uchar*, 3> counters = {&edits.mic1_selece, &edits.mic24_selece, &edits.mic35_selece};
    QCheckBox* clicked = columnB ? rows[size_t(row)].second : rows[size_t(row)].first;
    QCheckBox* other = columnB ? rows[size_t(row)].first : rows[size_t(row)].second;
    // Column A stores 1, column B stores 2, and no box checked stores 0. setChecked emits no
    // clicked signal, so clearing the partner does not call back here.
    if (clicked->isChecked()) {
        *members[size_t(row)] = columnB ? 2 : 1;
        other->setChecked(false);
    } else {
        *members[size_t(row)] = 0;
    }
    // The counter is raised on every click, with no cap.
    ++*counters[size_t(row)];
}

// The microphone filter boxes take no focus and every layout hides them: kept for the
// processor's own item numbering, they never act here.
void OutChannelEditor::onMikeFilter(bool highPass, int index)
{
    QComboBox* box = highPass ? ui.spbxOutHPFFreq_mike : ui.spbxOutLPFFreq_mike;
    if (!box->hasFocus())
        return;
    if (highPass) {
        ++edits.m_outHPFFreqCnt;
        edits.m_outHPFFreq = index;
    } else {
        ++edits.m_outLPFFreqCnt;
        edits.m_outLPFFreq = index;
    }
}

void OutChannelEditor::onSimulateSlider()
{
    if (!ui.Simulate_Slider->hasFocus())
        return;
    edits.musDit = uchar(ui.Simulate_Slider->value());
    // The box shows three units per slider step: step 4 shows 12.0.
    ui.SpinBoxSimulate->setValue(edits.musDit * 3.0);
    ++edits.musDit_change;
}

void OutChannelEditor::onSimulateBox()
{
    if (!ui.SpinBoxSimulate->hasFocus())
        return;
    // Truncating division: a typed 10.0 gives 3. The slider moves to 3 while the box keeps 10.0.
    edits.musDit = uchar(int(ui.SpinBoxSimulate->value() / 3.0));
    ui.Simulate_Slider->setValue(edits.musDit);
    ++edits.musDit_change;
}

void OutChannelEditor::onNumberSlider()
{
    if (!ui.Number_Slider->hasFocus())
        return;
    // Six units per slider step; the box shows munberr × 0.5 / 3, which is the step again: step 2
    // gives 12 and shows 2.
    edits.munberr = uchar(ui.Number_Slider->value() * 6);
    ui.SpinBoxNumber->setValue(int(edits.munberr * 0.5 / 3.0));
    ++edits.munber_change;
}

void OutChannelEditor::onNumberBox()
{
    if (!ui.SpinBoxNumber->hasFocus())
        return;
    static constexpr std::array<int, 5> kDecibels = {-12, -9, -6, -3, 0};
    const int step = qBound(0, ui.SpinBoxNumber->value(), 4);
    // The box step is clamped to 0 to 4 and mapped to -12 to 0 dB, then stored as (dB + 12) × 2.
    // Step 2 gives -6 dB and 12, so the slider moves to 2. Both paths keep munberr equal to six
    // times the step.
    edits.munberr = uchar((kDecibels[size_t(step)] + 12) * 2);
    ui.Number_Slider->setValue(edits.munberr / 6);
    ++edits.munber_change;
}

void OutChannelEditor::on_ButtonMicLink_clicked(bool)
{
    edits.miclink = ui.ButtonMicLink->isChecked() ? 1 : 0;
    // The link state is written into the read image at once, and also counted for sending.
    zt_READ_DATA.data[zt::mic1_mic2_link] = edits.miclink;
    ++edits.mic_onlink;
}

void OutChannelEditor::setEqMode(uchar mode)
{
    IDEVICE* device = topmolt->getDevice();
    const int ch = device->getChannel();
    // Sends the channel's EQ mode, records it in the image, and asks the pages to redraw the
    // current channel.
    device->Send_CMD_SET_EQ_TYPE_BYPASS(1, uchar(ch), mode);
    device->setEQPeqgeq(ch, mode);
    device->notifyRefresh(refresh::cmd_disp_cur, ch, 0);
}

void OutChannelEditor::on_btnBypass_clicked(bool checked)
{
    IDEVICE* device = topmolt->getDevice();
    const uchar value = checked ? 1 : 0;
    const int ch = device->getChannel();
    const std::optional<ChannelPair> pair = linkedPair(ch);
    // For a linked pair both channels' images take the bypass, and one frame goes out for the
    // first channel of the pair.
    if (pair) {
        device->setEQAllbypass(pair->first, value);
        device->setEQAllbypass(pair->second, value);
        device->Send_CMD_SET_EQ_TYPE_BYPASS(0, uchar(pair->first), value);
    } else {
        device->Send_CMD_SET_EQ_TYPE_BYPASS(0, uchar(ch), value);
    }
    device->notifyRefresh(refresh::cmd_disp_cur, 0, 0);
}

// Resets every band of the channel's current EQ (parametric or graphic) on the processor,
// after asking, with the input blocked and a progress dialog up.
void OutChannelEditor::resetEq()
{
    IDEVICE* device = topmolt->getDevice();
    // Device language 0 selects the English texts.
    const bool english = device->GetLanguage() == 0;
    const bool reset = english ? userPrompt().warningChoice(nullptr, QStringLiteral("Reset"),
                                                            QStringLiteral("Do you want reset all eq?"),
                                                            QStringLiteral("Yes"), QStringLiteral("No"))
                               : userPrompt().warningChoice(nullptr, QStringLiteral("复位"),
                                                            QStringLiteral("需要复位所有的均衡吗?"),
                                                            QStringLiteral("是"), QStringLiteral("否"));
    if (reset) {
        // The device delay is raised for the reset and set back to 0 on every path, including when
        // the user declines.
        device->Set_delaytime(100);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        CTOPMOLT::sleep(50);
        QProgressDialog resetProgress;
        resetProgress.setRange(0, 100);
        resetProgress.setValue(100);
        resetProgress.setWindowModality(Qt::WindowModal);
        resetProgress.setCancelButton(nullptr);
        resetProgress.setModal(true);
        resetProgress.setWindowFlags(Qt::Dialog);
        resetProgress.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        resetProgress.setValue(30);
        resetProgress.setWindowTitle(english ? QStringLiteral("Reset") : QStringLiteral("复位操作"));
        resetProgress.setLabelText(english ? QStringLiteral("Read filters,Please wait...")
                                           : QStringLiteral("复位滤波器，请稍等..."));
        const int ch = device->getChannel();
        // Only channels 0 to 11 are reset. EQ mode 0 resets the parametric bands; any other mode
        // resets the graphic bands.
        if (ch >= 0 && ch <= 11) {
            if (device->getEQPeqgeq(ch) == 0)
                preset_peq(ch);
            else
                preset_geq(ch);
        }
        // The progress steps only animate the dialog; the reset itself has already been sent by
        // this point.
        for (int i = 0; i < 50; ++i) {
            resetProgress.setValue(i);
            CTOPMOLT::sleep(10);
        }
        resetProgress.setValue(100);
        CTOPMOLT::sleep(10);
        QApplication::restoreOverrideCursor();
    }
    device->Set_delaytime(0);
}

// Each band to its default frequency, 0 dB, the channel's default Q and peak; the frame goes
// to the channel shown, the image of a linked pair is written for both.
void OutChannelEditor::preset_peq(int ch)
{
    IDEVICE* device = topmolt->getDevice();
    for (int b = 0; b < PEQCH_MAX[size_t(ch)]; ++b) {
        // Each band's default frequency is turned into a frequency index, and that index is also
        // stored in the page's edits.
        const int f = freqIndexNotAbove(GEQ_FREQ_VE_VALUE[size_t(ch)][size_t(b)]);
        edits.m_eqFreq[size_t(b)] = f;
        _struct_peq band;
        band.freq = uint16_t(f);
        band.gain = uint16_t(kZeroDbGain);
        band.q = GEQ_Q_VE_POS[size_t(ch)];
        band.type = 0;
        // Waits 50 ms before each band frame, so a channel with many bands takes that many pauses.
        CTOPMOLT::sleep(50);
        device->Send_CMD_PEQ(ch, b, band);
        if (const std::optional<ChannelPair> pair = linkedPair(ch)) {
            device->SET_CMD_PEQ(uchar(pair->first), uchar(b), band);
            device->SET_CMD_PEQ(uchar(pair->second), uchar(b), band);
        } else {
            device->SET_CMD_PEQ(uchar(ch), uchar(b), band);
        }
        // Each band raises its own redraw, with the band number as the argument.
        device->notifyRefresh(refresh::cmd_disp_cur, b, 0);
    }
}

// Graphic EQ bands of the channel shown only, linked or not.
void OutChannelEditor::preset_geq(int ch)
{
    IDEVICE* device = topmolt->getDevice();
    const int n = PEQCH_MAX[size_t(ch)];
    for (int b = 0; b < n; ++b) {
        // Each graphic band gets the zero-dB gain, stored through both device setters.
        device->set_OutGEQGain_value(ch, b, kZeroDbGain);
        device->setOutGEQGain(ch, b, kZeroDbGain);
    }
    GEQ_RESET();
    GEQ_RESET();
    // The redraw is raised once, with the band count as the argument.
    device->notifyRefresh(refresh::cmd_disp_cur, n, 0);
}

void OutChannelEditor::GEQ_RESET()
{
    // Setting the sliders without focus records no edit, because onGeqSlider returns early.
    for (const GeqStrip& strip : geqStrips)
        strip.slider->setValue(kZeroDbGain);
    for (const GeqStrip& strip : geqStrips)
        strip.gain->setText(QStringLiteral("0.0"));
}

bool OutChannelEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Left and Right on a highlighted band's gain slider move the selection between bands.
    // Returning true keeps the slider from also acting on the key.
    if (event->type() == QEvent::KeyPress) {
        const bool gainSlider =
            std::any_of(bands.begin(), bands.begin() + kHighlightedBands,
                        [watched](const BandStrip& band) { return band.gainSlider == watched; });
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (gainSlider && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            const bool right = key == Qt::Key_Right;
            qCDebug(lcPages) << (right ? "WdigetOutChannel eventFilter keyEvent Right" : "WdigetOutChannel eventFilter keyEvent Left");
            keyPressLeftRight(right ? 1 : 0);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OutChannelEditor::keyPressLeftRight(int leftOrRight)
{
    qCDebug(lcPages) << "WidgetOutChannel keyPressEvent " << leftOrRight;
    IDEVICE* device = topmolt->getDevice();
    const int e = device->getEQIndex();
    const int n = arrowBandCount(device->getChannel());
    // 0 means left and 1 means right. Example: on channel 1, which has 2 bands, Right from index 0
    // selects 1, and Right from 1 does nothing.
    if (leftOrRight == 0 && e > 0)
        setSelectEqIndex(e - 1);
    else if (leftOrRight == 1 && e < n - 1)
        setSelectEqIndex(e + 1);
}
