/*
 * Builds and runs the output channel page. The constructor and toSetupUi set up the form, gather
 * the band strips, graphic strips and trims into controls, set ranges and defaults, and register
 * the page with the device. Device refreshes reach refresh, are re-emitted as a signal and handled
 * by onRefresh. That handler reads image bytes into the page and the edits, then redraws the
 * crossovers, bands, trims and input selections of the channel. Timer calls reach onTimeOut
 * through timeOut. It relays out the page when its layout inputs change and hands the channel,
 * band and graphic band currently shown to the tick, which serves the pending edits.
 */
#include "widgetOutChannel.h"

#include "IDEVICE.h"
#include "captiontables.h"
#include "datadef.h"
#include "logcategories.h"
#include "outchannelshared.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"
#include "valuetables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QThread>

namespace {

// Channels 0 to 11 are accepted; any other channel reported by the device makes the timer, setup
// and load paths return early.
constexpr int kLastChannel = 11;
constexpr int kSubwoofer = 4;
constexpr int kCentre = 5;
constexpr int kAuxModeItem = 5; // arg1 of refresh 251
constexpr int kPeakType = 0;
constexpr int kLowShelf6Type = 3;
// At or below this code the high-pass box drops its " Hz" suffix.
constexpr int kFlatHighPass = 34;
// Above this code the low-pass box drops its " Hz" suffix.
constexpr int kTopLowPass = 394;
// A subwoofer low-pass above 274 is shown as 275 without a suffix.
constexpr int kSubwooferTopLowPass = 274;
constexpr int kSubwooferLowPassEnd = 275;
// The item data of the Linkwitz-Riley entry appended to both slope combos.
constexpr int kLinkwitzRileyData = 2;

const QString kFieldSheet = QStringLiteral("background-color: rgba(255, 255, 255, 0);\ncolor: rgb(255, 255, 255);");

QString bandName(const char* base, int band)
{
    // Band 1 uses the bare name and other bands get a suffix: ("spbxOutEQFreq", 3) gives
    // "spbxOutEQFreq_3".
    return band == 1 ? QString::fromLatin1(base) : QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(band);
}

template <typename T>
T* childOf(QWidget* parent, const QString& name)
{
    // The assert only acts in debug builds; in release builds a missing child comes back as null.
    T* child = parent->findChild<T*>(name);
    Q_ASSERT_X(child, "CWidgetOutChannel", qPrintable(name));
    return child;
}

// A slope code 1 to 9 into its type box (Bessel, Butterworth, Linkwitz-Riley) and its
// steepness box (12, 18, 24 dB); any other code changes neither.
void showSlope(int code, QComboBox* type, QComboBox* steepness)
{
    // For example, code 5 selects type index 1 and steepness index 1, and code 7 selects type
    // index 0 and steepness index 2.
    if (code < 1 || code > 9)
        return;
    type->setCurrentIndex((code - 1) % 3);
    steepness->setCurrentIndex((code - 1) / 3);
}

void setShown(const QList<QWidget*>& widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

void raiseInOrder(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets)
        widget->raise();
}

void place(const QList<Placement>& places)
{
    for (const Placement& placement : places)
        placement.widget->setGeometry(placement.rect);
}

void setRange(QAbstractSlider* slider, QSpinBox* box, const FilterRange& range)
{
    slider->setRange(range.minimum, range.maximum);
    box->setRange(range.minimum, range.maximum);
}

} // namespace

