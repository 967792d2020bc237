#include "CurveTestKit.h"
#include "GraphTestKit.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <memory>

// The graph's drawing pixel for pixel: the grid and the curves of a few channels as the graph
// has always drawn them (data/graph-curves.png), and the same picture whatever way the graph
// took to its state. Only the curve layer is compared (the points and their tips carry text,
// whose pixels depend on the fonts of the machine); the points are compared by place and tip.

namespace {

constexpr QSize kDrawingSize(919, 201);
constexpr QSize kGraphSize(954, 232);

// Every channel shaped: bands of all four types and several widths, none flat, and both
// crossovers on, with slopes and rounded roll-offs of every kind between them.
void shapeEveryChannel()
{
    zt_READ_DATA.data[zt::sub_oper_mode] = 1;
    for (int ch = 0; ch < kOutChannelCount; ++ch) {
        dev()->setEQPeqgeq(ch, 0);
        dev()->setEQAllbypass(ch, 0);
        for (int j = 0; j < PEQCH_MAX[size_t(ch)]; ++j) {
            setBand(ch, j, 60 + 23 * j + ch, 180 + 17 * ((j + ch) % 7), 4 + 3 * j, (j + ch) % 4);
            dev()->setOutEQBypass(ch, j, 0);
        }
        for (int j = 0; j < 31; ++j)
            dev()->set_OutGEQGain_value(ch, j, 200 + 13 * ((j + ch) % 6));
        dev()->set_OutHPFFreq_value(ch, 80 + 3 * ch);
        dev()->set_OutHPFSlope_value(ch, uchar(1 + ch));
        dev()->set_OutLPFFreq_value(ch, ch == 4 ? 200 : 330 - ch);
        dev()->set_OutLPFSlope_value(ch, uchar(20 + ch));
    }
}

QImage curveLayer(CWidgetGraph& graph)
{
    graph.widgetCurve->setHoverHidden(1);
    QImage image = graph.widgetCurve->grab().toImage().convertToFormat(QImage::Format_RGB32);
    graph.widgetCurve->setHoverHidden(0);
    return image;
}

// Where two pictures first differ, for the failure message; empty when they are the same.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

struct PointPicture
{
    QPoint place;
    QString tip;
    bool drawn;
    bool operator==(const PointPicture& other) const
    {
        return place == other.place && tip == other.tip && drawn == other.drawn;
    }
};

QList<PointPicture> pointsOf(const CWidgetGraph& graph)
{
    QList<PointPicture> points;
    auto add = [&points](const CHoverPoint& point) {
        points.append({placeOf(point), point.tipText(), point.isDrawn()});
    };
    for (int j = 0; j < CWidgetGraph::kBandPoints; ++j)
        add(graph.bandPoint(j));
    add(graph.highPassPoint());
    add(graph.lowPassPoint());
    return points;
}

void sendKey(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestGraphPixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        size = std::make_unique<GraphSizeScope>(kDrawingSize.width(), kDrawingSize.height());
        for (uchar item : {23, 24, 25, 26, 27, 28, 29})
            dev()->set_CMD_CFG_PARA(item, 60);
    }

    void cleanupTestCase() { size.reset(); }

    void init()
    {
        for (int link : {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link, zt::sur_L_sur_R_link})
            zt_READ_DATA.data[link] = 0;
        for (uchar index : {0, 1, 2, 3})
            dev()->Set_Status(index, 0);
        dev()->notifyRefresh(refresh::cmd_disMode, 5, 0);
        shapeEveryChannel();
    }

    // Microphone A, the subwoofer, surround L and reverb in graphic mode, one under the other.
    void curves_drawAsTheyAlwaysHave()
    {
        CWidgetGraph graph;
        graph.resize(kGraphSize);
        dev()->setEQPeqgeq(11, 1);
        const int channels[] = {0, 4, 9, 11};
        QImage actual(kDrawingSize.width() - 8, kDrawingSize.height() * int(std::size(channels)), QImage::Format_RGB32);
        QImage layer;
        for (size_t i = 0; i < std::size(channels); ++i) {
            dev()->setChannel(channels[i]);
            layer = curveLayer(graph);
            QPainter(&actual).drawImage(0, layer.height() * int(i), layer);
        }
        QCOMPARE(actual.width(), layer.width());

        const QString expectedPath = QStringLiteral(CURVES_TEST_DATA "/graph-curves.png");
        const QImage expected = QImage(expectedPath).convertToFormat(QImage::Format_RGB32);
        const QString difference = firstDifference(actual, expected);
        if (!difference.isEmpty()) {
            const QString actualPath = QDir::temp().filePath(QStringLiteral("graph-curves.png"));
            actual.save(actualPath);
            QFAIL(qPrintable(QStringLiteral("%1 (this drawing: %2)").arg(difference, actualPath)));
        }
    }

    // A graph that has been through channel changes, drags, keys, mode switches, an output mode
    // and a new drawing size paints each channel as one built for that state alone.
    void everyWayToAState_paintsAsAFreshGraph()
    {
        CWidgetGraph graph;
        graph.resize(kGraphSize);
        for (int ch = 0; ch < kOutChannelCount; ++ch)
            dev()->setChannel(ch);
        dev()->setChannel(0);
        drag(graph, graph.bandPoint(2), QPoint(300, 40));
        drag(graph, graph.highPassPoint(), QPoint(150, 70));
        for (int i = 0; i < 7; ++i)
            dev()->notifyTimeOut();
        dev()->setEQIndex(5);
        sendKey(&graph, Qt::Key_Right);
        sendKey(&graph, Qt::Key_Up);
        dev()->setChannel(2);
        graph.on_radioButton_geq_clicked();
        dev()->setChannel(3);
        dev()->setChannel(2);
        graph.on_radioButton_peq_clicked();
        dev()->setChannel(4);
        dev()->notifyRefresh(refresh::cmd_disMode, 5, 1);
        dev()->setEQAllbypass(7, 1);
        dev()->setOutEQBypass(9, 3, 1);
        {
            GraphSizeScope smaller(800, 180);
            graph.resize(kGraphSize - QSize(1, 0));
            graph.grab();
            dev()->setChannel(9);
        }
        graph.resize(kGraphSize);
        graph.grab();

        CWidgetGraph fresh;
        fresh.resize(kGraphSize);
        dev()->notifyRefresh(refresh::cmd_disMode, 5, 1); // the output mode reaches a graph by refresh only
        for (int ch = 0; ch < kOutChannelCount; ++ch) {
            dev()->setChannel(ch);
            const QString difference = firstDifference(curveLayer(graph), curveLayer(fresh));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("channel %1: %2").arg(ch).arg(difference)));
            QVERIFY2(pointsOf(graph) == pointsOf(fresh), qPrintable(QStringLiteral("channel %1").arg(ch)));
        }
    }

private:
    std::unique_ptr<GraphSizeScope> size;
};

int runGraphPixelTests(int argc, char** argv)
{
    TestGraphPixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_graphpixels.moc"
