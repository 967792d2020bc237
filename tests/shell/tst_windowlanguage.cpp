#include "IDEVICE.h"
#include "ShellTestKit.h"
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
#include "formchtool.h"
#include "formsystemlocka.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "widgetdevice.h"
#include "widgetstatus.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr uchar kEnglish = 0;
constexpr uchar kChinese = 1;

// One of the window's ticks, run at once, and what it leaves to the event loop: the pages set
// their captions, Qt's translator follows, and the windows take the language change, their
// layouts and their polish.
void tick()
{
    topmolt->getDevice()->notifyTimeOut();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void settle()
{
    tick();
    tick();
}

// The window as the channel bar's language key switches it: a click on the key.
void switchLanguage()
{
    auto* key = formchtool->findChild<QPushButton*>(QStringLiteral("btnChangeLanguage"));
    QVERIFY(key && key->isVisible());
    QTest::mouseClick(key, Qt::LeftButton);
    settle();
}

// What a widget draws, without the blinking caret of whatever box had the keyboard.
QImage picture(QWidget* widget)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    tick();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of one widget differ, and the widget drawn there, for the failure text.
QString differences(QWidget* top, const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2 against %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    QRect differing;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
    if (differing.isNull())
        return QString();
    QWidget* there = top->childAt(differing.center());
    return QStringLiteral("pixels differ in (%1, %2) %3x%4, at %5")
        .arg(differing.x())
        .arg(differing.y())
        .arg(differing.width())
        .arg(differing.height())
        .arg(there ? there->objectName() + QLatin1Char(' ') + QLatin1String(there->metaObject()->className())
                   : QStringLiteral("the window"));
}

struct Scene
{
    QString name;
    QImage picture;
};

// The parts of the window the user opens: channel views, and menu pages with their tabs.
enum class Part { FirstViews, LastViews, MenuPages };

void visitViews(CMainWindow& window, int first, int last, QList<Scene>& scenes)
{
    for (int view = first; view <= last; ++view) {
        formchtool->channel_change(unsigned(view));
        settle();
        scenes.append({QStringLiteral("view %1").arg(view), picture(&window)});
    }
}

void visitMenuPages(CMainWindow& window, QList<Scene>& scenes)
{
    IDEVICE* device = topmolt->getDevice();
    for (int page : {1, 2}) {
        device->notifyRefresh(refresh::CMD_MENU_DISP, page, 0);
        settle();
        QWidget* shown = page == 1 ? static_cast<QWidget*>(window.pageContainer()->formprog)
                                   : static_cast<QWidget*>(window.pageContainer()->formsystemsetup);
        scenes.append({QStringLiteral("menu page %1").arg(page), picture(&window)});
        for (QTabWidget* tab : shown->findChildren<QTabWidget*>()) {
            if (!tab->isVisible())
                continue;
            for (int i = 1; i < tab->count(); ++i) {
                tab->setCurrentIndex(i);
                settle();
                scenes.append({QStringLiteral("menu page %1, %2 tab %3").arg(page).arg(tab->objectName()).arg(i),
                               picture(&window)});
            }
            tab->setCurrentIndex(0);
        }
        device->notifyRefresh(refresh::CMD_MENU_DISP, page, 0); // the same entry closes it
    }
}

QList<Scene> visit(CMainWindow& window, Part part)
{
    QList<Scene> scenes;
    switch (part) {
    case Part::FirstViews:
        visitViews(window, 0, 6, scenes);
        break;
    case Part::LastViews:
        visitViews(window, 7, CWidgetDevice::kViewCount - 1, scenes);
        break;
    case Part::MenuPages:
        visitMenuPages(window, scenes);
        break;
    }
    formchtool->channel_change(6);
    settle();
    return scenes;
}

// A window as the program starts it, in the language given from its first tick on.
std::unique_ptr<CMainWindow> startWindowIn(uchar language)
{
    auto window = startMainWindow();
    topmolt->getDevice()->SetLanguage(language);
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    settle();
    return window;
}

// Each tab of a dialog, as the user opens them; the first stays current.
QList<Scene> dialogScenes(QWidget* dialog)
{
    QList<Scene> scenes{{QStringLiteral("as opened"), picture(dialog)}};
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        const int opened = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            scenes.append({QStringLiteral("%1 tab %2").arg(tabs->objectName()).arg(i), picture(dialog)});
        }
        tabs->setCurrentIndex(opened);
    }
    return scenes;
}

void verifySameScenes(QWidget* top, const QList<Scene>& expected, const QList<Scene>& actual)
{
    QStringList failures;
    if (actual.size() != expected.size())
        failures << QStringLiteral("%1 scenes against %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        const QString differ = differences(top, expected[i].picture, actual[i].picture);
        if (!differ.isEmpty())
            failures << expected[i].name + QStringLiteral(": ") + differ;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
}

QString languageName(uchar language)
{
    return language == kEnglish ? QStringLiteral("English") : QStringLiteral("Chinese");
}

using DialogMaker = std::function<QWidget*(QWidget* page)>;

} // namespace

