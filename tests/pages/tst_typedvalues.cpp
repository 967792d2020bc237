#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IDISPWIDGET.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "auxdialog.h"
#include "form3vol.h"
#include "formcinemavol.h"
#include "formdelaycompress.h"
#include "formdevicesetup.h"
#include "formmainparams.h"
#include "formmikeeffect.h"
#include "formrecorder.h"
#include "missingpicturewarnings.h"
#include "programimage.h"
#include "topmolt.h"
#include "widgetOutChannel.h"

#include <QAbstractSpinBox>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A page or dialog under test, built fresh for each row.
using PageMaker = std::function<QWidget*()>;

template <class Page>
PageMaker pageOf()
{
    return [] { return new Page; };
}

template <>
PageMaker pageOf<AuxDialog>()
{
    return [] { return new AuxDialog(nullptr); };
}

QByteArray payload(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

Q_DECLARE_METATYPE(PageMaker)

// Every box that sends: a value typed key by key reaches the processor as one frame, after the
// entry is finished, and never on the way; finishing it again unchanged sends nothing. The page
// ticks after every key, as the heartbeat would while the user types.
class TypedValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }

    void cleanup()
    {
        page.reset();
        disconnectLink();
        peer.reset();
    }

    void typedValue_reachesTheProcessorOnceWhenFinished_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QByteArray>("payload");

        // Echo page: delay in ms (100 + 5 x step), level in half dB from -30.5.
        QTest::newRow("echo delay") << pageOf<FormMikeEffect>() << 0 << "spinBox_echo_delay" << "307" << 0x41
                                    << payload("1229");
        QTest::newRow("echo level") << pageOf<FormMikeEffect>() << 0 << "spinBox_echo_vol" << "-12.5" << 0x41
                                    << payload("1024");
        // Mix pages.
        QTest::newRow("music master") << pageOf<Form3Vol>() << 0 << "spinBox_musicvol" << "20" << 0x50
                                      << payload("0014");
        QTest::newRow("record volume") << pageOf<FormCinemaVol>() << 0 << "spinBox_record" << "-30" << 0x55
                                       << payload("2608");
        QTest::newRow("recorder music L") << pageOf<FormRecorder>() << 0 << "Mus_Recorder_spinBox_L" << "-0.2"
                                          << 0x55 << payload("013C");
        // Music page: the music volume of the channel in view, in half dB.
        QTest::newRow("music volume") << pageOf<FormMainParams>() << 2 << "volmusSpinBox" << "-10.2" << 0x50
                                      << payload("0128");
        // Delay and dynamics page: thresholds in half dBu from -40.
        QTest::newRow("music L threshold") << pageOf<Formdelaycompress>() << 2 << "compSpinBox_12" << "-10.3"
                                           << 0x31 << payload("023B");
        QTest::newRow("main L threshold") << pageOf<Formdelaycompress>() << 7 << "compSpinBox_14" << "-10.3"
                                          << 0x31 << payload("073B");
        // Output channel editor: the digital trims in half dB from -24, sent at once.
        QTest::newRow("Bluetooth trim") << pageOf<CWidgetOutChannel>() << 2 << "spinBox_bt" << "-23.5" << 0x50
                                        << payload("2701");
        QTest::newRow("HDMI trim") << pageOf<CWidgetOutChannel>() << 2 << "spinBox_hdmi" << "-10" << 0x50
                                   << payload("281C");
        QTest::newRow("USB trim") << pageOf<CWidgetOutChannel>() << 2 << "spinBox_upan" << "-23" << 0x50
                                  << payload("2902");
        // Device settings: a maximum as configuration item 1.
        QTest::newRow("microphone maximum") << pageOf<FormDeviceSetup>() << 0 << "spinbox_mike_max" << "30" << 0xD1
                                            << payload("011E");
        // Auxiliary dialog: the music threshold in half dBu from -40.
        QTest::newRow("auxiliary music threshold") << pageOf<AuxDialog>() << 2 << "compSpinBox_12" << "-12.3"
                                                   << 0x31 << payload("0237");
    }

    void typedValue_reachesTheProcessorOnceWhenFinished()
    {
        QFETCH(PageMaker, make);
        QFETCH(int, channel);
        QFETCH(QString, boxName);
        QFETCH(QString, keys);
        QFETCH(int, cmd);
        QFETCH(QByteArray, payload);

        openPage(make, channel);
        auto* box = childNamed<QAbstractSpinBox>(*page, boxName.toLatin1().constData());
        QVERIFY(box);

        typeKeys(box, keys);
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
        processor().clearFrames();

        QTest::keyClick(box, Qt::Key_Return);
        tick();
        const QList<QByteArray> once{requestFrame(cmd, payload)};
        QCOMPARE(framesBeforeMarker(processor(), once.size()), once);
        QCOMPARE(framesBeforeMarker(processor()), once);
        processor().clearFrames();

        // Return again, and the same value typed and finished again: nothing changed.
        QTest::keyClick(box, Qt::Key_Return);
        tick();
        typeKeys(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
        tick();
        QCOMPARE(framesBeforeMarker(processor()), QList<QByteArray>());
    }

private:
    // An empty image in manual mode, English, the channel in view, a fresh peer and the page
    // shown active; what the connect and the page's first ticks sent is forgotten.
    void openPage(const PageMaker& make, int channel)
    {
        zt_READ_DATA = {};
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(0);
        device->setChannel(channel);
        device->setEQIndex(0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        page.reset(make());
        display = dynamic_cast<IDISPWIDGET*>(page.get());
        QVERIFY(display);
        QVERIFY(showActive(*page));
        QVERIFY(focus(page.get())); // no control: reloads are no edits
        tick();
        QVERIFY(waitUntilPeerQuiet(processor()));
        processor().clearFrames();
    }

    // The user enters the box and types over its value, one key at a time; the heartbeat
    // ticks between the keys.
    void typeKeys(QAbstractSpinBox* box, const QString& keys)
    {
        QVERIFY(focus(box));
        box->selectAll();
        for (QChar key : keys) {
            QTest::keyClick(box, key.toLatin1());
            tick();
        }
    }

    // Pages send a changed value within three ticks.
    void tick()
    {
        for (int i = 0; i < 3; ++i)
            display->timeOut();
    }

    FakeProcessor& processor() const { return peer->processor(); }

    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<QWidget> page;
    IDISPWIDGET* display = nullptr;
};

int runTypedValuesTests(int argc, char** argv)
{
    TypedValuesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typedvalues.moc"