CWidgetOutChannel::CWidgetOutChannel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    toSetupUi(this);
    peqClickThrough = std::make_unique<ClickThroughPanel>(*peqwidget);

    IDEVICE* device = topmolt->getDevice();
    spbxOutHPFFreq_mike->clear();
    // Item 0 of the microphone high-pass combo is the flat entry, so item n holds FREQ_MIKE_HPF
    // entry n - 1.
    spbxOutHPFFreq_mike->addItem(device->GetLanguage() == 0 ? QStringLiteral("Flat") : QStringLiteral("平直"));
    for (const QString& frequency : FREQ_MIKE_HPF)
        spbxOutHPFFreq_mike->addItem(frequency + QStringLiteral("Hz"));
    spbxOutLPFFreq_mike->clear();
    for (const QString& frequency : FREQ_MIKE_LPF)
        spbxOutLPFFreq_mike->addItem(frequency + QStringLiteral("KHz"));

    setRange(sldrOutHPFFreq, spbxOutHPFFreq, {34, 383});
    setRange(sldrOutLPFFreq, spbxOutLPFFreq, {65, 394});
    // controls was already filled by findStrips inside toSetupUi, so every strip exists here.
    for (const BandStrip& band : controls.bands)
        band.freqBox->setRange(35, 394);
    sldrOutEQFreq->setRange(35, 394);
    spbxOutEQGain->setRange(-24.0, 12.0);
    // Only bands 0 to 6 get their gain and Q ranges here.
    for (int band = 0; band < 7; ++band) {
        controls.bands[size_t(band)].gainSlider->setRange(0, 360);
        controls.bands[size_t(band)].qBox->setRange(0, 39);
    }
    sldrOutEQQ->setRange(0, 39);
    Simulate_Slider->setRange(0, 2);
    Simulate_Slider->setValue(0);
    Number_Slider->setRange(0, 4);
    Number_Slider->setValue(0);

    spbxOutHPFFreq->setValue(kFlatHighPass);
    sldrOutHPFFreq->setValue(kFlatHighPass);
    spbxOutHPFFreq_mike->setCurrentIndex(0);
    cbxHPFSlope->setCurrentIndex(0);
    spbxOutLPFFreq->setValue(edits.m_outLPFFreq); // both hold their maximum, 394
    sldrOutLPFFreq->setValue(edits.m_outLPFFreq);
    cbxLPFSlope->setCurrentIndex(0);

    for (const BandStrip& band : controls.bands)
        band.freqBox->setValue(238);
    sldrOutEQFreq->setValue(238);
    spbxOutEQGain->setValue(0.0);
    sldrOutEQGain->setValue(240);
    spbxOutEQQ->setValue(10);
    sldrOutEQQ->setValue(10);
    // The first 15 graphic gain edits start at the 0 dB code.
    std::fill(edits.m_GeqGain.begin(), edits.m_GeqGain.begin() + kPeqBands, kZeroDbGain);

    // The device can call refresh and timeOut from here on; the destructor removes the page again.
    device->registerDispWidget(this);
    connect(this, &CWidgetOutChannel::notifyRefresh, this, &CWidgetOutChannel::onRefresh);
    connect(this, &CWidgetOutChannel::notifyTimeOut, this, &CWidgetOutChannel::onTimeOut);
    editor.bindControls();

    peqwidget->setGeometry(398, 13, 910, 295);
    label_12->setGeometry(360, 157, 36, 20);
    label_2->setGeometry(360, 214, 36, 20);
    label->setGeometry(360, 234, 36, 20);
    label_3->setGeometry(360, 256, 36, 20);
    // Each raise puts its widget above the ones before it, so btnBypass ends up on top.
    raiseInOrder({label_12, label_2, label, label_3, peqwidget, btnOutEQReset, btnBypass});
    // Styled before show() polishes them, so that each slider is polished once.
    for (int m = 0; m < 7; ++m)
        controls.geqStrips[size_t(m)].slider->setStyleSheet(QStringLiteral("image: none;"));
    geqwidget->setGeometry(190, 2, 610, 368);
    geqwidget->show();
    // All ten graphic sliders reach 360, which get_str shows as +12.0 dB, while 0 shows as -24.0
    // dB.
    for (const GeqStrip& strip : controls.geqStrips)
        strip.slider->setMaximum(360);

    overlays.setShown(THR_param, false);
    overlays.setShown(THR_param_3, false);
}

CWidgetOutChannel::~CWidgetOutChannel()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void CWidgetOutChannel::toSetupUi(QWidget* parent)
{
    setupUi(parent);
    // The trim table and the strip sheets below both use controls, so the strips must be found
    // right after setupUi.
    findStrips();
    // With shown = raw x 0.5 - offset, analog raw 49 shows 0.0 dB and digital raw 48 shows 0.0 dB.
    controls.trims = {{
        {noise_analogBgmSlider, spinBox_analogBgm, 24.5, &dsk_analogBgmGain, zt::dsk_bgm_gain_adjust, 0x30},
        {noise_analogDvdSlider, spinBox_analogDvd, 24.5, &dsk_analogDvdGain, zt::dsk_dvd_gain_adjust, 0x31},
        {noise_btSlider, spinBox_bt, 24.0, &dsk_btGain, zt::dsk_bt_gain_adjust, 0x27},
        {noise_hdmiSlider, spinBox_hdmi, 24.0, &dsk_hdmiGain, zt::dsk_hdmi_gain_adjust, 0x28},
        {noise_upanSlider, spinBox_upan, 24.0, &dsk_upanGain, zt::dsk_upan_gain_adjust, 0x29},
    }};

    // The slider ranges match the box ranges through that formula: analog 77 gives +14.0 dB, and
    // digital 48 gives 0.0 dB.
    for (QSlider* slider : {noise_analogBgmSlider, noise_analogDvdSlider})
        slider->setRange(0, 77);
    for (QSlider* slider : {noise_btSlider, noise_hdmiSlider, noise_upanSlider})
        slider->setRange(0, 48);
    // Analog trims reach from mute (-24.5 dB) to +14 dB, digital ones from -24 dB to 0 dB.
    struct TrimRange
    {
        QList<QDoubleSpinBox*> boxes;
        double minimum, maximum;
        const char* atMinimum;
    };
    const TrimRange trimRanges[] = {
        {{spinBox_analogBgm, spinBox_analogDvd}, -24.5, 14.0, "静音"},
        {{spinBox_bt, spinBox_hdmi, spinBox_upan}, -24.0, 0.0, "-24dB"},
    };
    for (const TrimRange& range : trimRanges) {
        for (QDoubleSpinBox* box : range.boxes) {
            box->setRange(range.minimum, range.maximum);
            box->setDecimals(1);
            box->setSingleStep(0.5);
            // A box set to its minimum shows the special value text in place of the number.
            box->setValue(range.minimum);
            box->setSpecialValueText(QString::fromUtf8(range.atMinimum));
            box->setPrefix(QString());
        }
    }
    for (QDoubleSpinBox* box : {spinBox_bt, spinBox_hdmi, spinBox_upan})
        box->setSuffix(QStringLiteral("dB"));

    widget_6->raise();
    // The analog trims start hidden.
    setShown({label_analogSense_2, noise_analogBgmSlider, spinBox_analogBgm, label_analogSense, noise_analogDvdSlider,
              spinBox_analogDvd},
             false);

    editor.setCurSelectPeqIndex(0);
    installEventFilter(&editor);
    // Only the gain sliders of the 12 highlighted bands get the editor's event filter.
    for (int band = 0; band < 12; ++band)
        controls.bands[size_t(band)].gainSlider->installEventFilter(&editor);
    applyStripSheets();

    // What the form built is the page's own; the pages the container later puts inside this
    // widget stay above the overlays and keep their own locks.
    const QList<QWidget*> own = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* overlay : {THR_param, THR_param_3, THR_param_3_1})
        overlays.coverOnly(overlay, own);

    layouts = ChannelLayouts::build(*this);
    buildCaptions();
}

