/*
 * Checks that LazyPopupComboBox puts off building its popup but still ends up like a plain
 * QComboBox. Each row of kChanges is applied to a box on a Page. The tests count the popup windows
 * among the box's children before and after showPopup. They compare an opened popup's item texts,
 * view font, delegate class and view style sheet, and the size hints, with a plain box given the
 * same change. A last test builds the popup first and then checks that a later font reaches the
 * popup's window at once.
 */
#include "lazypopupcombobox.h"

#include <QAbstractItemView>
#include <QtTest>

namespace {

// Every Page adds these three items in this order, and the opened-popup test expects the popup's
// model rows to match them exactly.
const QStringList kItems = {QStringLiteral("平直"), QStringLiteral("12dB/oct"), QStringLiteral("24dB/oct")};

QFont largeFont()
{
    // The family and the 20-point size are read back in builtPopup_takesALaterFontAtOnce, so
    // changing either means changing that test too.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(20);
    return font;
}

// A combo box on a page, as the forms place them.
template <class Box>
struct Page
{
    Page()
    {
        // The box is a child of the page, so the page deletes it; the fixed geometry lets a lazy
        // box and a plain box start alike.
        box = new Box(&page);
        box->addItems(kItems);
        box->setGeometry(10, 10, 120, 24);
        page.resize(200, 60);
    }
    QWidget page;
    Box* box;
};

// What the forms do to their combo boxes while they are built; each makes the box larger.
// Under a style sheet the popup keeps the font its window had when it was built, so a font
// change made before any sheet applies builds it at once, as QComboBox does; everything else
// waits for the popup to be opened.
struct Change
{
    const char* name;
    // True for rows that leave the popup unbuilt once the page is shown; false where the change
    // must build it at once.
    bool waitsForTheOpening;
    void (*apply)(QWidget& page, QComboBox& box);
};

const QString kBoxSheet = QStringLiteral("color: rgb(255, 255, 255); background-color: rgb(63, 63, 63);");
const QString kPaddingSheet = QStringLiteral("QComboBox { padding: 8px; }");

const Change kChanges[] = {
    {"style sheet on the box", true, [](QWidget&, QComboBox& box) { box.setStyleSheet(kPaddingSheet); }},
    {"style sheet on the page", true, [](QWidget& page, QComboBox&) { page.setStyleSheet(kPaddingSheet); }},
    {"style sheet on the page, then font and style sheet on the box", true,
     [](QWidget& page, QComboBox& box) {
         // With the page's sheet set first, the box's font change already falls under a sheet, so
         // this row waits even though the font comes before the box's own sheet.
         page.setStyleSheet(QStringLiteral("background-image: url(:none.png);"));
         box.setFont(largeFont());
         box.setStyleSheet(kBoxSheet);
     }},
    {"style sheet, then font on the box", true,
     [](QWidget&, QComboBox& box) {
         box.setStyleSheet(kBoxSheet);
         box.setFont(largeFont());
     }},
    {"font on the box", false, [](QWidget&, QComboBox& box) { box.setFont(largeFont()); }},
    {"font on the page", false, [](QWidget& page, QComboBox&) { page.setFont(largeFont()); }},
    {"font, then style sheet on the box", false,
     [](QWidget&, QComboBox& box) {
         box.setFont(largeFont());
         box.setStyleSheet(kBoxSheet);
     }},
    {"font, style sheet, font on the box", false,
     [](QWidget&, QComboBox& box) {
         // This first font comes before any sheet, so it is what makes this row build at once; the
         // second font then differs from it in family and size.
         box.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
         box.setStyleSheet(kBoxSheet);
         box.setFont(largeFont());
     }},
};

// The popup is the only window among a combo box's children.
int popupWindows(const QComboBox& box)
{
    const auto children = box.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Counts the box's direct children that are windows: 0 means the popup is not built yet and 1
    // that it is; a second one would fail every comparison with 1.
    return int(std::count_if(children.begin(), children.end(), [](const QWidget* child) { return child->isWindow(); }));
}

QStringList viewTexts(const QComboBox& box)
{
    QStringList texts;
    // Calling view() on the lazy box builds the popup, as builtPopup_takesALaterFontAtOnce shows,
    // so this is only called once the popup is open.
    const QAbstractItemModel* model = box.view()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

} // namespace

class LazyPopupComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void change_buildsThePopupOnlyWhenItMustKeepTheFont_data() { changeRows(); }
    void change_buildsThePopupOnlyWhenItMustKeepTheFont();
    void opened_popupAsAPlainComboBoxGivenTheSameChange_data() { changeRows(); }
    void opened_popupAsAPlainComboBoxGivenTheSameChange();
    void change_afterTheHintsWereTaken_hintsAsAPlainComboBox_data() { changeRows(); }
    void change_afterTheHintsWereTaken_hintsAsAPlainComboBox();
    void builtPopup_takesALaterFontAtOnce_data();
    void builtPopup_takesALaterFontAtOnce();

private:
    static void changeRows();
};

