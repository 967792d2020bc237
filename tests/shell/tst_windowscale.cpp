#include "mainwindow.h"
#include "windowscale.h"

#include <QProcess>
#include <QtTest>

// The scale start-up chooses for a screen, and the program started on screens of its own: the
// window opens whole, at the largest scale the screen's density gives that leaves it whole.
class TestWindowScale : public QObject
{
    Q_OBJECT

private slots:
    void windowScaleFor_isTheNearestStepThatFits_data()
    {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("scale");

        const QSize window(1030, 760);
        QTest::newRow("96 dpi") << 96.0 << QSize(1920, 1080) << window << 1;
        QTest::newRow("below 96 dpi") << 72.0 << QSize(1920, 1080) << window << 1;
        QTest::newRow("rounded up, fits") << 157.0 << QSize(3840, 2160) << window << 2;
        QTest::newRow("rounded down, 1.49") << 143.0 << QSize(3840, 2160) << window << 1;
        QTest::newRow("rounded up would not fit") << 157.0 << QSize(1920, 1080) << window << 1;
        QTest::newRow("twice, too low") << 192.0 << QSize(1920, 1080) << window << 1;
        QTest::newRow("twice, too narrow") << 192.0 << QSize(2059, 2160) << window << 1;
        QTest::newRow("twice, just fits") << 192.0 << QSize(2060, 1520) << window << 2;
        QTest::newRow("twice, a pixel short") << 192.0 << QSize(2060, 1519) << window << 1;
        QTest::newRow("227 dpi") << 227.0 << QSize(2560, 1600) << window << 2;
        QTest::newRow("thrice, room for twice") << 288.0 << QSize(3840, 2160) << window << 2;
        QTest::newRow("thrice, fits") << 288.0 << QSize(5120, 2880) << window << 3;
        QTest::newRow("no room at all") << 288.0 << QSize(800, 600) << window << 1;
    }

    void windowScaleFor_isTheNearestStepThatFits()
    {
        QFETCH(double, dotsPerInch);
        QFETCH(QSize, available);
        QFETCH(QSize, window);
        QFETCH(int, scale);
        QCOMPARE(windowScaleFor(dotsPerInch, available, window), scale);
    }

    void startUp_opensTheWholeWindowAtTheScreensScale_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("test");

        const QString whole = QStringLiteral("window_opensWholeAtItsScale");
        QTest::newRow("1920x1080, 96 dpi") << "1920x1080" << 96 << 1 << whole;
        QTest::newRow("1920x1080, 144 dpi") << "1920x1080" << 144 << 1 << whole;
        QTest::newRow("1920x1080, 157 dpi") << "1920x1080" << 157 << 1 << whole;
        QTest::newRow("1920x1080, 192 dpi") << "1920x1080" << 192 << 1 << whole;
        QTest::newRow("1920x1200, 168 dpi") << "1920x1200" << 168 << 1 << whole;
        QTest::newRow("2560x1600, 227 dpi") << "2560x1600" << 227 << 2 << whole;
        QTest::newRow("3840x2160, 192 dpi") << "3840x2160" << 192 << 2 << whole;
        QTest::newRow("3840x2160, 192 dpi, connected")
            << "3840x2160" << 192 << 2 << QStringLiteral("connectedWindow_sendsASliderStep");
    }

    // The program's own start-up, in a program of its own on an X screen of its own: the window
    // checks itself there (tst_scaledwindow).
    void startUp_opensTheWholeWindowAtTheScreensScale()
    {
        QFETCH(QString, size);
        QFETCH(int, dotsPerInch);
        QFETCH(int, scale);
        QFETCH(QString, test);

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PONDRAKE_EXPECTED_SCALE"), QString::number(scale));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(PONDRAKE_RUN_ON_SCREEN),
                      {size, QString::number(dotsPerInch), QStringLiteral(PONDRAKE_SCALED_WINDOW), test});
        QVERIFY(program.waitForStarted());
        // Bounds a hang only: a whole sanitizer start-up on a loaded machine.
        QVERIFY(program.waitForFinished(240000));
        const QByteArray output = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, output.constData());
    }
};

QTEST_GUILESS_MAIN(TestWindowScale)

#include "tst_windowscale.moc"