void CWidgetOutChannel::findStrips()
{
    for (int n = 1; n <= kPeqBands; ++n) {
        BandStrip& band = controls.bands[size_t(n - 1)];
        // The strip of band 1 is named widget_2; the strips of the other bands are named
        // widgetEQ_n.
        band.strip = childOf<QWidget>(peqwidget, n == 1 ? QStringLiteral("widget_2") : bandName("widgetEQ", n));
        band.gainSlider = childOf<QSlider>(band.strip, bandName("sldrOutEQGain", n));
        band.gainBox = childOf<QDoubleSpinBox>(band.strip, bandName("spbxOutEQGain", n));
        band.freqBox = childOf<QSpinBox>(band.strip, bandName("spbxOutEQFreq", n));
        band.qBox = childOf<QSpinBox>(band.strip, bandName("spbxOutEQQ", n));
        band.bypass = childOf<QPushButton>(band.strip, bandName("btnOutEQBypass", n));
        band.zeroDb = childOf<QPushButton>(band.strip, bandName("btnset0dB", n));
        band.typeButtons = {
            childOf<QPushButton>(band.strip, QStringLiteral("btnpeq_%1").arg(n)),
            childOf<QPushButton>(band.strip, QStringLiteral("btnls12_%1").arg(n)),
            childOf<QPushButton>(band.strip, QStringLiteral("btnhs12_%1").arg(n)),
            // The 6 dB shelf buttons are the page's own children, not the strip's.
            findChild<QPushButton*>(QStringLiteral("btnls6_%1").arg(n), Qt::FindDirectChildrenOnly),
            findChild<QPushButton*>(QStringLiteral("btnhs6_%1").arg(n), Qt::FindDirectChildrenOnly),
        };
        band.typeCombo = findChild<QComboBox*>(bandName("cbxOutEQType", n), Qt::FindDirectChildrenOnly);
    }
    for (int m = 1; m <= kGeqBands; ++m) {
        GeqStrip& strip = controls.geqStrips[size_t(m - 1)];
        strip.strip = childOf<QWidget>(geqwidget, QStringLiteral("widget_geq%1").arg(m));
        strip.slider = childOf<QSlider>(strip.strip, QStringLiteral("slider_g%1").arg(m));
        strip.gain = childOf<QLabel>(strip.strip, QStringLiteral("label_g%1").arg(m));
        strip.caption = childOf<QLabel>(strip.strip, QStringLiteral("str_g%1").arg(m));
        strip.zeroDb = childOf<QPushButton>(strip.strip, QStringLiteral("btnset0dB_g%1").arg(m));
    }
}

// The image sheets of the type, 0 dB and bypass buttons of bands 1 to 12, family by family.
void CWidgetOutChannel::applyStripSheets()
{
    struct Family
    {
        int button; // index into the strip's type buttons, or -1 for 0 dB, -2 for bypass
        const char* normal;
        const char* active;
        const char* state;
        const char* textColour;
    };
    // In the button column, 0 picks the peak button, 2 the 12 dB high shelf and 1 the 12 dB low
    // shelf.
    static const Family kFamilies[] = {
        {0, "background-image: url(:/buttons/VE/PEQ_0.png)", "background:url(:/buttons/VE/PEQ_1.png)", "checked", "black"},
        {2, "background:url(:/buttons/VE/H12_0.png)", "background:url(:/buttons/VE/H12_1.png)", "checked", "black"},
        {1, "background:url(:/buttons/VE/L12_0.png)", "background:url(:/buttons/VE/L12_1.png)", "checked", "black"},
        {-1, "background:url(:/ve/VE/0dBkey01.png)", "background:url(:/ve/VE/0dBkey02.png)", "pressed", "black"},
        {-2, "background:url(:/ve/VE/bypasskey01.png)", "background:url(:/ve/VE/bypasskey02.png)", "checked", "white"},
    };
    for (const Family& family : kFamilies) {
        for (int band = 0; band < kHighlightedBands; ++band) {
            const BandStrip& strip = controls.bands[size_t(band)];
            QPushButton* button = family.button == -1   ? strip.zeroDb
                                  : family.button == -2 ? strip.bypass
                                                        : strip.typeButtons[size_t(family.button)];
            const QString name = button->objectName();
            // The sheet is scoped by object name so that it does not cascade to child widgets. For
            // btnpeq_1 it reads "#btnpeq_1{normal;...}#btnpeq_1:checked{active;...}".
            button->setStyleSheet(QStringLiteral("#%1{%2;border:none;color:%5;}#%1:%3{%4;border:none;color:%5;}")
                                      .arg(name, QLatin1String(family.normal), QLatin1String(family.state),
                                           QLatin1String(family.active), QLatin1String(family.textColour)));
        }
    }
}

