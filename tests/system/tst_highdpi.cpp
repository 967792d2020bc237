#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"

#include <QCoreApplication>
#include <QScreen>
#include <QtTest>

#include <memory>
#include <optional>

// The window as the program opens it on a screen of twice the pixel density.
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pictureWarnings.emplace();
        window = startMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanupTestCase()
    {
        window.reset();
        pictureWarnings.reset();
    }

    // Qt scales the window and its pictures with the screen; the window keeps the size it was
    // designed in, in device-independent pixels, beside fonts given in points.
    void scaling_isOnAndTheWindowKeepsItsDesignSize()
    {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
        QCOMPARE(window->devicePixelRatioF(), 2.0);
        QCOMPARE(window->size(), QSize(1014, 712));
    }

    // The offscreen screen, 800 x 600 device pixels, is 400 x 300 here: smaller than the window,
    // which opens at the top left of the available area, its title bar and top on screen.
    void window_opensInsideTheAvailableArea()
    {
        const QRect available = window->screen()->availableGeometry();
        QCOMPARE(available.size(), QSize(400, 300));
        QCOMPARE(window->frameGeometry().topLeft(), available.topLeft());
        QVERIFY(available.contains(window->geometry().topLeft()));
    }

private:
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler
};

int runHighDpiTests(int argc, char** argv)
{
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
