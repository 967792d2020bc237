#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "auxdialog.h"
#include "dialogabout.h"
#include "dialogchcopy.h"
#include "dialogcomm.h"
#include "dialogfrontlock.h"
#include "dialoginput.h"
#include "dialoglock.h"
#include "dialogmessage.h"
#include "dialogprog.h"
#include "dialogsec.h"
#include "formsystemlocka.h"
#include "formchtool.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A configuration write: item, value.
constexpr uint8_t kConfigWrite = 0xD1;

// Han characters, CJK punctuation and the full-width forms.
bool holdsCjk(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// What a widget shows as text: its tool tip, captions, titles, a spin box's text with its prefix,
// suffix or special text, a combo box's items, the tabs, the cells and headers of a view.
QStringList shownTexts(QWidget* widget)
{
    QStringList texts{widget->toolTip()};
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    else if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
        texts << box->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        texts << edit->displayText();
    else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
            texts << model->headerData(row, Qt::Vertical).toString();
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                texts << model->headerData(column, Qt::Horizontal).toString();
                texts << model->index(row, column, view->rootIndex()).data().toString();
            }
        }
    }
    return texts;
}

// The language key names the language it switches to: "中文" in the English window.
const QString kLanguageKey = QStringLiteral("btnChangeLanguage");