void CWidgetOutChannel::buildCaptions()
{
    using Prop = Caption::Prop;
    captions = {
        {label, Prop::Text, 0, "Freq", "频率", 9, 9},
        {label_2, Prop::Text, 0, "Gain", "增益", 9, 9},
        {label_12, Prop::Text, 0, "Type", "类型", 9, 9},
        {label_3, Prop::Text, 0, "Width", "带宽", 9, 9},
        {label_btSense, Prop::Text, 0, "Bluetooth Trim", "蓝牙灵敏度", 9, 9},
        {label_hdmiSense, Prop::Text, 0, "HDMI Trim", "HDMI灵敏度", 10, 9},
        {label_upanSense, Prop::Text, 0, "USB Trim", "USB灵敏度", 10, 9},
        {label_23, Prop::Text, 0, "Slope", "斜率", 9, 9},
        {label_7, Prop::Text, 0, "Type", "类型", 9, 9},
        {label_24, Prop::Text, 0, "Slope", "斜率", 9, 9},
        {label_8, Prop::Text, 0, "Type", "类型", 9, 9},
        {cbxLPFSlope, Prop::ItemText, 0, "Bessel", "贝塞尔", 9, 9},
        {cbxLPFSlope, Prop::ItemText, 1, "Butwrth", "巴特沃斯", 9, 9},
        {cbxHPFSlope, Prop::ItemText, 0, "Bessel", "贝塞尔", 9, 9},
        {cbxHPFSlope, Prop::ItemText, 1, "Butwrth", "巴特沃斯", 9, 9},
        {btnOutEQReset, Prop::Text, 0, "AllReset", "均衡全复位", 9, 9},
        {btnBypass, Prop::Text, 0, "AllBypass", "均衡全直通", 9, 9},
        {label_5, Prop::Text, 0, "LCut", "低切", 9, 9},
        {label_15, Prop::Text, 0, "Freq", "频率", 9, 9},
        {label_6, Prop::Text, 0, "HCut", "高切", 9, 9},
        {label_16, Prop::Text, 0, "Freq", "频率", 9, 9},
    };
    // The bypass captions are added for the 12 highlighted bands only.
    for (int band = 0; band < kHighlightedBands; ++band)
        captions.push_back({controls.bands[size_t(band)].bypass, Prop::Text, 0, "Bypass", "直通", 9, 9});
}

void CWidgetOutChannel::refresh(int cmd, int arg1, int arg2)
{
    // The link raises 254 on its own thread for a receive failure; only a 254 raised on the
    // GUI thread selects a band.
    if (cmd == refresh::UI_UPDATE_EQ_INDEX && QThread::currentThread() != thread())
        return;
    // The signal is connected in the constructor, so a call from another thread is queued to the
    // page's thread.
    emit notifyRefresh(cmd, arg1, arg2);
}

void CWidgetOutChannel::timeOut()
{
    emit notifyTimeOut();
}

void CWidgetOutChannel::updateUI(int type)
{
    // Marks the layout stale so that the next tick relays out the page.
    layoutStale = true;
    struct PanelPlace
    {
        int x, y, captionX;
    };
    // Views without a place of their own take the place of their pair's first channel; the
    // surround channels use the microphones' place, where their rows are.
    static const std::array<std::optional<PanelPlace>, 14> kPlaces = {{
        PanelPlace{58, 113, 20}, PanelPlace{58, 113, 20}, PanelPlace{428, 13, 390}, PanelPlace{428, 13, 390},
        PanelPlace{608, 53, 570}, PanelPlace{578, 53, 540}, PanelPlace{578, 53, 540}, PanelPlace{460, 13, 425},
        PanelPlace{460, 13, 425}, PanelPlace{58, 113, 20}, PanelPlace{58, 113, 20}, PanelPlace{598, 53, 560},
        std::nullopt, std::nullopt,
    }};
    btnOutEQReset->raise();
    btnBypass->raise();
    // Types 12 and 13, and any type out of range, leave the band panel where it is.
    if (type >= 0 && type < int(kPlaces.size()) && kPlaces[size_t(type)]) {
        const PanelPlace& at = *kPlaces[size_t(type)];
        peqwidget->setGeometry(at.x, at.y, 910, 295);
        // The captions sit relative to the panel: for type 0 (y 113), label_12 goes to y 257 and
        // label_3 to y 356.
        label_12->setGeometry(at.captionX, at.y + 144, 36, 20);
        label_2->setGeometry(at.captionX, at.y + 201, 36, 20);
        label->setGeometry(at.captionX, at.y + 221, 36, 20);
        label_3->setGeometry(at.captionX, at.y + 243, 36, 20);
    }
    btnOutEQReset->setGeometry(830, 60, 70, 28);
    btnBypass->setGeometry(830, 95, 70, 28);
    stackPanelsAbovePage();
}

