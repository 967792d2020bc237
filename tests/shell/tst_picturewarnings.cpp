#include "LinkTestKit.h"
#include "missingpicturewarnings.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A panel whose style sheet names a picture; Qt warns when it cannot load it, once for the
// panel and once for each child the rule reaches.
std::unique_ptr<QWidget> panelNaming(const QString& picture)
{
    auto panel = std::make_unique<QWidget>();
    panel->setStyleSheet(QStringLiteral("background-image: url(%1);").arg(picture));
    new QWidget(panel.get());
    new QWidget(panel.get());
    panel->resize(40, 40);
    panel->grab();
    return panel;
}

} // namespace

// Each missing picture is reported once while the filter is installed; other messages pass.
class TestPictureWarnings : public QObject
{
    Q_OBJECT

private slots:
    void missingPicture_isReportedOncePerPicture()
    {
        const QString first = QStringLiteral("Could not create pixmap from :/no/such/first.png");
        const QString second = QStringLiteral("Could not create pixmap from :/no/such/second.png");
        DebugCapture capture;
        {
            MissingPictureWarnings filter;
            panelNaming(QStringLiteral(":/no/such/first.png"));
            panelNaming(QStringLiteral(":/no/such/first.png"));
            panelNaming(QStringLiteral(":/no/such/second.png"));
            qWarning("unrelated warning");
            qWarning("unrelated warning");
            QCOMPARE(capture.warnings().count(first), 1);
            QCOMPARE(capture.warnings().count(second), 1);
            QCOMPARE(capture.warnings().count(QStringLiteral("unrelated warning")), 2);
        }
        // Removed, the filter lets every repeat through again.
        panelNaming(QStringLiteral(":/no/such/first.png"));
        QVERIFY(capture.warnings().count(first) > 2);
    }

    void newFilter_reportsEachPictureAgain()
    {
        const QString line = QStringLiteral("Could not create pixmap from :/no/such/third.png");
        DebugCapture capture;
        for (int run = 1; run <= 2; ++run) {
            MissingPictureWarnings filter;
            panelNaming(QStringLiteral(":/no/such/third.png"));
            QCOMPARE(capture.warnings().count(line), run);
        }
    }
};

int runPictureWarningTests(int argc, char** argv)
{
    TestPictureWarnings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturewarnings.moc"