// The widgets on the screen (shown, and not clipped away by their parents) whose texts hold a
// CJK character, each as "object name: text".
QStringList cjkOnScreen(QWidget* top)
{
    QStringList found;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->visibleRegion().isEmpty() || widget->objectName() == kLanguageKey)
            continue;
        for (const QString& text : shownTexts(widget)) {
            if (holdsCjk(text))
                found << widget->objectName() + QStringLiteral(": ") + text;
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace

// The window in English: whatever page, view or menu page is shown, no text on the screen is
// Chinese, also after a connect and after the auxiliary output mode changes.
class TestEnglishWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { formchtool->channel_change(6); }

    void channelView_showsNoChinese_data();
    void channelView_showsNoChinese();
    void menuPage_showsNoChinese_data();
    void menuPage_showsNoChinese();
    void dialog_showsNoChinese_data();
    void dialog_showsNoChinese();
    void afterConnect_everyViewShowsNoChinese();
    void afterOutputModeSwitch_everyViewShowsNoChinese_data();
    void afterOutputModeSwitch_everyViewShowsNoChinese();

private:
    // Every channel view in turn, chosen as the channel bar does; the texts follow on the
    // window's next ticks.
    void verifyEveryView();
    void verifyShown(const QString& where);

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestEnglishWindow::initTestCase()
{
    pictureWarnings.emplace();
    peer = std::make_unique<PtyPeer>();
    topmolt->getProtocol()->setSerialPortName(peer->portName());
    window = startMainWindow(); // in English, as the program starts
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestEnglishWindow::cleanupTestCase()
{
    disconnectLink();
    window.reset();
    topmolt->getProtocol()->setSerialPortName(QString());
    peer.reset();
    pictureWarnings.reset();
}

void TestEnglishWindow::verifyShown(const QString& where)
{
    QStringList found;
    const auto noChinese = [&] {
        found = cjkOnScreen(window.get());
        return found.isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(noChinese(), qPrintable(where + QStringLiteral(": ") + found.join(QStringLiteral(" | "))),
                              3000);
}

void TestEnglishWindow::verifyEveryView()
{
    for (int view = 0; view <= 13; ++view) {
        formchtool->channel_change(unsigned(view));
        verifyShown(QStringLiteral("view %1").arg(view));
    }
}

void TestEnglishWindow::channelView_showsNoChinese_data()
{
    QTest::addColumn<int>("view");
    for (int view = 0; view <= 13; ++view)
        QTest::addRow("view %d", view) << view;
}

void TestEnglishWindow::channelView_showsNoChinese()
{
    QFETCH(int, view);
    formchtool->channel_change(unsigned(view));
    verifyShown(QStringLiteral("view %1").arg(view));
}

void TestEnglishWindow::menuPage_showsNoChinese_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("program manager") << 1;
    QTest::newRow("system settings") << 2;
}

void TestEnglishWindow::menuPage_showsNoChinese()
{
    QFETCH(int, page);
    IDEVICE* device = topmolt->getDevice();
    device->notifyRefresh(refresh::CMD_MENU_DISP, page, 0);
    verifyShown(QStringLiteral("menu page %1").arg(page));
    device->notifyRefresh(refresh::CMD_MENU_DISP, page, 0); // the same entry closes it
}

using DialogMaker = std::function<QWidget*(QWidget* page)>;
Q_DECLARE_METATYPE(DialogMaker)

void TestEnglishWindow::dialog_showsNoChinese_data()
{
    // Built as the program builds them: on the page container, the lock panel on its own.
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QString>("open"); // why the dialog still shows Chinese, until it is mended
    QTest::newRow("about") << DialogMaker([](QWidget* page) { return new DialogAbout(page); }) << QString();
    QTest::newRow("channel copy") << DialogMaker([](QWidget* page) { return new CDialogChCopy(page); }) << QString();
    QTest::newRow("communication") << DialogMaker([](QWidget* page) { return new DialogComm(page); }) << QString();
    QTest::newRow("input") << DialogMaker([](QWidget* page) { return new CDialogInput(page); }) << QString();
    QTest::newRow("lock") << DialogMaker([](QWidget* page) { return new CDialogLock(page); }) << QString();
    QTest::newRow("message") << DialogMaker([](QWidget* page) { return new CDialogMessage(page); }) << QString();
    QTest::newRow("program") << DialogMaker([](QWidget* page) { return new CDialogProg(page); }) << QString();
    QTest::newRow("effect") << DialogMaker([](QWidget* page) { return new AuxDialog(page); }) << QString();
    QTest::newRow("logo") << DialogMaker([](QWidget* page) { return new Dialogsec(page); }) << QString();
    QTest::newRow("front lock") << DialogMaker([](QWidget* page) { return new Dialogfrontlock(page); })
                                << QString();
    QTest::newRow("lock panel") << DialogMaker([](QWidget*) { return new FormSystemLockA(nullptr); })
                                << QString();
}

// Each tab of the dialog in turn, as the user opens them.
void TestEnglishWindow::dialog_showsNoChinese()
{
    QFETCH(DialogMaker, make);
    QFETCH(QString, open);
    const std::unique_ptr<QWidget> dialog(make(window->pageContainer()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const auto verifyDialog = [&](const QString& where) {
        if (!open.isEmpty())
            QEXPECT_FAIL("", qPrintable(open), Abort);
        QStringList found;
        QTRY_VERIFY2_WITH_TIMEOUT((found = cjkOnScreen(dialog.get())).isEmpty(),
                                  qPrintable(where + QStringLiteral(": ") + found.join(QStringLiteral(" | "))), 3000);
    };
    verifyDialog(QStringLiteral("first tab"));
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            verifyDialog(QStringLiteral("tab %1").arg(i));
        }
    }
}

void TestEnglishWindow::afterConnect_everyViewShowsNoChinese()
{
    FakeProcessor& processor = peer->processor();
    QVERIFY(connectLinkTo(peer->portName()));
    QVERIFY(waitUntilPeerQuiet(processor));
    verifyEveryView();
}

void TestEnglishWindow::afterOutputModeSwitch_everyViewShowsNoChinese_data()
{
    QTest::addColumn<QStringList>("menuEntries"); // the channel bar's output-mode entries chosen
    QTest::addColumn<int>("reportedMode");        // then a mode the processor reports, or -1
    QTest::newRow("PRE") << QStringList{"SubAction_sur_clicked"} << -1;
    QTest::newRow("PRE, then centre and subwoofer")
        << QStringList{"SubAction_sur_clicked", "SubAction_sub_clicked"} << -1;
    QTest::newRow("reported mode 2") << QStringList() << 2;
    QTest::newRow("reported mode 3") << QStringList() << 3;
}

void TestEnglishWindow::afterOutputModeSwitch_everyViewShowsNoChinese()
{
    QFETCH(QStringList, menuEntries);
    QFETCH(int, reportedMode);
    for (const QString& entry : menuEntries)
        QVERIFY(QMetaObject::invokeMethod(formchtool, entry.toLatin1().constData()));
    if (reportedMode >= 0)
        topmolt->getDevice()->notifyRefresh(refresh::cmd_disMode, 5, reportedMode);
    verifyEveryView();
    // The subwoofer mode chosen back goes out on the window's next tick; the row ends once it
    // has, so that nothing it sends is left for the tests after it.
    FakeProcessor& processor = peer->processor();
    processor.clearFrames();
    QVERIFY(QMetaObject::invokeMethod(formchtool, "SubAction_sub_clicked"));
    const auto auxModeSent = [&processor] {
        const QList<ReceivedFrame> frames = processor.receivedFrames();
        return std::any_of(frames.begin(), frames.end(), [](const ReceivedFrame& frame) {
            return frame.cmd == kConfigWrite && frame.payload == QByteArray::fromHex("2100");
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(auxModeSent(), 15000);
}

int runEnglishWindowTests(int argc, char** argv)
{
    TestEnglishWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_englishwindow.moc"