// The band panel and the EQ keys lie above the page the view puts inside this widget. A shown
// overlay lies above them (with the pages above it, see the constructor) and covers the
// panel's place; once it hides, the panels are on top again.
void CWidgetOutChannel::stackPanelsAbovePage()
{
    peqwidget->raise();
    btnOutEQReset->raise();
    btnBypass->raise();
    // Each overlay that is not hidden is shown again, so it comes back above the panels raised
    // just before.
    for (QWidget* overlay : {THR_param_3_1, THR_param_3, THR_param}) {
        if (!overlay->isHidden())
            overlays.setShown(overlay, true);
    }
}

void CWidgetOutChannel::language_run()
{
    applyCaptions(captions, language.language());
    // The crossover boxes format their end texts ("Flat", "平直") in the new language.
    spbxOutHPFFreq->setValue(spbxOutHPFFreq->value());
    spbxOutLPFFreq->setValue(spbxOutLPFFreq->value());
}

bool CWidgetOutChannel::LayoutInputs::operator==(const LayoutInputs& other) const
{
    // Any change in these inputs triggers a new layout on the next tick.
    return ch == other.ch && micLink == other.micLink && micLinkChecked == other.micLinkChecked &&
           operMode == other.operMode && lock == other.lock;
}

CWidgetOutChannel::LayoutInputs CWidgetOutChannel::layoutInputs(int ch) const
{
    const ZTSTATES status = topmolt->getDevice()->Get_Status();
    // A snapshot of everything layoutChannel depends on: the channel, the link flag and button,
    // the operating mode and the front lock states.
    return {ch,
            zt_READ_DATA.data[zt::mic1_mic2_link],
            ButtonMicLink->isChecked(),
            zt_READ_DATA.data[zt::sub_oper_mode],
            {status.front_status, status.front_locka, status.front_lockb, status.front_lockc}};
}

void CWidgetOutChannel::layoutChannel(int ch)
{
    const ChannelLayout& layout = layouts.groups[size_t(ChannelLayouts::layoutGroup(ch))];
    // Some groups set the link button from the image before their widgets are placed.
    if (layout.micLinkFromImage)
        ButtonMicLink->setChecked(zt_READ_DATA.data[zt::mic1_mic2_link] != 0);
    place(layout.places);
    setShown(layout.shown, true);
    setShown(layout.hidden, false);
    for (const Styled& styled : layout.sheets)
        setSheet(styled.widget, styled.sheet);
    followLocks(layout);
}

// The function lock of the group and, in automatic sing/dance mode, the mode overlays.
void CWidgetOutChannel::followLocks(const ChannelLayout& layout)
{
    // Mode 0 in the image counts as automatic mode.
    const bool autoMode = zt_READ_DATA.data[zt::sub_oper_mode] == 0;
    const std::pair<QWidget*, const ModeOverlay*> modes[] = {{THR_param_3, &layout.mode},
                                                             {THR_param_3_1, &layout.modeLower}};
    for (const auto& [overlay, mode] : modes) {
        if (mode->rect)
            overlay->setGeometry(*mode->rect);
        overlays.alsoLock(overlay, layout.lockedBeyond);
        if (mode->show == ModeOverlay::Show::Hidden)
            overlays.setShown(overlay, false);
        else if (mode->show == ModeOverlay::Show::InAutoMode)
            overlays.setShown(overlay, autoMode);
        else if (!overlay->isHidden())
            overlays.setShown(overlay, true); // stays, and releases what it no longer covers
    }
    THR_param->setGeometry(layout.lockRect);
    overlays.alsoLock(THR_param, layout.lockedBeyond);
    overlays.follow(THR_param, layout.lockGroup, layout.lockMask);
    // The lock states are applied before the panels are restacked above the page.
    overlays.apply(topmolt->getDevice()->Get_Status());
    stackPanelsAbovePage();
}

void CWidgetOutChannel::syncFilterCaptions()
{
    // isVisible follows the parents too, so the captions hide whenever their sliders are hidden.
    label_5->setVisible(sldrOutHPFFreq->isVisible());
    label_6->setVisible(sldrOutLPFFreq->isVisible());
}

