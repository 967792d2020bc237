/*
 * Checks the settings pages inside one running main window that every test of the class shares.
 * Start-up must publish the container's pages through the global page pointers. The program
 * manager's whole-unit export and import must go through the system settings page's tables. The
 * tool bar's lock button must hide both settings pages. The window is built once in initTestCase
 * and torn down in cleanupTestCase, so each test that opens a link also disconnects it. The fake
 * processor behind a pseudo-terminal peer supplies the control tables read at connect.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "formdevicesetup.h"
#include "formprog.h"
#include "formsystemlocka.h"
#include "formsystemsetup.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Builds kControlTableSize bytes counting up from first, one step per byte; the char conversion
// wraps past 0xFF. Different starting values let the infrared and RS-232 tables be told apart
// inside one compared file.
QByteArray countingTable(int first)
{
    QByteArray bytes;
    for (int i = 0; i < kControlTableSize; ++i)
        bytes.append(char(first + i));
    return bytes;
}

} // namespace

// The settings pages in the running program: built by the container, published by start-up,
// serving the program manager's whole-unit backup, hidden by the tool bar's lock button.
class SettingsStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The warnings hook is in place before the window starts, so start-up's messages already
        // meet it.
        pictureWarnings.emplace();
        // Clears prompts recorded by earlier runs so that later counts start from zero.
        scriptedPrompt().shown.clear();
        window = startMainWindow();
    }

    void cleanupTestCase()
    {
        // The link goes down before the window is destroyed, and the warnings hook is released
        // last, the reverse of set-up.
        disconnectLink();
        window.reset();
        pictureWarnings.reset();
    }

    void startup_publishesTheSettingsPages()
    {
        CWidgetDevice* container = window->pageContainer();
        // Start-up must have set the global page pointers to the very instances the container
        // built.
        QCOMPARE(testformsystemsetup, container->formsystemsetup);
        QCOMPARE(testformdevicesetup, container->Formdevicesetup);
        QCOMPARE(testformdevicesetup->objectName(), QStringLiteral("Formdevicesetup"));
        // The program page is compared through the reader interface it is published as.
        QCOMPARE(testformprogmangent, static_cast<IProgramReader*>(container->formprog));
        QVERIFY(qobject_cast<FormSystemLockA*>(container->formsystemlocka));
        QVERIFY(container->formsystemlocka->isHidden());
    }

    void wholeUnitExport_carriesTheTablesReadAtConnect()
    {
        PtyPeer peer;
        peer.processor().setControlTable(FakeProcessor::Table::Infrared, countingTable(0x40));
        peer.processor().setControlTable(FakeProcessor::Table::Rs232, countingTable(0x90));
        QVERIFY(connectLinkTo(peer.portName()));
        // The receive flag is zeroed before each read, so reaching 100 within five seconds can
        // only come from the reply to this request.
        topmolt->set_rxflag(0);
        topmolt->getDevice()->Send_CMD_EXT_COMM_PARA_READ();
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->get_rxflag()), 100, 5000);
        topmolt->set_rxflag(0);
        topmolt->getDevice()->Send_CMD_IRDA_PARA_READ();
        QTRY_COMPARE_WITH_TIMEOUT(int(topmolt->get_rxflag()), 100, 5000);

        // Quick polling keeps the export from waiting on the default transfer timers.
        FormProg* programs = programPageWithQuickTransfers();
        QTemporaryDir folder;
        scriptedPrompt().fileName = folder.filePath("unit.adf");
        programs->findChild<QPushButton*>("btn_allsavefile")->click();
        QFile file(folder.filePath("unit.adf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file begins with 64 bytes of the infrared table and then 64 of the RS-232 table,
        // here 0x40..0x7F followed by 0x90..0xCF. So the tables read from the unit at connect are
        // the ones written.
        QCOMPARE(file.read(128), countingTable(0x40).left(64) + countingTable(0x90).left(64));
        disconnectLink();
    }

    // Start-up makes the settings page the program manager's table source: a whole-unit export
    // writes the tables the page holds (here opened from table files, apart from the unit's),
    // and a whole-unit import shows the file's tables on the page.
    void wholeUnitBackup_goesThroughTheSettingsPagesTables()
    {
        PtyPeer peer;
        peer.processor().setControlTable(FakeProcessor::Table::Infrared, countingTable(0x40));
        peer.processor().setControlTable(FakeProcessor::Table::Rs232, countingTable(0x90));
        QVERIFY(connectLinkTo(peer.portName()));
        QTemporaryDir folder;
        QWidget* settings = window->pageContainer()->formsystemsetup;
        const auto openTableFile = [&](const char* button, const QString& name, const QByteArray& table) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(table) == table.size());
            file.close();
            scriptedPrompt().fileName = file.fileName();
            settings->findChild<QPushButton*>(button)->click();
        };
        // Opening table files gives the page tables that differ from the unit's 0x40 and 0x90
        // ones, so the export below shows which source it used.
        openTableFile("btn_fileopen", "remote.kcf", countingTable(0x10));
        openTableFile("btn_open_rs232", "commands.ks2", countingTable(0x60));
        const auto shown = [settings](const char* box) { return settings->findChild<QSpinBox*>(box)->value(); };
        QCOMPARE(shown("spinbox_IR1"), 0x10);

        FormProg* programs = programPageWithQuickTransfers();
        const QString unitPath = folder.filePath("unit.adf");
        scriptedPrompt().fileName = unitPath;
        auto* exportButton = programs->findChild<QPushButton*>("btn_allsavefile");
        QTRY_VERIFY(exportButton->isEnabled()); // once the page's tick has seen the link up
        exportButton->click();
        QFile unit(unitPath);
        QVERIFY(unit.open(QIODevice::ReadWrite));
        QCOMPARE(unit.read(128), countingTable(0x10).left(64) + countingTable(0x60).left(64));

        // The file's tables (their first 64 bytes) on the page, the rest of each as it was.
        QVERIFY(unit.seek(0));
        // Overwrites the first 128 bytes in place with tables counting from 0x20 and 0xA0, leaving
        // the rest of the file as exported.
        unit.write(countingTable(0x20).left(64) + countingTable(0xA0).left(64));
        unit.close();
        scriptedPrompt().fileName = unitPath;
        programs->findChild<QPushButton*>("btn_allopenfile")->click();
        QCOMPARE(shown("spinbox_IR1"), 0x20);
        QCOMPARE(shown("spinbox_IRb12"), 0x20 + 63); // byte 63
        QCOMPARE(shown("spinbox_IRs8"), 0x10 + 64);  // byte 64, the page's own
        QCOMPARE(shown("spinbox_st1"), 0xA0);
        disconnectLink();
    }

    void lockButton_hidesTheSettingsPages()
    {
        CWidgetDevice* container = window->pageContainer();
        // Both pages are shown first, so a hidden state afterwards can only come from the lock
        // button.
        for (QWidget* page : {static_cast<QWidget*>(container->formsystemsetup),
                              static_cast<QWidget*>(container->Formdevicesetup)})
            page->show();
        window->findChild<QPushButton*>("btnlock")->click();
        QVERIFY(container->formsystemsetup->isHidden());
        QVERIFY(container->Formdevicesetup->isHidden());
    }

private:
    // The window's program manager, polling its transfers every 10 ms.
    FormProg* programPageWithQuickTransfers() const
    {
        // Both the read poll and the completeness poll are cut to 10 ms.
        ProgramTransferTiming quick;
        quick.readPollMs = 10;
        quick.completenessPollMs = 10;
        FormProg* programs = window->pageContainer()->formprog;
        programs->setTransferTiming(quick);
        return programs;
    }

    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

// Runs every slot of the class through QTest and returns qExec's result, zero when all pass.
int runSettingsStartupTests(int argc, char** argv)
{
    SettingsStartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstartup.moc"
