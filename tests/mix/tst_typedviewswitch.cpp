#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formchtool.h"
#include "missingpicturewarnings.h"
#include "programimage.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

// The page container with its channel bar against the fake processor: a value typed into a
// page that serves two channels, and left by a quick click on a view button, goes to the
// output it was typed for, once, although the view has changed before the next tick.
class TypedViewSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }

    void init()
    {
        zt_READ_DATA = {};
        zt_READ_DATA.data[zt::sub_oper_mode] = 1; // manual: no automatic-mode panel over the mix
        IDEVICE* device = topmolt->getDevice();
        device->SetLanguage(0);
        for (int channel = 0; channel < 4; ++channel)
            device->set_Gain12_value(channel, 0);
        peer = std::make_unique<PtyPeer>();
        QVERIFY(connectLinkTo(peer->portName()));
        container = std::make_unique<CWidgetDevice>();
        QVERIFY(showActive(*container));
        channelBar = container->findChild<FormChTool*>();
        QVERIFY(channelBar);
    }

    void cleanup()
    {
        container.reset();
        disconnectLink();
        peer.reset();
    }

    void typedValueLeftByAQuickClick_goesToTheOutputItWasTypedFor_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("leftBy"); // the view button tapped
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QByteArray>("payload"); // of the one frame with that command

        // -12 dB is the gain byte (-12 + 30.5) x 2 = 37 (0x25) on every page below; the right
        // output of a pair takes the left output's id + 16.
        QTest::newRow("main L, left for the music") << 7 << "formcinemavol" << "spinBox_direct" << "btnmusic" << 0x51
                                                    << QByteArray::fromHex("0225");
        QTest::newRow("main R, left for main L") << 8 << "formcinemavol" << "spinBox_direct" << "btnmain" << 0x51
                                                 << QByteArray::fromHex("1225");
        QTest::newRow("surround L, left for the music") << 9 << "formsurroundparams" << "spinbox_direct_2"
                                                        << "btnmusic" << 0x54 << QByteArray::fromHex("0225");
        QTest::newRow("surround R, left for main L") << 10 << "formsurroundparams" << "spinbox_direct_2"
                                                     << "btnmain" << 0x54 << QByteArray::fromHex("1225");
        QTest::newRow("music L volume, left for the main outputs") << 2 << "formmainparams" << "volmusSpinBox"
                                                                   << "btnmain" << 0x50 << QByteArray::fromHex("0125");
        QTest::newRow("music R volume, left for music L") << 3 << "formmainparams" << "volmusSpinBox"
                                                          << "Button_MUS_L" << 0x50 << QByteArray::fromHex("1125");
    }

    void typedValueLeftByAQuickClick_goesToTheOutputItWasTypedFor()
    {
        QFETCH(int, view);
        QFETCH(QString, pageName);
        QFETCH(QString, boxName);
        QFETCH(QString, leftBy);
        QFETCH(int, cmd);
        QFETCH(QByteArray, payload);

        showView(view);
        const QWidget* page = childNamed(*container, pageName.toLatin1().constData());
        auto* box = childNamed<QDoubleSpinBox>(*page, boxName.toLatin1().constData());
        auto* button = childNamed<QPushButton>(*container, leftBy.toLatin1().constData());
        QVERIFY(box->isVisible());
        QVERIFY(button->isVisible());

        QVERIFY(focus(box));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("-12"));
        tap(button);
        QVERIFY(topmolt->getDevice()->getChannel() != view);
        tick();

        QCOMPARE(framesOfCommand(cmd), QList<QByteArray>{requestFrame(cmd, payload)});

        showView(view);
        QCOMPARE(box->value(), -12.0);
    }

    // A step is immediate, and a tap right after it may still come before the next tick.
    void stepLeftByAQuickClick_goesToTheChannelItWasMadeFor_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("controlName");
        QTest::addColumn<QString>("leftBy");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QByteArray>("payload");

        // The noise gate of the channel in view, one step up from off: [0x08, 1] for the left
        // channel of the pair.
        QTest::newRow("music L noise gate") << 2 << "formmainparams" << "combobox_noisegate" << "btnmain" << 0x50
                                            << QByteArray::fromHex("0801");
        QTest::newRow("mic A noise gate") << 0 << "formmikeparams" << "comboBox_noisegate" << "btnmain" << 0x40
                                          << QByteArray::fromHex("0801");
    }

    void stepLeftByAQuickClick_goesToTheChannelItWasMadeFor()
    {
        QFETCH(int, view);
        QFETCH(QString, pageName);
        QFETCH(QString, controlName);
        QFETCH(QString, leftBy);
        QFETCH(int, cmd);
        QFETCH(QByteArray, payload);

        showView(view);
        const QWidget* page = childNamed(*container, pageName.toLatin1().constData());
        QWidget* control = childNamed(*page, controlName.toLatin1().constData());
        auto* button = childNamed<QPushButton>(*container, leftBy.toLatin1().constData());
        QVERIFY(control->isVisible());

        QVERIFY(focus(control));
        QTest::keyClick(control, Qt::Key_Down);
        tap(button);
        tick();

        QCOMPARE(framesOfCommand(cmd), QList<QByteArray>{requestFrame(cmd, payload)});
    }

private:
    // The view chosen in the channel bar; what its ticks send is forgotten.
    void showView(int view)
    {
        channelBar->channel_change(unsigned(view));
        tick();
        QVERIFY(waitUntilPeerQuiet(processor()));
        processor().clearFrames();
    }

    // A touchpad tap: press and release a few milliseconds apart, well within one tick.
    static void tap(QWidget* button)
    {
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(), 5);
    }

    // The window's heartbeat, three beats: every page sends what it has pending.
    static void tick()
    {
        for (int beat = 0; beat < 3; ++beat)
            topmolt->getDevice()->notifyTimeOut();
    }

    QList<QByteArray> framesOfCommand(int cmd) const
    {
        QList<QByteArray> frames;
        for (const QByteArray& frame : framesBeforeMarker(processor())) {
            if (frame.size() > 5 && uchar(frame[5]) == cmd)
                frames.append(frame);
        }
        return frames;
    }

    FakeProcessor& processor() const { return peer->processor(); }

    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<CWidgetDevice> container;
    FormChTool* channelBar = nullptr;
};

int runTypedViewSwitchTests(int argc, char** argv)
{
    TypedViewSwitchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typedviewswitch.moc"