void CWidgetOutChannel::onTimeOut()
{
    IDEVICE* device = topmolt->getDevice();
    if (language.changed())
        language_run();

    const int e = device->getEQIndex();
    const int g = device->getGEQIndex();
    const int ch = device->getChannel();
    if (ch < 0 || ch > kLastChannel)
        return;
    edits.m_nChannel = ch;
    // Relays out only after a refresh or updateUI, or when the inputs differ from the last layout.
    if (layoutStale || !(layoutInputs(ch) == laidOut)) {
        layoutChannel(ch);
        laidOut = layoutInputs(ch);
        layoutStale = false;
    }
    // A graphic index above 15 skips the tick and the EQ mode view for this tick.
    if (g > 15)
        return;
    syncFilterCaptions();

    tick.serve(ch, e, g);

    // A nonzero mode means graphic EQ: the graphic panel is shown and the width captions are
    // hidden.
    const bool graphic = device->getEQPeqgeq(ch) != 0;
    geqwidget->setVisible(graphic);
    label_3->setVisible(!graphic);
    label_4->setVisible(!graphic);
}

void CWidgetOutChannel::on_radioButton_peq_clicked()
{
    editor.setEqMode(0);
}

void CWidgetOutChannel::on_radioButton_geq_clicked()
{
    editor.setEqMode(1);
}

void CWidgetOutChannel::on_btnOutEQReset_clicked()
{
    editor.resetEq();
}

void CWidgetOutChannel::onRefresh(int cmd, int arg1, int arg2)
{
    qCDebug(lcPages) << "onRefresh " << cmd << ", " << arg1;
    // Any refresh makes the next tick relay out the page.
    layoutStale = true;
    try {
        if (cmd == refresh::UI_UPDATE_EQ_INDEX) {
            // A band selection raised on the GUI thread does nothing else.
            editor.setCurSelectPeqIndex(arg1);
            return;
        }
        IDEVICE* device = topmolt->getDevice();
        shownChannel.follow(cmd);
        const int ch = device->getChannel();
        if (ch <= kLastChannel)
            edits.m_nChannel = ch;
        // The trims are read from the image on every refresh before the command is handled.
        readTrims();

        switch (cmd) {
        case refresh::cmd_disHP_data:
            editor.SetHSlope(arg1);
            break;
        case refresh::cmd_disLP_data:
            editor.SetLSlope(arg1);
            break;
        case refresh::cmd_disMode:
            if (arg1 == kAuxModeItem) {
                AuxChannelMode = uchar(arg2);
                // The subwoofer rows change at once only while the subwoofer is shown;
                // setupChannel applies the stored mode later.
                if (edits.m_nChannel == kSubwoofer)
                    applyAuxMode(layouts.subwooferModeChange, AuxChannelMode);
            }
            break;
        case refresh::cmd_setOutChannel:
            // Channel setup runs before the second switch, which then shows the strips and values
            // in the new ranges.
            setupChannel();
            break;
        default:
            break;
        }
        syncFilterCaptions();

        switch (cmd) {
        case refresh::cmd_setOutChannel:
            showBandStrips();
            displayRefresh();
            break;
        case refresh::cmd_disp_cur:
            displayRefresh();
            break;
        case refresh::CMD_DISP_DATA:
            // The program bytes go into the edits before the device loads its data.
            loadProgramBytes();
            device->Loaddata();
            device->Load2data();
            break;
        case refresh::CMD_SET_EQ_PARA:
            loaddata();
            break;
        default:
            break;
        }
    } catch (const QString& text) {
        // QString exceptions thrown while handling a refresh end up in a message box, not in the
        // caller.
        userPrompt().message(IUserPrompt::Kind::About, nullptr, QStringLiteral("Error"), text);
    }
}

void CWidgetOutChannel::readTrims()
{
    const uint8_t* image = zt_READ_DATA.data;
    dsk_analogBgmGain = image[zt::dsk_bgm_gain_adjust];
    dsk_analogDvdGain = image[zt::dsk_dvd_gain_adjust];
    dsk_btGain = image[zt::dsk_bt_gain_adjust];
    dsk_hdmiGain = image[zt::dsk_hdmi_gain_adjust];
    dsk_upanGain = image[zt::dsk_upan_gain_adjust];
}

void CWidgetOutChannel::loadProgramBytes()
{
    const uint8_t* image = zt_READ_DATA.data;
    edits.Mic1_in_select = image[zt::mic1_input_select];
    edits.Mic24_in_select = image[zt::mic24_input_select];
    edits.Mic35_in_select = image[zt::mic35_input_select];
    edits.musDit = image[zt::music_analog_input_gain_adjust];
    edits.munberr = image[zt::music_digit_input_gain_adjust];
}

void CWidgetOutChannel::applyAuxMode(const AuxModeRule& rule, uchar mode)
{
    // Modes 0 and 3 use the filter rows and modes 1 and 2 the panel rows; any other mode changes
    // nothing.
    if (mode == 0 || mode == 3) {
        setShown(rule.shownFilterModes, true);
        setShown(rule.hiddenFilterModes, false);
    } else if (mode == 1 || mode == 2) {
        setShown(rule.shownPanelModes, true);
        setShown(rule.hiddenPanelModes, false);
    }
}

