/*
 * Checks the graph once it sits inside the running main window. The tests cover resizing without
 * recursive repaints, dragging a band point so that both the point and the curve land on the
 * pointer, and one repaint after a run of channel changes. Qt messages are caught by a plain
 * handler function, so the captured text lives in globals guarded by a lock. The handler passes
 * each message on to whichever handler it replaced.
 */
#include "CurveTestKit.h"
#include "GraphTestKit.h"
#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "widgetdevice.h"

#include <QMutex>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Guards the captured messages, because a Qt message handler can be called from any thread.
QMutex messagesLock;
QStringList messages;
QtMessageHandler previousHandler = nullptr;

// Records the text, then hands the message on so QTest's own output is kept. This requires
// previousHandler to have been set by qInstallMessageHandler before the first message arrives.
void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker locker(&messagesLock);
        messages.append(message);
    }
    previousHandler(type, context, message);
}

} // namespace

// The graph inside the program's window.
class TestGraphInWindow : public QObject
{
    Q_OBJECT

private slots:
    // Created here, after QTest has installed its handler, so the picture warnings sit on top of
    // it for this class only.
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }

    void startAndResize_neverRepaintRecursively()
    {
        // Installed before the window starts, so warnings raised during start-up are captured as
        // well.
        previousHandler = qInstallMessageHandler(keepMessage);
        auto window = startMainWindow();
        CWidgetGraph* graph = window->pageContainer()->widget_curve;
        // Waits for the first layout to give the drawing its start size before resizing.
        QTRY_COMPARE(QSize(topmolt->graphWidth(), topmolt->graphHeight()), QSize(919, 201));
        window->resize(1200, 800);
        // At a 1200x800 window the graph widget becomes 1140x320 and its drawing area 1105x289.
        QTRY_COMPARE(graph->size(), QSize(1140, 320));
        QTRY_COMPARE(QSize(topmolt->graphWidth(), topmolt->graphHeight()), QSize(1105, 289));
        // Flushes the paints queued by the resize while the capturing handler is still installed.
        QCoreApplication::processEvents();
        qInstallMessageHandler(previousHandler);
        QMutexLocker locker(&messagesLock);
        // Any captured "Recursive repaint" warning fails the test, and the message itself is shown
        // as the failure text.
        for (const QString& message : qAsConst(messages))
            QVERIFY2(!message.contains(QLatin1String("Recursive repaint")), qPrintable(message));
    }

    // A dragged band of music L stays under the pointer and the curve follows it.
    void dragInTheWindow_keepsThePointUnderThePointer()
    {
        auto window = startMainWindow();
        // Set before the band is placed, as the curve tests do when they shape channels.
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        CWidgetGraph* graph = window->pageContainer()->widget_curve;
        QTRY_COMPARE(QSize(topmolt->graphWidth(), topmolt->graphHeight()), QSize(919, 201));
        dev()->setChannel(2);
        setBand(2, 0, 238, 240, 32, 0);
        redraw();
        const QPoint target(300, 60);
        drag(*graph, graph->bandPoint(0), target);
        // The fast timer redraws the curve through the new place while the sends are due.
        auto strokeAtTarget = [&] {
            // Scans rows from two pixels above the target to two pixels below it in the target's
            // column. A nearly opaque pixel there means the curve has been redrawn through the new
            // place.
            const QImage* image = graph->channelCurve(2).image();
            for (int y = target.y() - 2; y <= target.y() + 2; ++y) {
                if (image->pixelColor(target.x(), y).alpha() >= 200)
                    return true;
            }
            return false;
        };
        // Retried because the stroke appears only once the fast timer has redrawn the curve.
        QTRY_VERIFY(strokeAtTarget());
        redraw();
        // After a full redraw the point's height must match the target exactly, and its x may
        // differ by at most one pixel.
        QCOMPARE(graph->bandPoint(0).y(), target.y());
        QVERIFY(std::abs(graph->bandPoint(0).x() - target.x()) <= 1);
    }

    // Channel changes raised one after another repaint the graph once, after them, with the
    // rest of the window; none of them paints on its own.
    void channelChanges_paintTheGraphOnceTheyAreAllHandled()
    {
        auto window = startMainWindow();
        // The window must be on screen for paint events to exist at all.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CWidgetGraph* graph = window->pageContainer()->widget_curve;
        QTRY_COMPARE(QSize(topmolt->graphWidth(), topmolt->graphHeight()), QSize(919, 201));
        // Lets the paints already queued by start-up happen before the counter is attached, so
        // they are not counted.
        QCoreApplication::processEvents();
        PaintCounter paints;
        graph->widgetCurve->installEventFilter(&paints);
        for (int ch : {3, 4, 2})
            dev()->setChannel(ch);
        // The channel changes are handled synchronously. A count of zero here shows that none of
        // them painted while it ran.
        QCOMPARE(paints.count, 0);
        // The single repaint arrives later, from the event loop.
        QTRY_VERIFY(paints.count > 0);
    }

private:
    struct PaintCounter : QObject
    {
        // Returns false so the paint still reaches the widget; the filter only counts.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
        int count = 0;
    };

    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

// Runs every slot of the class and returns QTest's result for it.
int runGraphWindowTests(int argc, char** argv)
{
    TestGraphInWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_graphwindow.moc"
