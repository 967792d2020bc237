#include "IDEVICE.h"
#include "ShellTestKit.h"
#include "formchtool.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "startview.h"
#include "topmolt.h"

#include <QDir>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Every line that reaches the terminal while one of these lives: what the logging rules let
// through, below the filters the program installs over it.
class TerminalLines
{
public:
    TerminalLines() { previous = qInstallMessageHandler(keep); }
    ~TerminalLines() { qInstallMessageHandler(previous); }
    TerminalLines(const TerminalLines&) = delete;
    TerminalLines& operator=(const TerminalLines&) = delete;

    static QStringList lines()
    {
        QMutexLocker locker(&lock);
        return QStringList(kept.cbegin(), kept.cend());
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& line)
    {
        QMutexLocker locker(&lock);
        kept.push_back(line);
    }

    static inline QMutex lock;
    static inline std::vector<QString> kept;
    QtMessageHandler previous;
};

// Differing pixels of two pictures of one size.
int differingPixels(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* leftRow = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* rightRow = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            count += leftRow[x] != rightRow[x];
    }
    return count;
}

// Whether the window's heartbeat goes to sleep: the pages show all they have been given.
bool settles(const CMainWindow& window)
{
    return QTest::qWaitFor([&] { return !window.isTicking(); }, 60000);
}

} // namespace

// What a plain start shows: the window as the README pictures it, and not a line on the
// terminal, however the user goes through the views.
class TestStartView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        terminal.emplace();
        pictureWarnings.emplace(); // over the terminal, as the program has it
        window = showSettledStartView();
    }
    void cleanupTestCase()
    {
        window.reset();
        pictureWarnings.reset();
        terminal.reset();
    }

    void plainStart_printsNothing()
    {
        const QStringList printed = TerminalLines::lines();
        QVERIFY2(printed.isEmpty(), qPrintable(printed.join(QLatin1Char('\n'))));
    }

    // The README's picture is drawn by scripts/make-screenshot; after a change to the window's
    // look, that script draws it again.
    void startView_isTheReadmePicture()
    {
        const QImage readme(QStringLiteral(PONDRAKE_README_PICTURE));
        QVERIFY(!readme.isNull());
        const QImage shown = window->grab().toImage();
        const QString shownFile = QDir::current().absoluteFilePath(QStringLiteral("start-view.png"));
        if (shown.size() != readme.size()) {
            shown.save(shownFile);
            QFAIL(qPrintable(QStringLiteral("the start view (%1) is %2 x %3, the README's picture %4 x %5")
                                 .arg(shownFile)
                                 .arg(shown.width())
                                 .arg(shown.height())
                                 .arg(readme.width())
                                 .arg(readme.height())));
        }
        const int differing = differingPixels(shown, readme);
        if (differing != 0) {
            shown.save(shownFile);
            QFAIL(qPrintable(QStringLiteral("the start view (%1) differs from the README's picture in %2 pixels; "
                                            "scripts/make-screenshot draws it again")
                                 .arg(shownFile)
                                 .arg(differing)));
        }
    }

    // The forms and pages name no picture the bundle lacks, in any view or menu page. A fresh
    // filter reports again what the start may have reported already.
    void everyView_printsNothing()
    {
        pictureWarnings.reset();
        pictureWarnings.emplace();
        const int before = TerminalLines::lines().size();
        const auto printedSince = [before] { return TerminalLines::lines().mid(before).join(QLatin1Char('\n')); };
        for (unsigned view = 0; view < FormChTool::kViewCount; ++view) {
            formchtool->channel_change(view);
            QVERIFY(settles(*window));
            QVERIFY2(printedSince().isEmpty(), qPrintable(QStringLiteral("view %1: ").arg(view) + printedSince()));
        }
        for (int page = 0; page <= 2; ++page) {
            topmolt->getDevice()->notifyRefresh(refresh::CMD_MENU_DISP, page, 0); // opens the menu page
            QVERIFY(settles(*window));
            topmolt->getDevice()->notifyRefresh(refresh::CMD_MENU_DISP, page, 0); // and closes it
            QVERIFY(settles(*window));
            QVERIFY2(printedSince().isEmpty(), qPrintable(QStringLiteral("menu page %1: ").arg(page) + printedSince()));
        }
    }

private:
    std::optional<TerminalLines> terminal;
    std::optional<MissingPictureWarnings> pictureWarnings;
    std::unique_ptr<CMainWindow> window;
};

int main(int argc, char** argv)
{
    return runShellTestProgram(argc, argv, {{"StartView", [](int argc, char** argv) {
                                                 TestStartView test;
                                                 return QTest::qExec(&test, argc, argv);
                                             }}});
}

#include "tst_startview.moc"