// Refresh 224: ranges, rows and boxes of the channel the device now shows.
void CWidgetOutChannel::setupChannel()
{
    // The crossover values are loaded before the ranges are reset below.
    SetData_HPandLP();
    cbxOutEQType_7->clear();
    cbxOutEQType_7->addItems({tr("参量"), tr("低音"), tr("高音")});

    setRange(sldrOutHPFFreq, spbxOutHPFFreq, {34, 383});
    setRange(sldrOutLPFFreq, spbxOutLPFFreq, {65, 394});
    for (int band = 0; band < 7; ++band)
        controls.bands[size_t(band)].freqBox->setRange(35, 394);
    sldrOutEQFreq->setRange(35, 394);
    spbxOutEQGain->setRange(-24.0, 12.0);
    sldrOutEQGain->setRange(0, 360);
    spbxOutEQQ->setRange(0, 39);
    sldrOutEQQ->setRange(0, 39);

    const int ch = topmolt->getDevice()->getChannel();
    if (ch < 0 || ch > kLastChannel)
        return;
    const ChannelSetup& setup = layouts.channels[size_t(ch)];
    if (setup.highPass)
        setRange(sldrOutHPFFreq, spbxOutHPFFreq, *setup.highPass);
    if (setup.lowPass)
        setRange(sldrOutLPFFreq, spbxOutLPFFreq, *setup.lowPass);
    setShown(setup.shown, true);
    setShown(setup.hidden, false);
    place(setup.places);
    if (setup.aux)
        applyAuxMode(*setup.aux, AuxChannelMode);
    if (setup.slopeItemLimit) {
        // setMaxCount drops items beyond the limit, so the Linkwitz-Riley entry appended below
        // comes right after them.
        cbxHPFSlope->setMaxCount(*setup.slopeItemLimit);
        cbxLPFSlope->setMaxCount(*setup.slopeItemLimit);
    }
    if (setup.appendLinkwitzRiley) {
        cbxHPFSlope->addItem(QStringLiteral("林奎瑞利"), kLinkwitzRileyData);
        cbxLPFSlope->addItem(QStringLiteral("林奎瑞利"), kLinkwitzRileyData);
    }
}

void CWidgetOutChannel::showBandStrips()
{
    const int ch = topmolt->getDevice()->getChannel();
    if (ch < 0 || ch > kLastChannel)
        return;
    const int n = PEQCH_MAX[size_t(ch)];
    // Strip 0 is never hidden. For a 7-band channel, strips 1 to 6 are shown and strips 7 to 14
    // are hidden.
    for (int band = 1; band < kPeqBands; ++band)
        controls.bands[size_t(band)].strip->setVisible(band + 1 <= n);
}

// Refresh 236: graphic EQ strips, then the crossover and band widgets.
void CWidgetOutChannel::displayRefresh()
{
    IDEVICE* device = topmolt->getDevice();
    const int ch = edits.m_nChannel;
    const int n = PEQCH_MAX[size_t(ch)];
    geqwidget->setVisible(device->getEQPeqgeq(ch) != 0);
    for (int band = 0; band < kGeqBands; ++band) {
        const GeqStrip& strip = controls.geqStrips[size_t(band)];
        // Strips beyond the channel's bands are hidden and keep their old slider values.
        strip.strip->setVisible(band + 1 <= n);
        if (band < n)
            strip.slider->setValue(device->getOutGEQGain(ch, band));
        // The label follows the slider: a slider at 255 reads "1.5dB".
        strip.gain->setText(get_str(strip.slider->value()) + QStringLiteral("dB"));
        strip.caption->setText(GEQ_FREQ_VE_VALUE_str[size_t(ch)][size_t(band)] + QStringLiteral("Hz"));
    }
    SetData_HPandLP();
    loaddata();
}

void CWidgetOutChannel::loaddata()
{
    const OutChannelEditor::HighlightBatch highlightOnce(editor);
    const std::pair<uchar, std::pair<QCheckBox*, QCheckBox*>> selections[] = {
        {edits.Mic1_in_select, {checkBox_A1, checkBox_B1}},
        {edits.Mic24_in_select, {checkBox_A24, checkBox_B24}},
        {edits.Mic35_in_select, {checkBox_A35, checkBox_B35}},
    };
    for (const auto& [selected, boxes] : selections) {
        // A selection above 2 leaves both boxes as they are, and a selection of 0 unchecks both.
        if (selected > 2)
            continue;
        boxes.first->setChecked(selected == 1);
        boxes.second->setChecked(selected == 2);
    }
    Simulate_Slider->setValue(edits.musDit);
    SpinBoxSimulate->setValue(edits.musDit * 3.0);
    // munberr 24 gives slider 4 and box int(24 x 0.5 / 3) = 4.
    Number_Slider->setValue(edits.munberr / 6);
    SpinBoxNumber->setValue(int(edits.munberr * 0.5 / 3.0));

    IDEVICE* device = topmolt->getDevice();
    const int ch = device->getChannel();
    if (ch < 0 || ch > kLastChannel)
        return;

    for (const TrimControl& trim : controls.trims) {
        trim.slider->setValue(*trim.member);
        trim.box->setValue(*trim.member * 0.5 - trim.offset);
    }

    btnBypass->setChecked(device->getEQAllbypass(ch) != 0);
    const bool parametric = device->getEQPeqgeq(ch) == 0;
    radioButton_peq->setChecked(parametric);
    radioButton_geq->setChecked(!parametric);

    // At least three bands are loaded, even for channels with fewer.
    const int n = std::max(3, int(PEQCH_MAX[size_t(ch)]));
    for (int b = 0; b < n; ++b) {
        const BandStrip& band = controls.bands[size_t(b)];
        const int type = device->getOutEQType(ch, b);
        band.freqBox->setValue(device->getOutEQFreq(ch, b));
        const int gain = device->getOutEQGain(ch, b);
        // Gain code 240 shows as 0.0 dB and code 360 as +12.0 dB.
        band.gainBox->setValue(gain / 10.0 - 24.0);
        band.gainSlider->setValue(gain);
        band.qBox->setValue(device->getOutEQQ(ch, b));
        band.qBox->setVisible(type == kPeakType);
        setSheet(band.qBox, kFieldSheet);
        SetPEQType(b, type);
        band.bypass->setChecked(device->getOutEQBypass(ch, b) > 0);
        // Band index 6 hides its gain controls while its type is the 6 dB low shelf.
        if (b == 6) {
            const bool shown = type != kLowShelf6Type;
            setSheet(band.gainBox, kFieldSheet);
            setShown({band.gainBox, band.gainSlider, band.zeroDb}, shown);
        }
    }
}