Q_DECLARE_METATYPE(DialogMaker)
Q_DECLARE_METATYPE(Part)

// One language per window: a window switched to the other language and back is, pixel for
// pixel, the window started in its language, and Qt's own texts speak the window's language.
class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pictureWarnings.emplace(); }
    void cleanupTestCase() { pictureWarnings.reset(); }

    void windowSwitchedAwayAndBack_drawsAsStartedIn_data();
    void windowSwitchedAwayAndBack_drawsAsStartedIn();
    void dialogSwitchedAwayAndBack_drawsAsOpenedIn_data();
    void dialogSwitchedAwayAndBack_drawsAsOpenedIn();
    void qtOwnTexts_followTheWindowLanguage();
    void statusLine_showsEveryTextWhole_data();
    void statusLine_showsEveryTextWhole();
    void statusLine_switchShowsTheLastTextInTheNewLanguage();

private:
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestWindowLanguage::windowSwitchedAwayAndBack_drawsAsStartedIn_data()
{
    QTest::addColumn<uchar>("language");
    QTest::addColumn<Part>("part");
    const std::pair<const char*, Part> parts[] = {
        {"views 0 to 6", Part::FirstViews}, {"views 7 to 13", Part::LastViews}, {"menu pages", Part::MenuPages}};
    for (uchar language : {kEnglish, kChinese}) {
        for (const auto& [name, part] : parts)
            QTest::addRow("%s, %s", qPrintable(languageName(language)), name) << language << part;
    }
}

// The views and pages are first shown in the other language, where the pages polish their
// hidden widgets; back in the start language every one draws as in the window started in it.
void TestWindowLanguage::windowSwitchedAwayAndBack_drawsAsStartedIn()
{
    QFETCH(uchar, language);
    QFETCH(Part, part);
    QList<Scene> started;
    {
        const std::unique_ptr<CMainWindow> window = startWindowIn(language);
        QVERIFY(window);
        started = visit(*window, part);
    }
    const std::unique_ptr<CMainWindow> window = startWindowIn(language);
    QVERIFY(window);
    switchLanguage();
    QCOMPARE(topmolt->getDevice()->GetLanguage(), uchar(language == kEnglish ? kChinese : kEnglish));
    visit(*window, part);
    switchLanguage();
    QCOMPARE(topmolt->getDevice()->GetLanguage(), language);
    verifySameScenes(window.get(), started, visit(*window, part));
}

void TestWindowLanguage::dialogSwitchedAwayAndBack_drawsAsOpenedIn_data()
{
    // Built as the program builds them: on the page container, the lock panel on its own.
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<uchar>("language");
    const std::pair<const char*, DialogMaker> dialogs[] = {
        {"about", [](QWidget* page) { return new DialogAbout(page); }},
        {"channel copy", [](QWidget* page) { return new CDialogChCopy(page); }},
        {"communication", [](QWidget* page) { return new DialogComm(page); }},
        {"input", [](QWidget* page) { return new CDialogInput(page); }},
        {"lock", [](QWidget* page) { return new CDialogLock(page); }},
        {"message", [](QWidget* page) { return new CDialogMessage(page); }},
        {"program", [](QWidget* page) { return new CDialogProg(page); }},
        {"effect", [](QWidget* page) { return new AuxDialog(page); }},
        {"logo", [](QWidget* page) { return new Dialogsec(page); }},
        {"front lock", [](QWidget* page) { return new Dialogfrontlock(page); }},
        {"lock panel", [](QWidget*) { return new FormSystemLockA(nullptr); }},
    };
    for (const auto& [name, make] : dialogs) {
        for (uchar language : {kEnglish, kChinese})
            QTest::addRow("%s, %s", name, qPrintable(languageName(language))) << make << language;
    }
}

// A dialog open while the language key switches the window away and back draws as the dialog
// opened in its language; its tabs are first opened in the other language.
void TestWindowLanguage::dialogSwitchedAwayAndBack_drawsAsOpenedIn()
{
    QFETCH(DialogMaker, make);
    QFETCH(uchar, language);
    const std::unique_ptr<CMainWindow> window = startWindowIn(language);
    QVERIFY(window);
    const auto open = [&] {
        std::unique_ptr<QWidget> dialog(make(window->pageContainer()));
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            dialog.reset();
        settle();
        return dialog;
    };
    QList<Scene> opened;
    {
        const std::unique_ptr<QWidget> dialog = open();
        QVERIFY(dialog);
        opened = dialogScenes(dialog.get());
    }
    const std::unique_ptr<QWidget> dialog = open();
    QVERIFY(dialog);
    switchLanguage();
    dialogScenes(dialog.get());
    switchLanguage();
    verifySameScenes(dialog.get(), opened, dialogScenes(dialog.get()));
}

