/*
 * Tests the tool bar and the channel bar: the captions in both languages, the about box, the help
 * files, the menu entries, the lock button, mode switching and the connect button picture. A
 * language change shows only on the device's next notifyTimeOut tick, so the tests click, tick and
 * then compare. A FormProg serves as testformprogmangent for the whole run. init clears the
 * refresh log and the caught URLs, sets language 0 and ticks once, and cleanup disconnects and
 * sets language 0 again. The help tests read the URLs from the UrlCatcher and the warnings from
 * scriptedPrompt, so no real viewer or box opens.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "dialogabout.h"
#include "formchtool.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "pagepointers.h"
#include "popupstyle.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

// How many different colours a shown window has on the screen: a pop-up that draws nothing but
// its background has one.
int coloursOnScreen(QWidget* window)
{
    // Grabs the window's area from the screen, so the count reflects what was actually drawn
    // there.
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    // The set counts each distinct pixel value once; every one of the width × height pixels is
    // inserted.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

class ToolBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        page = std::make_unique<FormProg>();
        testformprogmangent = page.get();
        bar = std::make_unique<FormToolButton>();
        channelBar = std::make_unique<FormChTool>();
    }

    void cleanupTestCase()
    {
        channelBar.reset();
        bar.reset();
        testformprogmangent = nullptr;
        page.reset();
    }

    void init()
    {
        log.clear();
        catcher.urls.clear();
        topmolt->getDevice()->SetLanguage(0);
        topmolt->getDevice()->notifyTimeOut();
    }

    // Pop-ups under the transparent containers of the forms must still draw their texts.
    void popups_drawTheirTexts()
    {
        QWidget central;
        // A fully transparent background, like the forms' containers. Style sheets cascade to
        // child widgets, including the bars' menus.
        central.setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
        auto* toolBar = new FormToolButton(&central);
        auto* channels = new FormChTool(&central);
        central.show();

        QList<QMenu*> menus = toolBar->findChildren<QMenu*>() + channels->findChildren<QMenu*>();
        // The two bars hold three menus between them.
        QCOMPARE(menus.size(), 3);
        for (QMenu* menu : menus) {
            menu->popup(QPoint(10, 10));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            // More than 20 colours means text was drawn. On failure the message names the menu by
            // the text of its first action.
            QVERIFY2(coloursOnScreen(menu) > 20, qPrintable(menu->actions().first()->text()));
            menu->hide();
        }

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Online"), QStringLiteral("Data is error."),
                        QMessageBox::Ok, toolBar);
        // The box gets kOpaquePopupSheet explicitly, the way the program's own boxes are expected
        // to get it.
        box.setStyleSheet(QLatin1String(kOpaquePopupSheet));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(coloursOnScreen(&box) > 20);
    }

    void cleanup()
    {
        disconnectLink();
        topmolt->getDevice()->SetLanguage(0);
    }

    void languageButton_switchesEveryCaptionOnTheNextTick()
    {
        QCOMPARE(captions(), englishCaptions());
        QCOMPARE(aboutBoxTexts(), QStringList({"About", "Version: 5.1.0", "Pondrake", "OK"}));

        channelBarButton("btnChangeLanguage")->click();
        // Right after the click the captions are still English, because the switch waits for the
        // tick.
        QCOMPARE(captions(), englishCaptions());
        topmolt->getDevice()->notifyTimeOut();
        QCOMPARE(captions(), QStringList({"菜单", "设备设置", "模式管理", "帮助", "关于", "音乐", "话筒", "回声", "混响",
                                          "主输出", "中置", "超低", "输出模式", "中置+超低", "PRE输出", "English"}));
        QCOMPARE(aboutBoxTexts(), QStringList({"关于", "版本：5.1.0", "Pondrake", "确定"}));

        channelBarButton("btnChangeLanguage")->click();
        topmolt->getDevice()->notifyTimeOut();
        QCOMPARE(captions(), englishCaptions());
    }

    void twoLanguageClicksWithinOneTick_leaveTheCaptions()
    {
        channelBarButton("btnChangeLanguage")->click();
        // Two clicks before the same tick cancel out, so the tick leaves the English captions.
        channelBarButton("btnChangeLanguage")->click();
        topmolt->getDevice()->notifyTimeOut();
        QCOMPARE(captions(), englishCaptions());
    }

    void aboutBox_hidesItsHelpButton()
    {
        DialogAbout box;
        box.show();
        QVERIFY(!box.findChild<QPushButton*>(QStringLiteral("btn_help"))->isVisible());
        // The box keeps its fixed 350×209 size, with the help button hidden.
        QCOMPARE(box.size(), QSize(350, 209));
    }

    void aboutEntry_runsTheBoxAndFreesIt()
    {
        QString shownTitle;
        // The zero timer fires inside the modal loop that the menu entry starts; it checks the box
        // and presses OK so that trigger() can return.
        QTimer::singleShot(0, this, [&shownTitle] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<DialogAbout*>(modal));
            shownTitle = modal->windowTitle();
            modal->findChild<QPushButton*>(QStringLiteral("btn_about_ok"))->click();
        });
        menuAction(3)->trigger();
        QCOMPARE(shownTitle, QStringLiteral("About"));
        // No DialogAbout is left as a child of the bar once the box is closed.
        QVERIFY(bar->findChildren<DialogAbout*>().isEmpty());
    }

    void helpFiles_openBesideTheProgram()
    {
        const FileBesideProgram help(QStringLiteral("Help.chm"));
        const FileBesideProgram book(QStringLiteral("Hearthbook.pdf"));
        // Help is entry 2 of the menu, and the box's help slot opens the book; both URLs point
        // into the program's folder, in that order.
        menuAction(2)->trigger();
        DialogAbout box;
        QMetaObject::invokeMethod(&box, "on_btn_help_clicked");

        const QDir folder(QCoreApplication::applicationDirPath());
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(folder.absoluteFilePath("Help.chm")),
                                            QUrl::fromLocalFile(folder.absoluteFilePath("Hearthbook.pdf"))}));
    }

    void helpEntry_withoutTheFile_saysWhichFileAndWhere_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // %1: the program's folder
        QTest::newRow("English") << 0 << "Help" << "The help file Help.chm is missing.\nIt was looked for in the folder %1.";
        QTest::newRow("Chinese") << 1 << "帮助" << "找不到帮助文件 Help.chm。\n查找的文件夹：%1";
    }

    void helpEntry_withoutTheFile_saysWhichFileAndWhere()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const QString folder = QCoreApplication::applicationDirPath();
        // Removes a Help.chm left behind by an earlier run, so that the missing-file path is
        // taken.
        QFile::remove(QDir(folder).absoluteFilePath(QStringLiteral("Help.chm"))); // left by a crashed run
        topmolt->getDevice()->SetLanguage(uchar(language));
        topmolt->getDevice()->notifyTimeOut();
        // Cleared after the tick, so that the only recorded prompt is the help warning.
        scriptedPrompt().shown.clear();

        menuAction(2)->trigger();

        QCOMPARE(catcher.urls, QList<QUrl>());
        QCOMPARE(scriptedPrompt().shown.size(), 1);
        const ScriptedPrompt::Shown& box = scriptedPrompt().shown.first();
        QCOMPARE(box.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(box.title, title);
        // The folder appears with native separators, put in place of %1.
        QCOMPARE(box.text, text.arg(QDir::toNativeSeparators(folder)));
    }

    void menuEntries_openTheirPages_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("page");
        // Entry 0 opens page 2 and entry 1 opens page 1; the page is the second value of the 228
        // refresh.
        QTest::newRow("Setting") << 0 << 2;
        QTest::newRow("Mode") << 1 << 1;
    }

    void menuEntries_openTheirPages()
    {
        QFETCH(int, entry);
        QFETCH(int, page);
        menuAction(entry)->trigger();
        QCOMPARE(log.eventsOf(refresh::CMD_MENU_DISP), QList<RefreshLog::Event>({{228, page, 0}}));
    }

    void lockButton_followsTheFunctionLock()
    {
        QPushButton* lockButton = bar->findChild<QPushButton*>(QStringLiteral("btnlock"));
        // Bit 0x04 of status byte 2 makes the lock button read "Unlock". Each caption change,
        // including the one from the language switch, shows only after a tick.
        topmolt->getDevice()->Set_Status(2, 0x04);
        topmolt->getDevice()->notifyTimeOut();
        QCOMPARE(lockButton->text(), QStringLiteral("Unlock"));
        topmolt->getDevice()->SetLanguage(1);
        topmolt->getDevice()->notifyTimeOut();
        QCOMPARE(lockButton->text(), QStringLiteral("解锁"));
        topmolt->getDevice()->Set_Status(2, 0);
        topmolt->getDevice()->notifyTimeOut();
        QCOMPARE(lockButton->text(), QStringLiteral("加锁"));
    }

    void modeSwitchWhileOffline_startsNoProgramRead()
    {
        QElapsedTimer clock;
        clock.start();
        // Offline, the mode switch returns almost at once and leaves the delay time at 0.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_SWITCH_MODE, 0, 0);
        // A program read would poll the device for ten seconds before giving up; the bound is a
        // generous hang bound well below that.
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(topmolt->getDevice()->Get_delaytime(), 0);
    }

    void modeSwitchWhileOnline_readsProgram0Again()
    {
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        topmolt->getDevice()->notifyRefresh(refresh::CMD_SWITCH_MODE, 0, 0);
        // Online, the switch sends one read per block of program 0 and raises one display refresh.
        QCOMPARE(commandsOf(peer.processor()), QVector<int>(kProgBlockCount, 0xF1).toList());
        QCOMPARE(log.eventsOf(refresh::CMD_DISP_DATA).size(), 1);
    }

    void disconnectReply_showsTheOfflinePicture()
    {
        QPushButton* connectButton = bar->findChild<QPushButton*>(QStringLiteral("btnConnect"));
        bar->set_online_pic(1);
        // With the online picture set to 1 the button shows the offline image, and the disconnect
        // notice switches it to the online image.
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_offline_2.png")));
        topmolt->getDevice()->notifyRefresh(refresh::CMD_DISCONNECT, 0, 0);
        QVERIFY(connectButton->styleSheet().contains(QLatin1String(":/ve/VE/btn_online_3.png")));
    }

private:
    QAction* menuAction(int index) const
    {
        // The entries are taken by index: 0 Setting, 1 Mode, 2 Help, 3 About.
        return bar->findChild<QPushButton*>(QStringLiteral("btnabout"))->menu()->actions().at(index);
    }

    QPushButton* channelBarButton(const char* name) const
    {
        return channelBar->findChild<QPushButton*>(QLatin1String(name));
    }

    QStringList captions() const
    {
        // The order matches englishCaptions: the menu button, its four entries, the eight
        // channel-bar buttons, the actions of SubSelcet's menu, then the language button.
        QStringList texts = {bar->findChild<QPushButton*>(QStringLiteral("btnabout"))->text()};
        for (int entry = 0; entry < 4; ++entry)
            texts << menuAction(entry)->text();
        for (const char* name : {"btnmusic", "btnmike", "echoButton", "revButton", "btnmain", "btncenter", "btnsub",
                                 "SubSelcet"})
            texts << channelBarButton(name)->text();
        for (QAction* action : channelBarButton("SubSelcet")->menu()->actions())
            texts << action->text();
        texts << channelBarButton("btnChangeLanguage")->text();
        return texts;
    }

    static QStringList englishCaptions()
    {
        return {"Menu", "Setting", "Mode", "Help", "About", "Music", "Mic", "Echo", "Revb",
                "OutL/R", "Center", "Sub.W", "Switch", "Cent+Sub", "PRE", "中文"};
    }

    // Title, version, model and OK caption of the box the menu entry opens.
    QStringList aboutBoxTexts() const
    {
        // A fresh box, parented to the bar, in the current language; it is destroyed when the call
        // returns.
        DialogAbout box(bar.get());
        box.language_run(topmolt->getDevice()->GetLanguage());
        return {box.windowTitle(), box.findChild<QLabel*>(QStringLiteral("label_5"))->text(),
                box.findChild<QLabel*>(QStringLiteral("label_6"))->text(),
                box.findChild<QPushButton*>(QStringLiteral("btn_about_ok"))->text()};
    }

    PtyPeer peer;
    RefreshLog log;
    UrlCatcher catcher;
    std::unique_ptr<FormProg> page;
    std::unique_ptr<FormToolButton> bar;
    std::unique_ptr<FormChTool> channelBar;
};

int runToolBarTests(int argc, char** argv)
{
    ToolBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolbarviews.moc"
