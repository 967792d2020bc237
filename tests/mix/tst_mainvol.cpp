/*
 * Drives FormMainVol, the sing/dance bar, against the fake processor. It covers construction
 * choosing manual sing, the mode buttons and the items each tick sends, and the Copy To prompt
 * with its copy of sing values into the dance copies. That copy reaches both program image bytes
 * and the device object's per-channel records. Program loads, maximum and lock refreshes, captions
 * and the layout are checked too. init scripts the prompt to answer No and puts the device on
 * channel 7 and the dance copy. It then builds a new page with a RefreshLog and a spy on
 * changedance, so each test can see what construction changed, and cleanup returns the device to
 * the sing copy. copyFields lists every value the copy must carry or leave alone, and
 * copyToDance_eachValueByAnswer checks one of them for each row.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "MixPageFixture.h"
#include "PageTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "formmainvol.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "rotaryslider.h"
#include "topmolt.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Builds an expected item frame: command 0xD1 with a two-byte payload of item and value, so
// itemFrame(14, 0) is item 14 set to 0.
QByteArray itemFrame(int item, int value)
{
    QByteArray payload;
    payload.append(char(item)).append(char(value));
    return requestFrame(0xD1, payload);
}

// Whole expected frames, head and tail included, compared byte for byte. kManual follows a manual,
// sing or confirmed copy, kDance follows the dance button, kAutomatic follows the automatic
// button, and kCopy goes out the moment a copy is confirmed.
const QByteArray kManual = QByteArray::fromHex("112233A301D1020F0164445566");
const QByteArray kDance = QByteArray::fromHex("112233A301D1020E0163445566");
const QByteArray kAutomatic = QByteArray::fromHex("112233A301D1020F0063445566");
const QByteArray kCopy = QByteArray::fromHex("112233A301D102200175445566");

// One value the copy of the sing data concerns, where its sing and dance copies live: a program
// image byte pair, or a field of a channel's records in the device object (a band field for the
// bands up to `bands`; band `copiedBands` onwards must keep their dance values).
struct CopyField
{
    // ImageByte is one pair of program image bytes; the other kinds are fields of the device's
    // channel records. perBand depends on EqFreq to GeqGain staying next to each other in this
    // order.
    enum Kind { ImageByte, EqFreq, EqGain, EqQ, EqType, EqBypass, GeqGain, HpfFreq, EqMode, AllBypass };
    QString name;
    Kind kind;
    int sing = 0;        // ImageByte: the sing offset; otherwise the channel
    int dance = 0;       // ImageByte: the dance offset
    int copiedBands = 0; // band fields: bands 0 to copiedBands - 1 are copied
    int bands = 1;       // band fields: bands 0 to bands - 1 are checked
    // Whether a confirmed copy must carry the sing value into the dance copy; when false, the
    // dance copy must keep its own value.
    bool copied = false;

    // The five kinds from EqFreq to GeqGain are band fields; HpfFreq, EqMode and AllBypass are
    // single per-channel values.
    bool perBand() const { return kind >= EqFreq && kind <= GeqGain; }
    // For example, channel 4 gain has copiedBands 3 and bands 4: bands 0 to 2 are copied and band
    // 3 is not. A field that is not a band field depends on copied alone.
    bool copiedAt(int band) const { return copied && (!perBand() || band < copiedBands); }

    // Distinct sing and dance values, distinct from band to band, within every setter's limits
    // (gains below the EQ gain limit, frequencies that no band type limits, the subwoofer's
    // high-pass range).
    int value(bool danceCopy, int band) const
    {
        switch (kind) {
        // No kind gives the same value to its sing and dance copies. For example, EqFreq band 2 is
        // 114 in sing and 302 in dance, and EqType alternates 3 or 4 in sing against 0 or 1 in
        // dance.
        case ImageByte: return danceCopy ? 7 : 44;
        case EqFreq: return danceCopy ? 300 + band : 100 + 7 * band;
        case EqGain: return danceCopy ? 200 + band : 250 + band;
        case EqQ: return danceCopy ? 30 + band : 10 + band;
        case EqType: return danceCopy ? band % 2 : 3 + band % 2;
        case EqBypass: return danceCopy ? 1 - band % 2 : band % 2;
        case GeqGain: return danceCopy ? 180 + band : 260 + band;
        case HpfFreq: return danceCopy ? 60 : 120;
        case EqMode: case AllBypass: return danceCopy ? 0 : 1;
        }
        return 0;
    }

    // Writes the value into the copy the device object has active (setdance) or the image.
    void write(bool danceCopy, int band, int v) const
    {
        IDEVICE* device = topmolt->getDevice();
        // For record fields the sing member holds the channel, not an offset.
        const int ch = sing;
        switch (kind) {
        // For an image byte, the offset is chosen by danceCopy. For record fields, danceCopy is
        // not used: they go into whichever copy setdance made active, so callers switch the copy
        // before writing.
        case ImageByte: zt_READ_DATA.data[danceCopy ? dance : sing] = uchar(v); break;
        case EqFreq:
            device->setOutEQType(ch, band, 0); // a peak band takes any frequency
            device->setOutEQFreq(ch, band, v);
            break;
        case EqGain: device->setOutEQGainView(ch, band, v, 0); break;
        case EqQ: device->setOutEQQ(ch, band, uchar(v)); break;
        case EqType: device->setOutEQType(ch, band, v); break;
        case EqBypass: device->setOutEQBypass(ch, band, uchar(v)); break;
        case GeqGain: device->setOutGEQGainView(ch, band, v); break;
        case HpfFreq: device->set_OutHPFFreq_value(ch, v); break;
        case EqMode: device->setEQPeqgeq(ch, uchar(v)); break;
        case AllBypass: device->setEQAllbypass(ch, uchar(v)); break;
        }
    }

    int read(bool danceCopy, int band) const
    {
        // Mirrors write: image bytes are read by offset from the chosen copy, and record fields
        // are read from the active copy through the device's getters.
        const IDEVICE* device = topmolt->getDevice();
        const int ch = sing;
        switch (kind) {
        case ImageByte: return zt_READ_DATA.data[danceCopy ? dance : sing];
        case EqFreq: return device->getOutEQFreq(ch, band);
        case EqGain: return device->getOutEQGain(ch, band);
        case EqQ: return device->getOutEQQ(ch, band);
        case EqType: return device->getOutEQType(ch, band);
        case EqBypass: return device->getOutEQBypass(ch, band);
        case GeqGain: return device->getOutGEQGain(ch, band);
        case HpfFreq: return device->getOutHPFFreq(ch);
        case EqMode: return device->getEQPeqgeq(ch);
        case AllBypass: return device->getEQAllbypass(ch);
        }
        return 0;
    }
};

// Everything the copy of the sing data copies, and next to it what it must leave alone.
//  - In the image, of main L, main R, centre and subwoofer: output level, music, direct, echo
//    (block bytes 0 to 3), phase (block byte 12) and the reverb send; the surround outputs are not
//    copied.
//  - In the device's records of channels 4, 5, 7 and 8, for the channel's parametric bands (3, 3,
//    6, 6): graphic gain, gain, Q, frequency, bypass and type; the band after the last is not
//    copied, nor are the crossover and the EQ switches, nor any field of the surround channels 9
//    and 10. (The three parameter bytes are copied too, but this device keeps them at their start
//    values in both copies: no edit reaches them.)
std::vector<CopyField> copyFields()
{
    std::vector<CopyField> fields;
    // One output's image layout: its sing block, its dance block and its sing reverb send.
    struct Output
    {
        const char* name;
        int sing;   // the sing block
        int dance;  // the dance block
        int reverb; // the sing reverb send; the dance one follows it
        bool copied;
    };
    // The four front outputs are copied; the two surround outputs are marked not copied, so their
    // dance bytes must keep their values.
    const Output outputs[] = {
        {"main L", 0x100, 0x10E, 0x11C, true},      {"main R", 0x12B, 0x138, 0x145, true},
        {"centre", 0x17D, 0x18A, 0x197, true},      {"subwoofer", 0x154, 0x161, 0x16E, true},
        {"surround L", 0x1A6, 0x1B4, 0x1C2, false}, {"surround R", 0x1D1, 0x1DE, 0x1EB, false},
    };
    // Offsets within a block: bytes 0 to 3 and byte 12 are checked in both the sing and dance
    // blocks.
    const QPair<const char*, int> blockFields[] = {{"output", 0}, {"music", 1}, {"direct", 2}, {"echo", 3}, {"phase", 12}};
    for (const Output& output : outputs) {
        // Outputs that are not copied get " kept" in the row name. For example, surround L phase
        // has sing 0x1A6 + 12 = 0x1B2 and dance 0x1B4 + 12 = 0x1C0.
        for (const auto& [field, at] : blockFields)
            fields.push_back({QStringLiteral("%1 %2%3").arg(output.name, field, output.copied ? "" : " kept"),
                              CopyField::ImageByte, output.sing + at, output.dance + at, 0, 1, output.copied});
        // The dance reverb send is the byte after the sing one, as with main L at 0x11C and 0x11D.
        fields.push_back({QStringLiteral("%1 reverb%2").arg(output.name, output.copied ? "" : " kept"),
                          CopyField::ImageByte, output.reverb, output.reverb + 1, 0, 1, output.copied});
    }

    const QPair<const char*, CopyField::Kind> recordFields[] = {
        {"EQFreq", CopyField::EqFreq},   {"EQGain", CopyField::EqGain},     {"EQQ", CopyField::EqQ},
        {"EQType", CopyField::EqType},   {"EQBypass", CopyField::EqBypass}, {"GEQGain", CopyField::GeqGain},
    };
    // Channel and its parametric band count.
    const QPair<int, int> copiedChannels[] = {{4, 3}, {5, 3}, {7, 6}, {8, 6}};
    // bands is one more than the parametric count, so the band after the last copied one is also
    // checked and must keep its dance value. Channel 7, for example, checks bands 0 to 6 and
    // expects band 6 unchanged.
    for (const auto& [ch, bandCount] : copiedChannels) {
        for (const auto& [field, kind] : recordFields)
            fields.push_back({QStringLiteral("channel %1 %2").arg(ch).arg(field), kind, ch, 0, bandCount,
                              bandCount + 1, true});
        // The high-pass, EQ mode and all-bypass values of these channels are checked as single
        // values that must not be copied.
        const QPair<const char*, CopyField::Kind> kept[] = {
            {"high-pass kept", CopyField::HpfFreq}, {"EQ mode kept", CopyField::EqMode},
            {"EQ all-bypass kept", CopyField::AllBypass}};
        for (const auto& [field, kind] : kept)
            fields.push_back({QStringLiteral("channel %1 %2").arg(ch).arg(field), kind, ch, 0, 0, 1, false});
    }
    // Every band field of surround channels 9 and 10 is checked over 5 bands, and none may be
    // copied.
    for (int ch : {9, 10}) {
        for (const auto& [field, kind] : recordFields)
            fields.push_back({QStringLiteral("channel %1 %2 kept").arg(ch).arg(field), kind, ch, 0, 0, 5, false});
    }
    return fields;
}

} // namespace

// The sing/dance bar alone against the fake processor: its start, the mode buttons and their
// items, the copy of the sing data, the program load and the other refreshes, the captions and
// the form.
class MainVolTest : public QObject, protected MixPageFixture<FormMainVol>
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clears the record of shown prompts and answers No by default, so a click on Copy To
        // refuses unless a test scripts Yes.
        scriptedPrompt().shown.clear();
        scriptedPrompt().answer = QMessageBox::No;
        QVERIFY(startPeer());
        IDEVICE* device = topmolt->getDevice();
        // Channel 7 and the dance copy are set before construction, so the tests can see
        // construction switch to sing and announce channel 7.
        device->setChannel(7);
        device->setdance(1);
        // The log is created before the page, so the refreshes raised by construction are
        // recorded.
        log = std::make_unique<RefreshLog>();
        page = std::make_unique<FormMainVol>();
        spy = std::make_unique<QSignalSpy>(page.get(), &FormMainVol::changedance);
        // Drops anything received so far; the start items only go out on the first tick, which
        // takeStartItems drains.
        processor().clearFrames();
    }

    void cleanup()
    {
        // The spy and the log are released before the peer stops, and the shared device is left on
        // the sing copy.
        spy.reset();
        log.reset();
        stopPeer();
        topmolt->getDevice()->setdance(0);
    }

    void construction_selectsManualSing()
    {
        // Construction writes manual mode (1) and sing (0) into the image, checks only the sing
        // button and puts the device on the sing copy.
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 0);
        QVERIFY(button("pushButtonsing")->isChecked());
        QVERIFY(!button("pushButtondance")->isChecked());
        QVERIFY(!button("pushButtonauto")->isChecked());
        QCOMPARE(int(topmolt->getDevice()->getdance()), 0);
        // Construction announces one cmd_disp_cur for channel 7 and raises a single setOutEQ
        // refresh.
        QCOMPARE(log->eventsOf(refresh::cmd_disp_cur), (QList<RefreshLog::Event>{{refresh::cmd_disp_cur, 7, 0}}));
        QCOMPARE(log->eventsOf(refresh::cmd_setOutEQ).size(), 1);
        // Online, the first tick sends both items.
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{kManual, itemFrame(14, 0)}));
    }

    void offlineTicks_consumeTheCounters()
    {
        // The first page is destroyed and the link taken down, so the next page is built and
        // ticked offline.
        page.reset();
        disconnectLink();
        page = std::make_unique<FormMainVol>();
        page->timeOut();
        page->timeOut();
        // After two offline ticks and a reconnect, a tick sends nothing: the start items were used
        // up by the ticks that could not send.
        QVERIFY(connectLinkTo(peer->portName()));
        processor().clearFrames();
        verifyTickSendsNothing();
    }

    void danceButton_sendsBothItemsAndSwitchesTheCopy()
    {
        takeStartItems();
        int eventsAtSignal = -1;
        // Records how many cmd_disp_cur events were logged when changedance fires, to prove the
        // order of the two.
        connect(page.get(), &FormMainVol::changedance, this, [&] { eventsAtSignal = log->eventsOf(refresh::cmd_disp_cur).size(); });
        log->clear();
        button("pushButtondance")->click();
        // The dance button keeps manual mode, sets the image's sing/dance byte to 1 and puts the
        // device on the dance copy.
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 1);
        QCOMPARE(int(topmolt->getDevice()->getdance()), 1);
        QCOMPARE(spy->size(), 1);
        QCOMPARE(eventsAtSignal, 1); // the signal comes after 236
        QVERIFY(button("pushButtondance")->isChecked());
        QVERIFY(!button("pushButtonsing")->isChecked());
        page->timeOut();
        // The tick sends the mode item and then the dance item.
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{kManual, kDance}));
    }

    // Each mode button from a state it changes: the buttons shown, the two image bytes, the
    // device object's active copy, the items the next tick sends, and whether the copy is
    // announced (236 with the channel, then changedance()). Only sing and dance switch the copy.
    void modeButton_setsTheModeAndTheCopy_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dance");
        QTest::addColumn<QList<QByteArray>>("items");
        QTest::addColumn<bool>("announced");
        // before lists buttons clicked first to reach the starting state. Manual from automatic
        // brings back the held copy's button rather than checking pushButtonman, and only sing and
        // dance send the second item and announce.
        QTest::newRow("automatic, dance held") << QStringList{"pushButtondance"} << "pushButtonauto" << "pushButtonauto"
                                               << 0 << 1 << QList<QByteArray>{kAutomatic} << false;
        QTest::newRow("manual from automatic, dance held")
            << QStringList{"pushButtondance", "pushButtonauto"} << "pushButtonman" << "pushButtondance" << 1 << 1
            << QList<QByteArray>{kManual} << false;
        QTest::newRow("manual from automatic, sing held")
            << QStringList{"pushButtonauto"} << "pushButtonman" << "pushButtonsing" << 1 << 0
            << QList<QByteArray>{kManual} << false;
        QTest::newRow("sing from dance") << QStringList{"pushButtondance"} << "pushButtonsing" << "pushButtonsing" << 1
                                         << 0 << QList<QByteArray>{kManual, itemFrame(14, 0)} << true;
        QTest::newRow("sing from automatic") << QStringList{"pushButtonauto"} << "pushButtonsing" << "pushButtonsing"
                                             << 1 << 0 << QList<QByteArray>{kManual, itemFrame(14, 0)} << true;
        QTest::newRow("dance from sing") << QStringList{} << "pushButtondance" << "pushButtondance" << 1 << 1
                                         << QList<QByteArray>{kManual, kDance} << true;
    }

    void modeButton_setsTheModeAndTheCopy()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, clicked);
        QFETCH(QString, checked);
        QFETCH(int, mode);
        QFETCH(int, dance);
        QFETCH(QList<QByteArray>, items);
        QFETCH(bool, announced);
        // Drains the start items, reaches the row's state, and sends and answers its items.
        takeStartItems();
        for (const QString& name : before)
            button(name.toLatin1())->click();
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        // The frames, the spy and the log are cleared, so only the clicked button's effects are
        // counted.
        processor().clearFrames();
        spy->clear();
        log->clear();

        button(clicked.toLatin1())->click();
        // Exactly one of the three buttons is checked, the one the row names.
        for (const char* name : {"pushButtonauto", "pushButtonsing", "pushButtondance"})
            QCOMPARE(button(name)->isChecked(), checked == QLatin1String(name));
        // The mode byte at 0x839 and the sing/dance byte at 0x838 are read by raw offset; the
        // device's active copy must match the sing/dance byte.
        QCOMPARE(int(zt_READ_DATA.data[0x839]), mode);
        QCOMPARE(int(zt_READ_DATA.data[0x838]), dance);
        QCOMPARE(int(topmolt->getDevice()->getdance()), dance);
        QCOMPARE(spy->size(), announced ? 1 : 0);
        const QList<RefreshLog::Event> announcements =
            announced ? QList<RefreshLog::Event>{{refresh::cmd_disp_cur, 7, 0}} : QList<RefreshLog::Event>{};
        QCOMPARE(log->eventsOf(refresh::cmd_disp_cur), announcements);
        page->timeOut();
        // The items of this one click go out on the next tick.
        QCOMPARE(framesBeforeMarker(processor(), items.size()), items);
    }

    void automaticThenManual_keepTheHeldCopy()
    {
        // Starts from dance with its two items sent, then clears frames, spy and log.
        takeStartItems();
        button("pushButtondance")->click();
        page->timeOut();
        QCOMPARE(receivedBeforeMarker(processor(), 2).size(), 2);
        processor().clearFrames();
        spy->clear();
        log->clear();

        button("pushButtonauto")->click();
        // Automatic mode clears the mode byte but keeps the dance byte and the dance copy; only
        // the automatic button is checked.
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 0);
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 1);
        QCOMPARE(int(topmolt->getDevice()->getdance()), 1);
        QVERIFY(button("pushButtonauto")->isChecked());
        QVERIFY(!button("pushButtondance")->isChecked());
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{kAutomatic});

        // Manual brings back the held dance button, not sing, and sets the mode byte to 1 again.
        button("pushButtonman")->click();
        QVERIFY(button("pushButtondance")->isChecked());
        QVERIFY(!button("pushButtonsing")->isChecked());
        QVERIFY(!button("pushButtonauto")->isChecked());
        QCOMPARE(int(zt_READ_DATA.data[zt::sub_oper_mode]), 1);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor(), 2), (QList<QByteArray>{kAutomatic, kManual}));
        QVERIFY(waitBehindMarker(processor()));
        // Across both ticks exactly two frames arrive. Neither click announces or signals, because
        // the copy never changed.
        QCOMPARE(processor().frameCount(), 2);
        QCOMPARE(spy->size(), 0);
        QVERIFY(log->eventsOf(refresh::cmd_disp_cur).isEmpty());
    }

    void copy_confirmedCopiesTheSingData()
    {
        takeStartItems();
        // Fills every byte from 0x100 to 0x1EC with offset times 7, cut to a byte, so neighbouring
        // bytes differ (0x100 gives 0x00, 0x101 gives 0x07).
        for (int offset = 0x100; offset <= 0x1EC; ++offset)
            zt_READ_DATA.data[offset] = uchar(offset * 7);
        // A copy of the whole image before the copy, to compare against afterwards.
        const _struct_zt_data before = zt_READ_DATA;
        scriptedPrompt().answer = QMessageBox::Yes;
        log->clear();
        button("btn_copyto")->click();
        // The copy item goes out at once on the click, before any tick.
        QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{kCopy});
        // Main L's sing bytes 0 to 3 at 0x100 now also fill its dance block at 0x10E.
        for (int index = 0; index < 4; ++index)
            QCOMPARE(zt_READ_DATA.data[0x10E + index], before.data[0x100 + index]);
        // Phase: sing 0x100 + 12 = 0x10C is copied to dance 0x10E + 12 = 0x11A.
        QCOMPARE(zt_READ_DATA.data[0x11A], before.data[0x10C]);
        QCOMPARE(zt_READ_DATA.data[0x11D], before.data[0x11C]);
        // Surround dance bytes keep their values: 0x1B4, 0x1B5, 0x1C0 and 0x1C3 of surround L, and
        // 0x1DE, 0x1EA and 0x1EC of surround R.
        for (int offset : {0x1B4, 0x1B5, 0x1C0, 0x1C3, 0x1DE, 0x1EA, 0x1EC})
            QCOMPARE(zt_READ_DATA.data[offset], before.data[offset]);
        // A confirmed copy announces once, signals once and leaves the device on the sing copy.
        QCOMPARE(log->eventsOf(refresh::cmd_disp_cur).size(), 1);
        QCOMPARE(spy->size(), 1);
        QCOMPARE(int(topmolt->getDevice()->getdance()), 0);
        page->timeOut();
        // The next tick adds manual mode and item 14 at 0 after the copy item.
        QCOMPARE(framesBeforeMarker(processor(), 3), (QList<QByteArray>{kCopy, kManual, itemFrame(14, 0)}));
    }

    void copy_inDanceReappliesDance()
    {
        // The page holds dance, and then the device is put on the sing copy behind its back.
        button("pushButtondance")->click();
        scriptedPrompt().answer = QMessageBox::Yes;
        spy->clear();
        topmolt->getDevice()->setdance(0);
        button("btn_copyto")->click();
        // After a confirmed copy the device is back on the dance copy and the image still reads
        // dance, so the copy re-applies the mode the page holds.
        QCOMPARE(int(topmolt->getDevice()->getdance()), 1);
        QCOMPARE(int(zt_READ_DATA.data[zt::sing_or_disco]), 1);
        QCOMPARE(spy->size(), 1);
    }

    void copy_refusedChangesNothing()
    {
        takeStartItems();
        // A sing byte is changed so that a copy, if it happened, would show in the dance byte at
        // 0x10E.
        zt_READ_DATA.data[0x100] = 9;
        log->clear();
        button("btn_copyto")->click(); // the scripted prompt answers No, as closing the box does
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(int(zt_READ_DATA.data[0x10E]), 0);
        // No refresh of any kind is raised when the copy is refused.
        QVERIFY(log->events().isEmpty());
        QCOMPARE(spy->size(), 0);
        verifyTickSendsNothing();
    }

    void copy_asksInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << 0 << "Copy" << "Do You Want To Copy Sing Data To Disco ?" << QStringList{"Yes", "No"};
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("复制") << QString::fromUtf8("确定将演唱数据复制到热舞模式?")
                                 << QStringList{QString::fromUtf8("是"), QString::fromUtf8("否")};
    }

    void copy_asksInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        // The language is set before the click, so the prompt is built in that language.
        topmolt->getDevice()->SetLanguage(uchar(language));
        button("btn_copyto")->click();
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown& asked = scriptedPrompt().shown.first();
        // The prompt must be a warning with this title and text, its buttons captioned in the
        // order Yes then No, and the page as its parent.
        QCOMPARE(asked.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.captions, captions);
        QCOMPARE(asked.parent, page.get());
    }

    // The copy of the sing data, value by value. Confirmed: every value it copies holds the sing
    // value in its dance copy as well, every other value keeps its dance value, and no sing value
    // changes; item 32 goes out at once, the mode and the sing copy on the next tick, and 236 and
    // changedance() announce the copy. Refused: nothing is sent, changed or announced. The
    // question is asked in the window's language either way.
    void copyToDance_eachValueByAnswer_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("language");
        const std::vector<CopyField> fields = copyFields();
        // Each field gets a Yes row, with the language alternating by index. Copied fields also
        // get a No row in the other language, so both answers meet both languages; fields that are
        // not copied must come out the same under either answer.
        for (int index = 0; index < int(fields.size()); ++index) {
            const CopyField& field = fields[index];
            const int language = index % 2;
            QTest::newRow(qPrintable(field.name + (language ? ", Yes in Chinese" : ", Yes in English")))
                << index << true << language;
            if (field.copied)
                QTest::newRow(qPrintable(field.name + (language ? ", No in English" : ", No in Chinese")))
                    << index << false << 1 - language;
        }
    }

    void copyToDance_eachValueByAnswer()
    {
        QFETCH(int, field);
        QFETCH(bool, confirmed);
        QFETCH(int, language);
        // The rows carry only an index, so copyFields must return the same order here as in the
        // data function.
        const CopyField value = copyFields()[size_t(field)];
        IDEVICE* device = topmolt->getDevice();
        device->setChannelLink(0); // a linked setter would write the partner channel too
        takeStartItems();
        // Writes distinct values into both copies and reads each back, so a value a setter changed
        // cannot pass for a copied or kept one.
        for (bool danceCopy : {false, true}) {
            device->setdance(uchar(danceCopy));
            for (int band = 0; band < value.bands; ++band) {
                value.write(danceCopy, band, value.value(danceCopy, band));
                QCOMPARE(value.read(danceCopy, band), value.value(danceCopy, band));
            }
        }
        // The copy is made from the sing copy, in the language of the row.
        device->setdance(0);
        device->SetLanguage(uchar(language));
        scriptedPrompt().answer = confirmed ? QMessageBox::Yes : QMessageBox::No;
        log->clear();

        button("btn_copyto")->click();

        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown& asked = scriptedPrompt().shown.first();
        QCOMPARE(asked.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(asked.parent, page.get());
        // The prompt text is checked in the row's language.
        if (language == 0) {
            QCOMPARE(asked.title, QStringLiteral("Copy"));
            QCOMPARE(asked.text, QStringLiteral("Do You Want To Copy Sing Data To Disco ?"));
            QCOMPARE(asked.captions, (QStringList{"Yes", "No"}));
        } else {
            QCOMPARE(asked.title, QString::fromUtf8("复制"));
            QCOMPARE(asked.text, QString::fromUtf8("确定将演唱数据复制到热舞模式?"));
            QCOMPARE(asked.captions, (QStringList{QString::fromUtf8("是"), QString::fromUtf8("否")}));
        }

        // The device must be on the sing copy after the copy, confirmed or refused.
        QCOMPARE(int(device->getdance()), 0);
        for (bool danceCopy : {false, true}) {
            device->setdance(uchar(danceCopy));
            for (int band = 0; band < value.bands; ++band) {
                // The dance copy takes the sing value only when confirmed and copied at that band.
                // For example, channel 7 Q confirmed expects 12 at band 2 (sing) but 36 at band 6
                // (dance kept); the sing copy always keeps its own value.
                const bool takesSing = danceCopy && confirmed && value.copiedAt(band);
                const int expected = value.value(takesSing ? false : danceCopy, band);
                const int found = value.read(danceCopy, band);
                QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 copy, band %2: %3, expected %4")
                                                           .arg(danceCopy ? "dance" : "sing")
                                                           .arg(band)
                                                           .arg(found)
                                                           .arg(expected)));
            }
        }
        // Leaves the device on the sing copy for the frame checks.
        device->setdance(0);

        if (confirmed) {
            // Confirmed: the copy item goes out at once, the mode and item 14 follow on the next
            // tick, and one signal and one announcement for channel 7 follow.
            QCOMPARE(framesBeforeMarker(processor(), 1), QList<QByteArray>{kCopy});
            page->timeOut();
            QCOMPARE(framesBeforeMarker(processor(), 3), (QList<QByteArray>{kCopy, kManual, itemFrame(14, 0)}));
            QCOMPARE(spy->size(), 1);
            QCOMPARE(log->eventsOf(refresh::cmd_disp_cur), (QList<RefreshLog::Event>{{refresh::cmd_disp_cur, 7, 0}}));
        } else {
            // Refused: the tick sends nothing, and there is no signal and no refresh at all.
            verifyTickSendsNothing();
            QCOMPARE(spy->size(), 0);
            QVERIFY(log->events().isEmpty());
        }
    }

    void programLoad_showsTheModeAndSetsTheActiveCopy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dance");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("activeCopy");
        // A sing/dance byte of 2 counts as sing, and automatic mode still takes the dance copy
        // when the byte is 1.
        QTest::newRow("manual dance") << 1 << 1 << "pushButtondance" << 1;
        QTest::newRow("manual, 0x838 = 2 counts as sing") << 1 << 2 << "pushButtonsing" << 0;
        QTest::newRow("automatic, dance held") << 0 << 1 << "pushButtonauto" << 1;
        QTest::newRow("manual sing") << 1 << 0 << "pushButtonsing" << 0;
    }

    void programLoad_showsTheModeAndSetsTheActiveCopy()
    {
        QFETCH(int, mode);
        QFETCH(int, dance);
        QFETCH(QString, checked);
        QFETCH(int, activeCopy);
        takeStartItems();
        // The device starts on the opposite copy, so each row proves the load switches it.
        topmolt->getDevice()->setdance(uchar(1 - activeCopy));
        zt_READ_DATA.data[zt::sub_oper_mode] = uchar(mode);
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(dance);
        log->clear();
        // A display-data load alone sets the buttons and the active copy.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISP_DATA, 0, 0);
        for (const char* name : {"pushButtonauto", "pushButtonsing", "pushButtondance"})
            QCOMPARE(button(name)->isChecked(), checked == QLatin1String(name));
        QCOMPARE(int(topmolt->getDevice()->getdance()), activeCopy);
        // The load neither signals nor raises any refresh but its own, and the next tick sends
        // nothing.
        QCOMPARE(spy->size(), 0);
        QCOMPARE(log->events().size(), 1); // the load itself
        verifyTickSendsNothing();
    }

    void refreshes_limitAndLockTheInputGroup()
    {
        auto* inputBox = page->findChild<QSpinBox*>("spinbox_input_gain");
        auto* inputKnob = page->findChild<QRotarySlider*>("slider_input_gain");
        IDEVICE* device = topmolt->getDevice();
        // Maxima for groups 0, 1, 3 and 6 leave the input gain box at its 60.
        for (int group : {0, 1, 3, 6})
            device->notifyRefresh(refresh::CMD_MAX_VALUE, 20, group);
        QCOMPARE(inputBox->maximum(), 60);
        // Group 2's maximum of 40 limits the input box and knob, leaves their minimum at 0 and
        // leaves the left gain box at 60.
        device->notifyRefresh(refresh::CMD_MAX_VALUE, 40, 2);
        QCOMPARE(inputBox->maximum(), 40);
        QCOMPARE(inputKnob->maximum(), 40);
        QCOMPARE(inputBox->minimum(), 0);
        QCOMPARE(inputKnob->minimum(), 0);
        QCOMPARE(page->findChild<QSpinBox*>("spinbox_left_gain")->maximum(), 60);

        // The group follows its bit whether or not the function lock is on.
        connectWithStatus(QByteArray::fromHex("00000100"));
        // With the lock flag clear, the music volume bit still disables the input group; with
        // every bit set but that one, the group stays enabled.
        QVERIFY(!widget("groupBox_3")->isEnabled());
        connectWithStatus(QByteArray::fromHex("01FFFEFF"));
        QVERIFY(widget("groupBox_3")->isEnabled());
    }

    // The music volume bit (group B bit 0) takes the music input group away, whether or not the
    // lock flag is set; the mode buttons and the two gain groups stay live, and no other bit
    // locks anything here.
    void musicVolumeBit_takesExactlyTheInputGroup_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("locked");
        QTest::newRow("lock on") << QByteArray::fromHex("01000100") << QStringList{"groupBox_3"};
        QTest::newRow("lock flag clear") << QByteArray::fromHex("00000100") << QStringList{"groupBox_3"};
        QTest::newRow("every other bit") << QByteArray::fromHex("01FFFEFF") << QStringList{};
    }

    void musicVolumeBit_takesExactlyTheInputGroup()
    {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, locked);
        // Snapshots the controls that take input, so the check can require exactly the listed
        // groups to lose input.
        const QList<QWidget*> liveBefore = liveInputControls(*page);
        connectWithStatus(status);
        verifyLockTakesExactly(*page, liveBefore, locked);
    }

    void captions_followTheLanguage()
    {
        IDEVICE* device = topmolt->getDevice();
        // A tick in English leaves the English captions and "Mute" on the three mute buttons.
        page->timeOut();
        QCOMPARE(textOf("label1"), QStringLiteral("Music Input Vol"));
        QCOMPARE(textOf("label2"), QStringLiteral("Left Vol"));
        QCOMPARE(textOf("label3"), QStringLiteral("Right Vol"));
        for (const char* mute : {"btn_input_mute", "btn_left_mute", "btn_right_mute"})
            QCOMPARE(textOf(mute), QStringLiteral("Mute"));
        device->SetLanguage(1);
        page->timeOut();
        QCOMPARE(textOf("label1"), QString::fromUtf8("音乐输入音量"));
        QCOMPARE(textOf("label2"), QString::fromUtf8("左音量"));
        QCOMPARE(textOf("label3"), QString::fromUtf8("右音量"));
        for (const char* mute : {"btn_input_mute", "btn_left_mute", "btn_right_mute"})
            QCOMPARE(textOf(mute), QString::fromUtf8("静音"));
        QCOMPARE(textOf("pushButtonauto"), QString::fromUtf8("自动"));
        QCOMPARE(textOf("pushButtondance"), QString::fromUtf8("热舞"));
        // The copy button keeps its English caption in Chinese.
        QCOMPARE(textOf("btn_copyto"), QStringLiteral("Copy To >>"));
    }

    void form_showsFourButtonsInItsArea()
    {
        // The bar is 321 by 41; direct children are kept only if their geometry lies fully inside
        // it.
        QCOMPARE(page->size(), QSize(321, 41));
        QStringList inside;
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (page->rect().contains(child->geometry()))
                inside << child->objectName();
        // Only the four buttons lie inside: pushButtonman at 350 across and groupBox_3 at 184, 268
        // fall outside the bar.
        QCOMPARE(inside, (QStringList{"pushButtonauto", "pushButtonsing", "pushButtondance", "btn_copyto"}));
        // All four mode buttons are checkable but not auto-exclusive, so the single checked button
        // seen in the mode tests comes from the page's own handling.
        for (const char* name : {"pushButtonauto", "pushButtonman", "pushButtonsing", "pushButtondance"}) {
            QVERIFY(button(name)->isCheckable());
            QVERIFY(!button(name)->autoExclusive());
            QCOMPARE(button(name)->font().pointSize(), 11);
        }
        // The copy button is flat, shows a pointing-hand cursor and has exactly this style sheet.
        auto* copy = qobject_cast<QPushButton*>(widget("btn_copyto"));
        QVERIFY(copy->isFlat());
        QCOMPARE(copy->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(copy->styleSheet(), QStringLiteral("color: rgb(204, 136, 0);"));
        QCOMPARE(widget("pushButtonman")->geometry(), QRect(350, 180, 77, 30));
        QCOMPARE(widget("groupBox_3")->geometry(), QRect(184, 268, 128, 125));
        // The input mute button is a child of groupBox_3, so disabling the group also disables it.
        QCOMPARE(widget("btn_input_mute")->parentWidget(), widget("groupBox_3"));
    }

private:
    // The items 15 and 14 that the construction raised, sent and answered.
    void takeStartItems()
    {
        // One tick after construction must produce two received frames; clearing them leaves later
        // checks with only their own frames.
        page->timeOut();
        QCOMPARE(receivedBeforeMarker(processor(), 2).size(), 2);
        processor().clearFrames();
    }

    // Records the refreshes the page raises; init creates a new log before each page.
    std::unique_ptr<RefreshLog> log;
    // Counts changedance emissions; it is reset in cleanup before the log.
    std::unique_ptr<QSignalSpy> spy;
};

// Runs this test object with QTest's arguments and returns qExec's result, which is nonzero when
// any test fails.
int runMainVolTests(int argc, char** argv)
{
    MainVolTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainvol.moc"
