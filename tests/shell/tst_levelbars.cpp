#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "topmolt.h"
#include "widgetlevelbars.h"

#include <QtTest>

#include <memory>

// The level-meter panel: its form, its meters and the polling schedule, ticked by hand. The
// schedule is read off the processor: the ticks after which a level read had reached it.
class TestLevelBars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form_buildsMetersInOrderWithTheirScale();
    void readings_lightTheMetersAndDisconnectClearsThem();
    void caption_followsTheLanguage();

    void noReadings_pollsSlowerThenSwitchesOff();
    void readingAfterEachSend_keepsTheQuickSchedule_data();
    void readingAfterEachSend_keepsTheQuickSchedule();
    void longOperation_restartsTheStartDelay();
    void untickedBox_neverPolls();
    void tickingTheBoxAgain_restartsTheQuickSchedule();

    void processorLevels_showOnTheMeters();

private:
    // Connects the application's link to a fresh processor; one that never answers a level read
    // leaves the panel without readings.
    void connectProcessor(bool answersLevelReads);
    // Ticks the panel up to and including tick last; the ticks on which a level read went out.
    QList<int> tickUntil(int last, const std::function<void(int tick)>& beforeTick = {});
    QList<QSegmentedLevelBar*> meters() const;

    IDEVICE* device = nullptr; // the application's
    ViewDevice view;
    std::unique_ptr<CWidgetLevelBars> panel;
    int ticks = 0;
    int levelReads = 0;            // level-read frames the processor received
    QList<QByteArray> otherFrames; // anything else it received while the panel ticked
};

namespace {

// The segments of a meter that show a colour: neither dark nor the background between them.
int litSegments(QWidget* meter)
{
    const QImage image = meter->grab().toImage();
    const QRgb background = meter->palette().color(QPalette::Window).rgb();
    int segments = 0;
    bool inSegment = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(3, y) | 0xFF000000;
        const bool lit = pixel != qRgb(0, 0, 0) && pixel != background;
        if (lit && !inSegment)
            ++segments;
        inSegment = lit;
    }
    return segments;
}

QVector<int> litSegmentsOf(const QList<QSegmentedLevelBar*>& meters)
{
    QVector<int> lit;
    for (QSegmentedLevelBar* meter : meters)
        lit << litSegments(meter);
    return lit;
}

void setLevels(IDEVICE* device, const QList<int>& levels)
{
    for (int n = 0; n < levels.size(); ++n)
        device->setLevel(n, uchar(levels[n]));
}

// Command 0x14 without payload; checksum (1 + 0x14 + 0) & 0x7F.
const QByteArray kLevelRead = QByteArray::fromHex("112233A301140015445566");

} // namespace

void TestLevelBars::init()
{
    device = topmolt->getDevice();
    panel = std::make_unique<CWidgetLevelBars>();
    panel->show();
    ticks = 0;
    levelReads = 0;
    otherFrames.clear();
}

void TestLevelBars::cleanup()
{
    panel.reset();
    view.release();
    setLevels(device, {0, 0, 0, 0, 0, 0, 0, 0});
    device->Set_delaytime(0);
    device->SetLanguage(0);
    topmolt->set_read_fbc_flag(0);
    QCOMPARE(otherFrames, QList<QByteArray>());
}

void TestLevelBars::connectProcessor(bool answersLevelReads)
{
    QVERIFY(view.linkProcessor());
    if (!answersLevelReads)
        view.processor().setSilentFor(0x14, {});
}

QList<int> TestLevelBars::tickUntil(int last, const std::function<void(int tick)>& beforeTick)
{
    QList<int> sendTicks;
    while (ticks < last) {
        ++ticks;
        if (beforeTick)
            beforeTick(ticks);
        panel->timeOut();
        // Behind the marker every frame of this tick has arrived, and the reply to a level read
        // came before the marker went out: one pass of the event loop hands its reading over.
        const QList<QByteArray> frames = framesBeforeMarker(view.processor());
        QCoreApplication::processEvents();
        view.processor().clearFrames();
        const int reads = int(frames.count(kLevelRead));
        if (reads > 0)
            sendTicks << ticks;
        levelReads += reads;
        for (const QByteArray& frame : frames) {
            if (frame != kLevelRead)
                otherFrames << frame;
        }
    }
    return sendTicks;
}

QList<QSegmentedLevelBar*> TestLevelBars::meters() const
{
    return {panel->levelBar_D0, panel->levelBar_D1, panel->levelBar_D2, panel->levelBar_D3,
            panel->levelBar_D4, panel->levelBar_D5, panel->levelBar_D6, panel->levelBar_D7};
}

