#include "GraphTestKit.h"
#include "ShellTestKit.h"
#include "application.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "multspinbox.h"
#include "paramspinbox.h"
#include "widgetdevice.h"
#include "widgetGraph.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A German system writes 1080.5 as "1.080,5".
const QLocale kGerman(QLocale::German, QLocale::Germany);

// A decimal comma, or a comma grouping thousands.
bool hasCommaNumber(const QString& text)
{
    static const QRegularExpression commaNumber(QStringLiteral("\\d,\\d"));
    return text.contains(commaNumber);
}

struct BoxCase
{
    const char* name;
    std::function<CParamSpinBox*()> make;
    int raw;
    const char* text;
};

const std::vector<BoxCase>& boxCases()
{
    auto mult = [](int type) {
        return [type] {
            auto* box = new CMultSpinBox;
            box->setType(type);
            return box;
        };
    };
    static const std::vector<BoxCase> cases = {
        {"gain with its unit", [] {
             auto* box = new COutGainSpinBox;
             box->setSuffix(QStringLiteral("dB"));
             return box;
         },
         59, "-10.5dB"},
        {"step gain", [] { return new CNUMGainSpinBox; }, 1, "-9.0"},
        {"band width", [] { return new CEQQSpinBox; }, 33, "1.414"},
        {"transfer input", [] { return new CMULTX; }, 181, "0.5"},
        {"tenths of a second", mult(82), 15, "1.5s"},
        {"half milliseconds", mult(89), 9, "4.5毫秒"},
    };
    return cases;
}

} // namespace

// The application reads and writes numbers the same on every system: with a point and no
// group separator. A German default locale stands for a German system (the toolkit takes the
// system's locale as its default until the program sets one).
class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }
    void init() { QLocale::setDefault(kGerman); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void parameterBoxes_writeAndReadAPoint_data();
    void parameterBoxes_writeAndReadAPoint();
    void graphTips_writeAPointWithoutGrouping();
    void window_writesEveryNumberWithAPoint();

private:
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestNumberFormat::parameterBoxes_writeAndReadAPoint_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < boxCases().size(); ++i)
        QTest::newRow(boxCases()[i].name) << int(i);
}

// The box's own text passes its validator and reads back as the value it shows.
void TestNumberFormat::parameterBoxes_writeAndReadAPoint()
{
    QFETCH(int, index);
    const BoxCase& entry = boxCases()[size_t(index)];
    const std::unique_ptr<CParamSpinBox> box(entry.make());
    box->setValue(entry.raw);
    QCOMPARE(box->text(), QString::fromUtf8(entry.text));
    QString text = box->text();
    int pos = text.size();
    QCOMPARE(box->validate(text, pos), QValidator::Acceptable);
    QCOMPARE(box->valueFromText(text), entry.raw);
}

void TestNumberFormat::graphTips_writeAPointWithoutGrouping()
{
    CWidgetGraph graph;
    dev()->setChannel(0);
    setBand(0, 0, 238, 300, 31, 0); // 1000 Hz, +6 dB, peak
    dev()->set_OutHPFFreq_value(0, 119);
    redraw();
    QCOMPARE(graph.bandPoint(0).tipText(), QStringLiteral("1000.0Hz\n6.0dB\nBW:0.991"));
    QCOMPARE(graph.highPassPoint().tipText(), QStringLiteral("101.0Hz\n\n"));
    setBand(0, 0, 238, 300, 31, 3); // low-pass: the frequency without decimals
    redraw();
    QCOMPARE(graph.bandPoint(0).tipText(), QStringLiteral("1000Hz\n\n"));
}

// The window as the program starts it: every number a label, button or box of any view shows
// is written with a point, Qt's own spin boxes' included.
void TestNumberFormat::window_writesEveryNumberWithAPoint()
{
    const std::unique_ptr<CMainWindow> window = startMainWindow();
    QCOMPARE(window->locale().decimalPoint(), QLatin1Char('.'));
    for (unsigned view = 0; view < 14; ++view) {
        dev()->notifyRefresh(235, int(view), 0);
        QCoreApplication::processEvents();
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                text = label->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                text = button->text();
            else if (const auto* box = qobject_cast<const QAbstractSpinBox*>(widget))
                text = box->text();
            QVERIFY2(!hasCommaNumber(text), qPrintable(widget->objectName() + QStringLiteral(": ") + text));
        }
    }
}

int runNumberFormatTests(int argc, char** argv)
{
    TestNumberFormat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_numberformat.moc"
