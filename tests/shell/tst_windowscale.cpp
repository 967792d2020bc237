/*
 * Tests how start-up picks a window scale from screen density and free room, how density comes
 * from a panel's pixels and millimetres, how the free area comes from a published work area, and
 * whether start-up targets an X display, all through table-driven rows. VariableHeld sets and
 * restores the platform variables around each platform-choice row, so rows cannot leak into one
 * another. The last test runs the program on an X screen of its own. It passes the expected scale
 * through the child's environment and shows the child's merged output when the child fails.
 */
#include "mainwindow.h"
#include "windowscale.h"
#include "x11screens.h"

#include <QProcess>
#include <QtTest>

#include <optional>

namespace {

// One environment variable set (or, given a null value, unset) while it lives, then as before.
class VariableHeld
{
public:
    // The earlier value is recorded before anything changes. A variable that was set but empty
    // counts as set, so it comes back empty rather than unset. A null value unsets the variable,
    // while QByteArray("") sets it empty.
    VariableHeld(const char* name, const QByteArray& value)
        : name(name), before(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores exactly the state seen at construction, so each row leaves the process environment
    // as it found it.
    ~VariableHeld()
    {
        if (before)
            qputenv(name, *before);
        else
            qunsetenv(name);
    }
    // Copying is deleted so that only one object restores the variable; a copy would restore it a
    // second time.
    VariableHeld(const VariableHeld&) = delete;
    VariableHeld& operator=(const VariableHeld&) = delete;

private:
    // Kept as a pointer, not copied, so the string must outlive the object, as the string literals
    // passed here do.
    const char* name;
    // Empty when the variable was unset before, which the destructor restores by unsetting it.
    std::optional<QByteArray> before;
};

} // namespace

// The scale start-up chooses for a screen, the screens it reads from the X server, and the
// program started on screens of its own: the window opens whole, at the largest scale the
// screen's density gives that leaves it whole.
class TestWindowScale : public QObject
{
    Q_OBJECT

private slots:
    // Every row uses a 1030 x 760 window. The rows expect dpi/96 rounded to the nearest step (157
    // gives 1.64, so 2; 143 gives 1.49, so 1), lowered until the window times the scale fits. At
    // 192 dpi, twice the window is 2060 x 1520, so that size fits while 2060 x 1519 or 2059 x 2160
    // does not. At 288 dpi, 3 x 760 = 2280 exceeds 2160, so 3840 x 2160 gets 2. The scale never
    // goes below 1, even when 800 x 600 holds nothing.
    void windowScaleFor_isTheNearestStepThatFits_data()
    {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("scale");

        const QSize window(1030, 760);
        QTest::newRow("96 dpi") << 96.0 << QSize(1920, 1080) << window << 1;
        // A density below 96 still gives 1, never a fraction.
        QTest::newRow("below 96 dpi") << 72.0 << QSize(1920, 1080) << window << 1;
        QTest::newRow("rounded up, fits") << 157.0 << QSize(3840, 2160) << window << 2;
        QTest::newRow("rounded down, 1.49") << 143.0 << QSize(3840, 2160) << window << 1;
        // 1.64 rounds to 2, but 2060 is wider than 1920, so the scale falls back to 1.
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

    // Each axis gives pixels over inches at 25.4 mm to the inch, and the two are averaged. For
    // 3840 x 2160 on 600 x 340 mm, that is 3840 / 23.62 = 162.56 and 2160 / 13.39 = 161.36, a mean
    // of 161.96. With turnedAQuarter set, the millimetres belong to the panel lying down, so 500 x
    // 1000 pixels pair with 127 x 254 mm. A zero in either millimetre axis gives 0.
    void physicalDotsPerInch_isTheMeanOfBothAxes_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSizeF>("millimetres");
        QTest::addColumn<bool>("turnedAQuarter");
        QTest::addColumn<double>("dotsPerInch");

        // 25.4 millimetres to the inch.
        QTest::newRow("96 dpi") << QSize(1920, 1080) << QSizeF(508, 285.75) << false << 96.0;
        // 162.56 dpi across, 161.36 down.
        QTest::newRow("27 inch 4K, axes apart") << QSize(3840, 2160) << QSizeF(600, 340) << false << 161.96;
        // A 254 x 127 mm panel of 1000 x 500 pixels, turned upright and lying: 100 dpi both ways.
        QTest::newRow("turned upright") << QSize(500, 1000) << QSizeF(254, 127) << true << 100.0;
        QTest::newRow("the same panel lying") << QSize(1000, 500) << QSizeF(254, 127) << false << 100.0;
        QTest::newRow("no size given") << QSize(1920, 1080) << QSizeF(0, 0) << false << 0.0;
        QTest::newRow("no height given") << QSize(1920, 1080) << QSizeF(508, 0) << false << 0.0;
    }