void CWidgetOutChannel::SetData_HPandLP()
{
    IDEVICE* device = topmolt->getDevice();
    const int ch = edits.m_nChannel;
    auto highPassStep = [&] {
        const int hp = device->getOutHPFFreq(ch);
        spbxOutHPFFreq->setSuffix(hp > kFlatHighPass ? QStringLiteral(" Hz") : QString());
        sldrOutHPFFreq->setValue(hp);
        spbxOutHPFFreq->setValue(hp);
    };
    auto lowPassStep = [&] {
        const int lp = device->getOutLPFFreq(ch);
        spbxOutLPFFreq->setSuffix(lp <= kTopLowPass ? QStringLiteral(" Hz") : QString());
        sldrOutLPFFreq->setValue(lp);
        spbxOutLPFFreq->setValue(lp);
    };
    const int highSlope = device->getOutHPFSlope(ch);
    const int lowSlope = device->getOutLPFSlope(ch);

    // Channels 7 and 8 take the default branch and load nothing here; channels 6 and 11 load
    // frequencies without slopes.
    switch (ch) {
    case 0:
    case 1:
    case 2:
    case 3:
        highPassStep();
        lowPassStep();
        showSlope(highSlope, cbxHPFSlope, cbxHPFdB);
        showSlope(lowSlope, cbxLPFSlope, cbxLPFdB);
        break;
    case kSubwoofer: {
        highPassStep();
        const int lp = device->getOutLPFFreq(ch);
        sldrOutLPFFreq->setValue(lp);
        // The subwoofer low-pass box ends at 275, the code that stands for above 274.
        spbxOutLPFFreq->setRange(35, kSubwooferLowPassEnd);
        const bool inRange = lp <= kSubwooferTopLowPass;
        spbxOutLPFFreq->setSuffix(inRange ? QStringLiteral(" Hz") : QString());
        spbxOutLPFFreq->setValue(inRange ? lp : kSubwooferLowPassEnd);
        // Trimming to three items before appending keeps a single Linkwitz-Riley entry at index 3.
        cbxHPFSlope->setMaxCount(3);
        cbxLPFSlope->setMaxCount(3);
        cbxHPFSlope->addItem(QStringLiteral("林奎瑞利"), kLinkwitzRileyData);
        cbxLPFSlope->addItem(QStringLiteral("林奎瑞利"), kLinkwitzRileyData);
        showSlope(highSlope, cbxHPFSlope, cbxHPFdB_2);
        showSlope(lowSlope, cbxLPFSlope, cbxLPFdB_3);
        break;
    }
    case kCentre:
        highPassStep();
        // The centre channel shows its high-pass slope only for codes up to 6.
        if (highSlope <= 6)
            showSlope(highSlope, cbxHPFSlope, cbxHPFdB_2);
        break;
    case 9:
    case 10:
        // The boxes the surround rows show hold the channel's own slopes.
        highPassStep();
        lowPassStep();
        showSlope(highSlope, cbxHPFSlope, cbxHPFdB_3);
        showSlope(lowSlope, cbxLPFSlope, cbxLPFdB_3);
        break;
    case 6:
    case 11:
        highPassStep();
        lowPassStep();
        break;
    default:
        break;
    }
}

void CWidgetOutChannel::SetPEQType(int band, int type)
{
    if (band < 0 || band >= kPeqBands)
        return;
    const auto& buttons = controls.bands[size_t(band)].typeButtons;
    for (QPushButton* button : buttons)
        button->setChecked(false);
    // A type outside 0 to 4 leaves all five buttons unchecked.
    if (type >= 0 && type < int(buttons.size()))
        buttons[size_t(type)]->setChecked(true);
}

QString CWidgetOutChannel::get_str(int value) const
{
    // Code 240 is 0 dB, in steps of 0.1 dB: 255 gives "1.5" and 0 gives "-24.0".
    return QString::number((value - 240) / 10.0, 'f', 1);
}