// Shared by the three change tests: one row per kChanges entry, named by its name and carrying its
// index, so adding an entry adds a row to each of them.
void LazyPopupComboBoxTest::changeRows()
{
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(kChanges)); ++i)
        QTest::newRow(kChanges[i].name) << i;
}

void LazyPopupComboBoxTest::change_buildsThePopupOnlyWhenItMustKeepTheFont()
{
    QFETCH(int, change);
    Page<LazyPopupComboBox> page;
    kChanges[change].apply(page.page, *page.box);
    page.page.show();
    // The count is taken only once the page is exposed, so any building done while showing or
    // polishing has already happened.
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    QCOMPARE(popupWindows(*page.box), kChanges[change].waitsForTheOpening ? 0 : 1);

    // Opening must leave exactly one popup window, whether or not it was built before.
    page.box->showPopup();
    QCOMPARE(popupWindows(*page.box), 1);
    QVERIFY(page.box->view()->isVisible());
    page.box->hidePopup();
}

void LazyPopupComboBoxTest::opened_popupAsAPlainComboBoxGivenTheSameChange()
{
    QFETCH(int, change);
    Page<LazyPopupComboBox> lazy;
    Page<QComboBox> plain;
    // Here both pages are shown before the change, unlike in the first test, so the change reaches
    // boxes that are already visible.
    for (QWidget* page : {&lazy.page, &plain.page}) {
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    kChanges[change].apply(lazy.page, *lazy.box);
    kChanges[change].apply(plain.page, *plain.box);

    lazy.box->showPopup();
    plain.box->showPopup();
    QCOMPARE(viewTexts(*lazy.box), kItems);
    // Fonts are compared through toString, so every attribute must match, not only the family.
    QCOMPARE(lazy.box->view()->font().toString(), plain.box->view()->font().toString());
    QCOMPARE(lazy.box->itemDelegate()->metaObject()->className(), plain.box->itemDelegate()->metaObject()->className());
    QCOMPARE(lazy.box->view()->styleSheet(), plain.box->view()->styleSheet());
    lazy.box->hidePopup();
    plain.box->hidePopup();
}

void LazyPopupComboBoxTest::change_afterTheHintsWereTaken_hintsAsAPlainComboBox()
{
    QFETCH(int, change);
    Page<LazyPopupComboBox> lazy;
    Page<QComboBox> plain;
    // Hints are read before the change and the pages are never shown, so the checks below test how
    // each box updates hints it has already handed out.
    const QSize before = lazy.box->sizeHint();
    QCOMPARE(before, plain.box->sizeHint());
    QCOMPARE(lazy.box->minimumSizeHint(), plain.box->minimumSizeHint());

    kChanges[change].apply(lazy.page, *lazy.box);
    kChanges[change].apply(plain.page, *plain.box);
    // Makes sure the change really grows the plain box, so the equal hints below cannot pass by
    // both boxes simply staying as they were.
    QVERIFY(plain.box->sizeHint().height() > before.height());
    QCOMPARE(lazy.box->sizeHint(), plain.box->sizeHint());
    QCOMPARE(lazy.box->minimumSizeHint(), plain.box->minimumSizeHint());
}

void LazyPopupComboBoxTest::builtPopup_takesALaterFontAtOnce_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("opened and closed") << true;
    QTest::newRow("built by asking for the view") << false;
}

void LazyPopupComboBoxTest::builtPopup_takesALaterFontAtOnce()
{
    QFETCH(bool, opened);
    Page<LazyPopupComboBox> page;
    // The sheet on the page puts the popup under a style sheet when it is built.
    page.page.setStyleSheet(kBoxSheet);
    page.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    if (opened) {
        page.box->showPopup();
        page.box->hidePopup();
    } else {
        // Asking for the view alone builds the popup, as the next check confirms.
        page.box->view();
    }
    QCOMPARE(popupWindows(*page.box), 1);

    // The popup's window takes the font; under a style sheet its list keeps the one it was built with.
    page.box->setFont(largeFont());
    const QFont popupFont = page.box->view()->window()->font();
    QCOMPARE(popupFont.pointSize(), 20);
    QCOMPARE(popupFont.family(), QStringLiteral("Liberation Sans"));
}

int runLazyPopupComboBoxTests(int argc, char** argv)
{
    LazyPopupComboBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lazypopupcombobox.moc"