void TestLevelBars::form_buildsMetersInOrderWithTheirScale()
{
    QStringList built;
    for (QObject* child : panel->children()) {
        if (dynamic_cast<QSegmentedLevelBar*>(child))
            built << child->objectName();
    }
    QCOMPARE(built, (QStringList{"levelBar_D6", "levelBar_D5", "levelBar_D4", "levelBar_D3", "levelBar_D2",
                                 "levelBar_D1", "levelBar_D0", "levelBar_D7"}));
    QCOMPARE(panel->size(), QSize(253, 123));
    QCOMPARE(panel->levelBar_D2->geometry(), QRect(60, 29, 15, 70));
    QCOMPARE(panel->levelBar_D0->maximumSize(), QSize(20, 70));
    QCOMPARE(panel->levelBar_D7->maximumSize(), QSize(15, 70));
    QCOMPARE(panel->checkBox->styleSheet(), QStringLiteral("color: rgb(170, 170, 255);"));
    QVERIFY(!panel->checkBox->isChecked());

    const QStringList scale = {"clip", "0", "-3", "-6", "-12", "-18", "-24"};
    for (int i = 0; i < scale.size(); ++i) {
        const QLabel* label = panel->findChild<QLabel*>(QStringLiteral("label_%1").arg(10 + i));
        QCOMPARE(label->text(), scale[i]);
        QCOMPARE(label->font().pointSize(), 7);
    }
    const std::pair<const char*, const char*> names[] = {
        {"label", "左入"},   {"label_2", "右入"},   {"label_3", "左出"},   {"label_4", "右出"},
        {"label_5", "中置"}, {"label_6", "环绕左"}, {"label_8", "超低音"}, {"label_7", "环绕右"}};
    for (const auto& [name, text] : names) {
        const QLabel* label = panel->findChild<QLabel*>(QLatin1String(name));
        QCOMPARE(label->text(), QString::fromUtf8(text));
        QCOMPARE(label->font().family(), QStringLiteral("Calibri"));
        QCOMPARE(label->y(), 100);
    }
}

void TestLevelBars::readings_lightTheMetersAndDisconnectClearsThem()
{
    setLevels(device, {0, 1, 2, 3, 4, 5, 6, 200});
    device->notifyRefresh(20, 0, 0);
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    device->notifyRefresh(19, 0, 0); // other commands leave the meters
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    device->notifyRefresh(3, 0, 0);
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>(8, 0)));
}

void TestLevelBars::caption_followsTheLanguage()
{
    device->SetLanguage(1);
    panel->timeOut();
    QCOMPARE(panel->checkBox->text(), QStringLiteral("显示"));
    device->SetLanguage(0);
    panel->timeOut();
    QCOMPARE(panel->checkBox->text(), QStringLiteral("Disp"));
}

void TestLevelBars::noReadings_pollsSlowerThenSwitchesOff()
{
    connectProcessor(false);
    panel->checkBox->click();
    QList<int> expected = {39, 42, 45};      // quick: every third tick after the 36-tick delay
    for (int s = 10; s <= 127; s += 13)      // slow, from tick 47 on: every 13 ticks
        expected << 46 + s;
    for (int s = 223; s <= 798; s += 25)     // then every 25 ticks
        expected << 46 + s;
    QCOMPARE(expected.size(), 37);

    QCOMPARE(tickUntil(848), expected);
    QVERIFY(panel->checkBox->isChecked());
    QCOMPARE(tickUntil(849), QList<int>());
    QVERIFY(!panel->checkBox->isChecked());

    setLevels(device, {7, 7, 7, 7, 7, 7, 7, 7});
    device->notifyRefresh(20, 0, 0); // a late reading while the box is off
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>(8, 7)));
    tickUntil(850);
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>(8, 0)));
    QCOMPARE(tickUntil(1000), QList<int>());
}

void TestLevelBars::readingAfterEachSend_keepsTheQuickSchedule_data()
{
    QTest::addColumn<int>("readFbc");
    QTest::addColumn<int>("sends");
    QTest::newRow("feedback flag 0: every third tick") << 0 << 70;
    QTest::newRow("feedback flag 49: every third tick") << 49 << 70;
    QTest::newRow("feedback flag 100: six in 21 ticks") << 100 << 60;
}

void TestLevelBars::readingAfterEachSend_keepsTheQuickSchedule()
{
    QFETCH(int, readFbc);
    QFETCH(int, sends);
    connectProcessor(true);
    topmolt->set_read_fbc_flag(uint8_t(readFbc));
    panel->checkBox->click();
    tickUntil(246);
    QCOMPARE(levelReads, sends);
    QVERIFY(panel->checkBox->isChecked());
}

void TestLevelBars::longOperation_restartsTheStartDelay()
{
    connectProcessor(false);
    panel->checkBox->click();
    const QList<int> sent = tickUntil(70, [this](int tick) { device->Set_delaytime(tick >= 20 && tick <= 29 ? 100 : 0); });
    QCOMPARE(sent.value(0), 68);
}

void TestLevelBars::untickedBox_neverPolls()
{
    connectProcessor(true);
    setLevels(device, {3, 3, 3, 3, 3, 3, 3, 3});
    device->notifyRefresh(20, 0, 0);
    QCOMPARE(tickUntil(300), QList<int>());
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>(8, 0)));
}

void TestLevelBars::tickingTheBoxAgain_restartsTheQuickSchedule()
{
    connectProcessor(false);
    panel->checkBox->click();
    tickUntil(100); // slow schedule since tick 47
    panel->checkBox->click();
    panel->checkBox->click();
    // Quick again: the phase goes on from 1, so reads on ticks 102, 105 and 108; slow from
    // tick 111 on, with its first read ten ticks later.
    QCOMPARE(tickUntil(125), (QList<int>{102, 105, 108, 120}));
}

void TestLevelBars::processorLevels_showOnTheMeters()
{
    connectProcessor(true);
    view.processor().setLevels(QByteArray::fromHex("0001020304050609"));
    panel->checkBox->click();
    QCOMPARE(tickUntil(39), QList<int>{39}); // the first read, once the start delay is over
    QCOMPARE(litSegmentsOf(meters()), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

int runLevelBarTests(int argc, char** argv)
{
    TestLevelBars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_levelbars.moc"