// The file dialogs and message boxes Qt draws for the program: their texts as Qt's Chinese
// translation has them while the window is Chinese, Qt's English again after the switch back.
void TestWindowLanguage::qtOwnTexts_followTheWindowLanguage()
{
    const std::unique_ptr<CMainWindow> window = startWindowIn(kEnglish);
    QVERIFY(window);
    // The file dialogs' titles, field captions and column headers, its replace question, and
    // the buttons of Qt's dialogs.
    const std::pair<const char*, const char*> texts[] = {
        {"QFileDialog", "Save As"},
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},
        {"QFileDialog", "Files of type:"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
        {"QFileSystemModel", "Name"},
        {"QFileSystemModel", "Size"},
        {"QFileSystemModel", "Date Modified"},
        {"QPlatformTheme", "Save"},
        {"QPlatformTheme", "Open"},
        {"QPlatformTheme", "Cancel"},
        {"QPlatformTheme", "&Yes"},
        {"QPlatformTheme", "&No"},
    };
    const auto translated = [&] {
        QStringList shown;
        for (const auto& [context, text] : texts)
            shown << QCoreApplication::translate(context, text);
        return shown;
    };
    QStringList english;
    for (const auto& text : texts)
        english << QString::fromLatin1(text.second);
    QCOMPARE(translated(), english);

    switchLanguage();
    const QStringList chinese = translated();
    // In simplified characters, as the window's own texts are.
    QCOMPARE(chinese.first(), QStringLiteral("另存为"));
    for (int i = 0; i < chinese.size(); ++i) {
        QVERIFY2(chinese[i] != english[i], qPrintable(english[i]));
        QVERIFY2(chinese[i].contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
                 qPrintable(chinese[i]));
    }

    switchLanguage();
    QCOMPARE(translated(), english);
}

void TestWindowLanguage::statusLine_showsEveryTextWhole_data()
{
    QTest::addColumn<uchar>("language");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    // What the link and the port finder report, a port with a long name included.
    const QStringList english = {"Offline", "Search Device...", "Searched on ttyUSB0", "No Device.", "Send is OK",
                                 "Connected", "Disconnect"};
    const QStringList chinese = {"", "查找设备...", "发现设备 ttyUSB0.", "没有发现设备.", "发送成功", "连机成功",
                                 "离线"};
    for (uchar language : {kEnglish, kChinese}) {
        for (int i = 0; i < english.size(); ++i)
            QTest::addRow("%s, %s", qPrintable(languageName(language)), qPrintable(english[i]))
                << language << english[i] << chinese[i];
    }
}

// The whole text lies inside the label and inside what the tool bar shows of it; the English
// window draws it in its Latin face.
void TestWindowLanguage::statusLine_showsEveryTextWhole()
{
    QFETCH(uchar, language);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    const std::unique_ptr<CMainWindow> window = startWindowIn(language);
    QVERIFY(window);
    auto* status = window->findChild<CWidgetStatus*>(QStringLiteral("widget"));
    QVERIFY(status && status->isVisible());
    status->setTexts(english, chinese, language);
    QCoreApplication::processEvents();
    QLabel* label = status->lblStatus;
    QCOMPARE(label->text(), QStringLiteral("  ") + (language == kEnglish ? english : chinese));
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    QVERIFY2(needed <= label->contentsRect().width(), qPrintable(QString::number(needed)));
    QVERIFY2(needed <= label->visibleRegion().boundingRect().right() + 1, qPrintable(QString::number(needed)));
    if (language == kEnglish)
        QCOMPARE(QFontInfo(label->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
}

// "Send is OK" in the English window reads "发送成功" as soon as the window is Chinese.
void TestWindowLanguage::statusLine_switchShowsTheLastTextInTheNewLanguage()
{
    const std::unique_ptr<CMainWindow> window = startWindowIn(kEnglish);
    QVERIFY(window);
    auto* status = window->findChild<CWidgetStatus*>(QStringLiteral("widget"));
    QVERIFY(status);
    showWording(*status, statustext::kSendOk, kEnglish);
    QCoreApplication::processEvents();
    QCOMPARE(status->lblStatus->text(), QStringLiteral("  Send is OK"));
    switchLanguage();
    QCOMPARE(status->lblStatus->text(), QStringLiteral("  发送成功"));
    switchLanguage();
    QCOMPARE(status->lblStatus->text(), QStringLiteral("  Send is OK"));
}

int runWindowLanguageTests(int argc, char** argv)
{
    TestWindowLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlanguage.moc"
