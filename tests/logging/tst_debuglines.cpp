/*
 * Checks that the debug lines of each logging category appear only when asked for, by running this
 * same executable again as a child. Given the `--print-lines` marker, `main` runs `printLines`
 * instead of the tests. It turns on debug output if `--verbose` is present, then writes one debug
 * line per area and one warning. For each row, the parent sets the logging rules and message
 * pattern in the child's environment and compares the child's stderr line by line with the
 * expected list.
 */
#include "logcategories.h"

#include <QProcess>
#include <QtTest>

#include <cstring>

namespace {

using CategoryFunction = const QLoggingCategory& (*)();

// The order here must match `kEveryArea`, because the emitted lines are compared in order with
// lines built from that list.
const CategoryFunction kAreas[] = {lcLink, lcLinkBytes, lcDevice, lcShell,
                                   lcControls, lcPages, lcPrograms, lcSettings};

// Must be the first argument; `main` checks only `argv[1]` for it.
const char* const kPrintLinesMode = "--print-lines";

// The child: starts as the program does (the option read before the application object
// exists) and writes one debug line per area and one warning.
int printLines(int argc, char** argv)
{
    // Checked before `QCoreApplication` exists, the same way the program starts, so the setting is
    // in place before any rules are read.
    if (verboseRequested(argc, argv))
        showDebugLines();
    QCoreApplication app(argc, argv);
    for (CategoryFunction area : kAreas)
        qCDebug(area, "a line");
    // The warning is printed in every row, so each expected list ends with it.
    qCWarning(lcLink, "a warning");
    return 0;
}

// Builds lines in the shape that `QT_MESSAGE_PATTERN` gives below: type, category, then the
// message.
QStringList debugLines(const QStringList& areas)
{
    QStringList lines;
    for (const QString& area : areas)
        lines << QStringLiteral("debug %1: a line").arg(area);
    return lines;
}

const QStringList kEveryArea = {"pondrake.link",     "pondrake.link.bytes", "pondrake.device",
                                "pondrake.shell",    "pondrake.controls",   "pondrake.pages",
                                "pondrake.programs", "pondrake.settings"};

} // namespace

class TestDebugLines : public QObject
{
    Q_OBJECT
private slots:
    void start_printsDebugLinesOnlyWhenAsked_data();
    void start_printsDebugLinesOnlyWhenAsked();
};

void TestDebugLines::start_printsDebugLinesOnlyWhenAsked_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("rules"); // QT_LOGGING_RULES, unset when empty
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain start") << QStringList() << QString() << QStringList();
    QTest::newRow("--verbose") << QStringList{"--verbose"} << QString() << debugLines(kEveryArea);
    QTest::newRow("--verbose after another argument")
        << QStringList{"file.sgd", "--verbose"} << QString() << debugLines(kEveryArea);
    QTest::newRow("no dashes is no option") << QStringList{"verbose"} << QString() << QStringList();
    QTest::newRow("one area by the rules")
        << QStringList() << QStringLiteral("pondrake.link.debug=true") << debugLines({"pondrake.link"});
    // The same list with only the byte-level category removed, still in emission order.
    QStringList allButBytes = kEveryArea;
    allButBytes.removeOne(QStringLiteral("pondrake.link.bytes"));
    QTest::newRow("--verbose, the rules drop the byte lines")
        << QStringList{"--verbose"} << QStringLiteral("pondrake.link.bytes.debug=false")
        << debugLines(allButBytes);
    // The wildcard rule turns off debug output from every area even with `--verbose`, leaving only
    // the warning.
    QTest::newRow("--verbose, the rules turn every area off")
        << QStringList{"--verbose"} << QStringLiteral("pondrake.*.debug=false") << QStringList();
}

void TestDebugLines::start_printsDebugLinesOnlyWhenAsked()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, rules);
    QFETCH(QStringList, expected);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited rule settings are removed so the developer's own environment cannot change what
    // the child prints.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    // With this pattern each line reads, for example, "debug <category>: a line", matching
    // `debugLines`.
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type} %{category}: %{message}"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList{kPrintLinesMode} + arguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);

    // Qt's default handler writes to stderr; `SkipEmptyParts` drops the empty piece after the
    // final newline.
    const QStringList lines = QString::fromUtf8(child.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, expected + QStringList{"warning pondrake.link: a warning"});
}

int main(int argc, char** argv)
{
    // Only the child is started with the marker first, so a normal test run always falls through
    // to QTest.
    if (argc > 1 && std::strcmp(argv[1], kPrintLinesMode) == 0)
        return printLines(argc, argv);
    QCoreApplication app(argc, argv);
    TestDebugLines test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_debuglines.moc"
