/*
 * Checks that blankSeparatedPatterns turns the ";" between patterns inside a filter's parentheses
 * into blanks, leaving the ";;" between whole filters alone, and that Qt's widget file dialog
 * given the result lists only the matching files. A table-driven slot compares the rewrite for
 * sample filters, including a single pattern and a null filter. A second slot fills a temporary
 * folder and polls the dialog's list view until it shows the expected names. runFileFilterTests
 * runs both slots with the given command-line arguments.
 */
#include "userprompt.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the names the dialog's list view shows and sorts them, so the comparison does not depend
// on model order; with no view or no model yet it returns an empty list, which QTRY_COMPARE simply
// retries.
QStringList listedNames(const QFileDialog& dialog)
{
    const auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QStringList names;
    const QAbstractItemModel* model = view->model();
    // Rows are counted under the view's root index, so only entries of the folder on display are
    // read.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

} // namespace

// The application's filters separate patterns with ";", which Qt's own file dialog reads as
// one pattern; the default prompt hands it blanks instead.
class FileFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void patterns_separatedByBlanksInsideParentheses_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("forQt");

        QTest::newRow("English picture filter") << QStringLiteral("Picture Files (*.bmp;*.jpg;*.png;*.JPEG)")
                                                << QStringLiteral("Picture Files (*.bmp *.jpg *.png *.JPEG)");
        QTest::newRow("Chinese picture filter") << QStringLiteral("打开图形文件 (*.bmp;*.jpg;*.png;*.JPEG)")
                                                << QStringLiteral("打开图形文件 (*.bmp *.jpg *.png *.JPEG)");
        QTest::newRow("two filters keep their separator") << QStringLiteral("A (*.a;*.b);;B (*.c)")
                                                          << QStringLiteral("A (*.a *.b);;B (*.c)");
        QTest::newRow("one pattern") << QStringLiteral("rs232 Files (*.ks2)") << QStringLiteral("rs232 Files (*.ks2)");
        // A null filter has nothing to rewrite and must come back null.
        QTest::newRow("none") << QString() << QString();
    }

    void patterns_separatedByBlanksInsideParentheses()
    {
        QFETCH(QString, filter);
        QFETCH(QString, forQt);
        QCOMPARE(blankSeparatedPatterns(filter), forQt);
    }

    void qtFileDialog_listsThePictures()
    {
        QTemporaryDir folder;
        // c.txt matches no pattern and must be absent from the listing, while a.bmp and b.png must
        // both appear.
        for (const char* name : {"a.bmp", "b.png", "c.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            // Opening for writing creates an empty file; the QFile closes it when it leaves the
            // loop body.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog(nullptr, QString(), folder.path(),
                           blankSeparatedPatterns(QStringLiteral("Picture Files (*.bmp;*.jpg;*.png;*.JPEG)")));
        // The widget dialog is forced because listedNames looks for its "listView" child.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setModal(false);
        dialog.show();

        // The dialog's listing fills in after it is shown, so it is polled for up to 10000 ms
        // instead of read once.
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(dialog), QStringList({"a.bmp", "b.png"}), 10000);
    }
};

int runFileFilterTests(int argc, char** argv)
{
    FileFilterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filefilter.moc"