    void physicalDotsPerInch_isTheMeanOfBothAxes()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, millimetres);
        QFETCH(bool, turnedAQuarter);
        QFETCH(double, dotsPerInch);
        const qreal read = physicalDotsPerInch(pixels, millimetres, turnedAQuarter);
        // The tolerance absorbs the rounding of expected values such as 161.96. On failure, the
        // value actually read is printed.
        QVERIFY2(qAbs(read - dotsPerInch) < 0.005, qPrintable(QString::number(read)));
    }

    // The rows expect the screen intersected with the first four work-area values (x, y, width,
    // height). With fewer than four values, or when they are not trusted, the whole screen stands.
    // For the right monitor, 1920,0 1280 x 1024 meets 0,0 3200 x 1000 in 1920,0 1280 x 1000.
    void availableArea_isTheScreenWithinTheWorkArea_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QVector<uint>>("workArea");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QRect>("available");

        const QRect screen(0, 0, 1920, 1080);
        QTest::newRow("none published") << screen << QVector<uint>() << true << screen;
        QTest::newRow("panel along the top") << screen << QVector<uint>{0, 27, 1920, 1053} << true
                                             << QRect(0, 27, 1920, 1053);
        QTest::newRow("panel on the left") << screen << QVector<uint>{64, 0, 1856, 1080} << true
                                           << QRect(64, 0, 1856, 1080);
        QTest::newRow("one per virtual desktop, the first counts")
            << screen << QVector<uint>{0, 27, 1920, 1053, 0, 0, 1920, 1040} << true << QRect(0, 27, 1920, 1053);
        QTest::newRow("too few values") << screen << QVector<uint>{0, 27, 1920} << true << screen;
        QTest::newRow("right monitor of a desktop across two")
            << QRect(1920, 0, 1280, 1024) << QVector<uint>{0, 0, 3200, 1000} << true << QRect(1920, 0, 1280, 1000);
        QTest::newRow("not trusted") << screen << QVector<uint>{0, 27, 1920, 1053} << false << screen;
    }

    void availableArea_isTheScreenWithinTheWorkArea()
    {
        QFETCH(QRect, screen);
        QFETCH(QVector<uint>, workArea);
        QFETCH(bool, trusted);
        QFETCH(QRect, available);
        // Copies the row's values into the std::vector<quint32> the function takes.
        QCOMPARE(availableArea(screen, std::vector<quint32>(workArea.begin(), workArea.end()), trusted), available);
    }

    // As Qt chooses its platform: the argument before the variable before the session's type.
    void x11DisplayToStartOn_followsQtsPlatformChoice_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("platform"); // QT_QPA_PLATFORM, null: not set
        QTest::addColumn<QByteArray>("session");  // XDG_SESSION_TYPE, null: not set
        QTest::addColumn<bool>("onX11");
        QTest::addColumn<QByteArray>("display");

        // A default QByteArray is null, which VariableHeld turns into an unset variable.
        const QByteArray unset;
        const QByteArrayList none;
        // A value with an empty display means X11 with no display named; no value at all means not
        // X11.
        QTest::newRow("nothing chosen") << none << unset << unset << true << QByteArray();
        QTest::newRow("X11 session") << none << unset << QByteArray("x11") << true << QByteArray();
        QTest::newRow("Wayland session") << none << unset << QByteArray("wayland") << false << QByteArray();
        QTest::newRow("xcb in a Wayland session") << none << QByteArray("xcb") << QByteArray("wayland") << true
                                                  << QByteArray();
        QTest::newRow("offscreen") << none << QByteArray("offscreen") << unset << false << QByteArray();
        // An empty QT_QPA_PLATFORM acts as if unset, so with no session type this still starts on
        // X11.
        QTest::newRow("set empty, as not set") << none << QByteArray("") << unset << true << QByteArray();
        // Only the first entry of a semicolon list decides.
        QTest::newRow("Wayland first, xcb after") << none << QByteArray("wayland;xcb") << unset << false
                                                  << QByteArray();
        // Anything after a colon is an option, so "xcb:nomitshm" still counts as xcb.
        QTest::newRow("xcb with an option") << none << QByteArray("xcb:nomitshm") << unset << true << QByteArray();
        QTest::newRow("argument over variable") << QByteArrayList{"-platform", "offscreen"} << QByteArray("xcb")
                                                << unset << false << QByteArray();
        QTest::newRow("double-dash argument over session")
            << QByteArrayList{"--platform", "xcb"} << unset << QByteArray("wayland") << true << QByteArray();
        // A trailing -platform without a value is ignored, and X11 stands.
        QTest::newRow("platform argument without a value") << QByteArrayList{"-platform"} << unset << unset
                                                           << true << QByteArray();
        QTest::newRow("display argument") << QByteArrayList{"-display", ":5"} << unset << unset << true
                                          << QByteArray(":5");
        // The display is found among flags the function does not use, before a later -platform
        // argument.
        QTest::newRow("double-dash display among others")
            << QByteArrayList{"--verbose", "--display", ":5.1", "-platform", "xcb"} << unset << unset << true
            << QByteArray(":5.1");
    }

    void x11DisplayToStartOn_followsQtsPlatformChoice()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, session);
        QFETCH(bool, onX11);
        QFETCH(QByteArray, display);
        const VariableHeld platformHeld("QT_QPA_PLATFORM", platform);
        const VariableHeld sessionHeld("XDG_SESSION_TYPE", session);
        // QFETCH gives a local copy, so prepending argv[0] leaves the row untouched. The pointers
        // are taken after the prepend and stay valid while arguments lives, which covers the call.
        arguments.prepend("pondrake");
        std::vector<char*> argv;
        for (QByteArray& argument : arguments)
            argv.push_back(argument.data());
        // The count includes the program name.
        const std::optional<QByteArray> chosen = x11DisplayToStartOn(int(argv.size()), argv.data());
        QCOMPARE(chosen.has_value(), onX11);
        QCOMPARE(chosen.value_or(QByteArray()), display);
    }

    // Each row's scale is what the child must find on a screen of that size and density. At 1920 x
    // 1200 and 168 dpi, 1.75 rounds to 2, but twice the window does not fit, so the row expects 1.
    void startUp_opensTheWholeWindowAtTheScreensScale_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("workArea"); // x,y,width,height; empty: none published

        // The name of the test the child runs on its screen.
        const QString whole = QStringLiteral("window_opensWholeAtItsScale");
        // A null string adds no --work-area argument.
        const QString none;
        QTest::newRow("1920x1080, 96 dpi") << "1920x1080" << 96 << 1 << whole << none;
        QTest::newRow("1920x1080, 144 dpi") << "1920x1080" << 144 << 1 << whole << none;
        QTest::newRow("1920x1080, 157 dpi") << "1920x1080" << 157 << 1 << whole << none;
        QTest::newRow("1920x1080, 192 dpi") << "1920x1080" << 192 << 1 << whole << none;
        QTest::newRow("1920x1200, 168 dpi") << "1920x1200" << 168 << 1 << whole << none;
        QTest::newRow("2560x1600, 227 dpi") << "2560x1600" << 227 << 2 << whole << none;
        // Panels of 64 pixels above and below leave 1472 pixels, short of the framed window's
        // 2 x 760.
        QTest::newRow("2560x1600, 227 dpi, between panels") << "2560x1600" << 227 << 1 << whole
                                                           << QStringLiteral("0,64,2560,1472");
        QTest::newRow("3840x2160, 192 dpi") << "3840x2160" << 192 << 2 << whole << none;
        // Same screen and scale, but the child runs its connected-window test instead.
        QTest::newRow("3840x2160, 192 dpi, connected")
            << "3840x2160" << 192 << 2 << QStringLiteral("connectedWindow_sendsASliderStep") << none;
    }

    // The program's own start-up, in a program of its own on an X screen of its own: the window
    // checks itself there (tst_scaledwindow).
    void startUp_opensTheWholeWindowAtTheScreensScale()
    {
        QFETCH(QString, size);
        QFETCH(int, dotsPerInch);
        QFETCH(int, scale);
        QFETCH(QString, test);
        QFETCH(QString, workArea);

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The expected scale goes to the child through its environment, on top of this process's
        // own variables.
        environment.insert(QStringLiteral("PONDRAKE_EXPECTED_SCALE"), QString::number(scale));
        program.setProcessEnvironment(environment);
        // Merged so that one read returns stdout and stderr together for the failure message.
        program.setProcessChannelMode(QProcess::MergedChannels);
        // The order is screen size, density, the scaled-window program, then the test it runs.
        QStringList arguments{size, QString::number(dotsPerInch), QStringLiteral(PONDRAKE_SCALED_WINDOW), test};
        if (!workArea.isEmpty())
            arguments = QStringList{QStringLiteral("--work-area"), workArea} + arguments;
        program.start(QStringLiteral(PONDRAKE_RUN_ON_SCREEN), arguments);
        QVERIFY(program.waitForStarted());
        // Bounds a hang only: a whole sanitizer start-up on a loaded machine.
        QVERIFY(program.waitForFinished(240000));
        const QByteArray output = program.readAll();
        // Passes only on a normal exit with code 0; anything else shows the child's output.
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, output.constData());
    }
};

// Creates only a core application; windows open only in the child process.
QTEST_GUILESS_MAIN(TestWindowScale)

#include "tst_windowscale.moc"
