#include "ConnectedWindow.h"
#include "PageTestKit.h"
#include "FakeProcessor.h"
#include "PtyPeer.h"
#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "widgetdevice.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QScreen>
#include <QSlider>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

QRect inDevicePixels(const QRect& rect, qreal ratio)
{
    return QRect(QPoint(qRound(rect.left() * ratio), qRound(rect.top() * ratio)),
                 QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio)));
}

int expectedScale()
{
    return qEnvironmentVariableIntValue("PONDRAKE_EXPECTED_SCALE");
}

// The GL integrations of Qt's xcb platform (its plugin folder xcbglintegrations) mapped into
// this process. Qt loads one with the first window unless told "none", whatever GL driver the
// machine has.
QStringList loadedGlIntegrations()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps unreadable)")};
    QStringList loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path < 0 || !line.contains("/xcbglintegrations/"))
            continue;
        const QString library = QFileInfo(QString::fromLocal8Bit(line.mid(path))).fileName();
        if (!loaded.contains(library))
            loaded << library;
    }
    return loaded;
}

} // namespace

// The window as the program opens it on the screen it runs on (a virtual one of a given size
// and density, see tst_windowscale): at the scale expected there, whole inside the screen's
// available area, its texts at 96 dpi times that scale.
class TestScaledWindow : public QObject
{
    Q_OBJECT

private slots:
    void window_opensWholeAtItsScale()
    {
        const MissingPictureWarnings pictureWarnings;
        const std::unique_ptr<CMainWindow> window = startMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The window paints without OpenGL, as the program's does: no GL driver is loaded.
        QCOMPARE(loadedGlIntegrations(), QStringList());
        QCOMPARE(window->devicePixelRatioF(), qreal(expectedScale()));
        QCOMPARE(window->size(), CMainWindow::kFixedSize);
        const QScreen* screen = window->screen();
        const qreal ratio = screen->devicePixelRatio();
        const QRect available = inDevicePixels(screen->availableGeometry(), ratio);
        const QRect frame = inDevicePixels(window->frameGeometry(), ratio);
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                                                           .arg(frame.x()).arg(frame.y())
                                                           .arg(frame.width()).arg(frame.height())
                                                           .arg(available.width()).arg(available.height())));
        // A 9 pt text is 12 pixels at a scale of 1, as on the screens the forms were laid out for.
        QCOMPARE(screen->logicalDotsPerInch(), 96.0);
        QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 12);
        // Programs opened from here on (the help viewer) start with the user's own scaling and GL.
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
        QVERIFY(!qEnvironmentVariableIsSet("QT_FONT_DPI"));
        QVERIFY(!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
    }

    // Connected with its online button, the scaled window sends a slider's step to the unit.
    void connectedWindow_sendsASliderStep()
    {
        ConnectedWindow connected;
        connected.initTestCase();
        connected.init();
        QCOMPARE(connected.window().devicePixelRatioF(), qreal(expectedScale()));
        // The start view is the left music channel's, its pair unlinked on this unit.
        auto* volume = connected.container().findChild<QSlider*>(QStringLiteral("vol_mus_Slider"));
        QVERIFY(volume && volume->isVisible());
        const int stepped = volume->value() + 1;
        QVERIFY(stepped <= volume->maximum());
        QVERIFY(focus(volume));
        QTest::keyClick(volume, Qt::Key_Right);
        // Command 0x50, the left channel's (high half 0) volume (low half 1), with its new value.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(connected.peer().processor()),
                                  QList<QByteArray>({requestFrame(0x50, QByteArray::fromHex("01") + char(stepped))}),
                                  10000);
        connected.cleanup();
        connected.cleanupTestCase();
    }
};

int runScaledWindowTests(int argc, char** argv)
{
    TestScaledWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledwindow.moc"
