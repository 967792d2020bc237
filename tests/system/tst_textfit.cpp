#include "IDEVICE.h"
#include "RefreshRecorder.h"
#include "ShellTestKit.h"
#include "application.h"
#include "auxdialog.h"
#include "dialogabout.h"
#include "dialogchcopy.h"
#include "dialogcomm.h"
#include "dialogfrontlock.h"
#include "dialoginput.h"
#include "dialoginputstr.h"
#include "dialoglock.h"
#include "dialogmessage.h"
#include "dialogprog.h"
#include "dialogsec.h"
#include "formchtool.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A text and the width it needs and has, in pixels.
struct Fit
{
    QString text;
    int needs = 0;
    int room = 0;
};

// Label: its contents rectangle less its margin on both sides and its indent on the side the
// text is aligned to, as the label lays its text out. A label that wraps needs only its
// widest line (or unbreakable word) to fit.
Fit labelFit(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const int margin = label.margin();
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    int room = label.contentsRect().width() - 2 * margin;
    if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room -= indent;

    const QString text = label.text();
    const bool rich = label.textFormat() == Qt::RichText
                      || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    int needs;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label.wordWrap())
            document.setTextWidth(room);
        needs = int(std::ceil(document.idealWidth()));
    } else {
        const int mnemonic = label.buddy() ? Qt::TextShowMnemonic : 0;
        needs = label.wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap | mnemonic, text).width()
                    : metrics.size(mnemonic, text).width();
    }
    return {text, needs, room};
}

// Button, check box, radio button: the contents rectangle the widget's style (the style sheet
// where it has one) gives the label, right of a check box's or radio button's indicator and
// inside a push button's frame and padding, less the icon and its gap when there is one.
Fit buttonFit(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (const auto* push = qobject_cast<const QPushButton*>(&button); push && push->isFlat())
        option.features |= QStyleOptionButton::Flat;
    int room = button.style()->subElementRect(contents, &option, &button).width();
    if (!button.icon().isNull())
        room -= button.iconSize().width() + 4;
    const int needs = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text()).width();
    return {button.text(), needs, room};
}

// Group box: the title starts where the style places it (after the check box of a checkable
// box) and must end inside the box.
Fit groupBoxFit(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int needs = QFontMetrics(box.font()).size(Qt::TextShowMnemonic, box.title()).width();
    return {box.title(), needs, box.width() - std::max(label.left(), 0)};
}

std::optional<Fit> fitOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().isEmpty() ? std::nullopt : std::optional<Fit>(labelFit(*label));
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().isEmpty() ? std::nullopt : std::optional<Fit>(buttonFit(*button));
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return box->title().isEmpty() ? std::nullopt : std::optional<Fit>(groupBoxFit(*box));
    return std::nullopt;
}

// Shown now, or hidden only by itself under a shown parent: a state label such as "Bypassed"
// shows with its state, and its text must fit then too.
bool showsOrCouldShow(const QWidget& widget)
{
    if (widget.isVisible())
        return true;
    const QWidget* parent = widget.parentWidget();
    return parent && parent->isVisible() && widget.isHidden();
}

QString pathOf(const QWidget& widget)
{
    QStringList names;
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    }
    return names.join(QLatin1Char('/'));
}

// Texts still cut that widening cannot mend without moving their neighbours: each waits for a
// layout decision. The test fails when one of them fits again, so the list only shrinks.
struct OpenMisfit
{
    const char* widget;
    const char* text;
};

const OpenMisfit kOpenMisfits[] = {
    // Sub page: the release slider starts where the caption ends.
    {"crel", "Release Time(ms)"},
    // Music page: Designer's default titles on 21 and 41 pixel frames; cut on every platform.
    {"groupBox_4", "GroupBox"},
    {"groupBox_6", "GroupBox"},
    // Music page: placed by the page, beside the phase switch.
    {"label_phaser", "Music Right phase"},
    // Music page: the radio indicators take the room, the next button follows at once.
    {"radio_comp_on", "ON"},
    {"radio_comp_off", "OFF"},
    // Microphone page: the transfer curve starts at the caption's right edge.
    {"label_26", "Out"},
    {"radioButton_2", "OFF"},
    // Output channel editor: each band's slider starts under its number.
    {"peq_id_10", "10"},
    {"peq_id_11", "11"},
    {"peq_id_12", "12"},
    // Device settings: the box starts 5 pixels right of the caption; the Bluetooth name label is
    // 0 wide in its form.
    {"label_init_5", "效果初始音量"},
    {"label_50", "Pondrake_ABCDEFGH"},
    // Effect dialog: one caption column for every row; widening it moves every row.
    {"label_42", "回声到右声道音量"},
    {"label_47", "回声到左声道音量"},
    {"label_50", "回声抽头到混响音量"},
    {"label_51", "回声到右声道音量"},
    {"label_57", "回声到左声道音量"},
    {"label_58", "抽头到主左音量："},
    {"label_60", "回声抽头到混响音量"},
    {"label_76", "早期反射声/混响平衡"},
};

bool isOpen(const QWidget& widget, const QString& text)
{
    return std::any_of(std::begin(kOpenMisfits), std::end(kOpenMisfits), [&](const OpenMisfit& open) {
        return widget.objectName() == QLatin1String(open.widget) && text == QString::fromUtf8(open.text);
    });
}

IDEVICE* device()
{
    return topmolt->getDevice();
}

} // namespace

// Every text of every view, page and dialog fits its widget, in both languages, with the
// fonts the program sets up at start-up (the metric stand-ins for the forms' Windows fonts).
class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { misfits.clear(); }

    void everyText_fitsItsWidget_data();
    void everyText_fitsItsWidget();
    void openMisfits_areStillCut();

private:
    // Lets every page see the language and the view: each applies them on the tick.
    void settle();
    void check(const QWidget& root, const QString& where);
    void checkTabs(QWidget& root, const QString& where);
    void checkViews(uchar language);
    void checkMenuPages(uchar language);
    void checkDialogs(uchar language);

    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    std::unique_ptr<RefreshLog> ticks;
    std::unique_ptr<CMainWindow> window;
    QStringList misfits;
    QSet<QString> seenOpen;
};

void TestTextFit::initTestCase()
{
    pictureWarnings.emplace();
    window = startMainWindow();
    ticks = std::make_unique<RefreshLog>();
}

void TestTextFit::cleanupTestCase()
{
    ticks.reset();
    window.reset();
    device()->SetLanguage(0);
    pictureWarnings.reset();
}

void TestTextFit::settle()
{
    const int start = ticks->ticks();
    QTRY_VERIFY(ticks->ticks() >= start + 3);
    QCoreApplication::processEvents();
}

void TestTextFit::check(const QWidget& root, const QString& where)
{
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        if (!showsOrCouldShow(*widget))
            continue;
        const std::optional<Fit> fit = fitOf(*widget);
        if (!fit)
            continue;
        const bool open = isOpen(*widget, fit->text);
        if (open && fit->needs > fit->room)
            seenOpen.insert(widget->objectName() + fit->text);
        if (fit->needs <= fit->room || open)
            continue;
        const QString misfit = QStringLiteral("%1: %2 (%3, %4 x %5) \"%6\" needs %7 px, has %8")
                                   .arg(where, pathOf(*widget), QString::fromLatin1(widget->metaObject()->className()))
                                   .arg(widget->width())
                                   .arg(widget->height())
                                   .arg(fit->text)
                                   .arg(fit->needs)
                                   .arg(fit->room);
        if (!misfits.contains(misfit))
            misfits.append(misfit);
    }
}

// Each tab of each tab widget in turn.
void TestTextFit::checkTabs(QWidget& root, const QString& where)
{
    check(root, where);
    for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            check(*tabs, where + QStringLiteral(" tab ") + QString::number(i));
        }
        tabs->setCurrentIndex(current);
    }
}

void TestTextFit::checkViews(uchar language)
{
    FormChTool* bar = window->pageContainer()->formchtool;
    for (unsigned view = 0; view < FormChTool::kViewCount; ++view) {
        bar->channel_change(view);
        settle();
        checkTabs(*window, QStringLiteral("language %1 view %2").arg(language).arg(view));
    }
}

void TestTextFit::checkMenuPages(uchar language)
{
    CWidgetDevice* container = window->pageContainer();
    const QList<QPair<int, QWidget*>> pages{{0, container->Formdevicesetup},
                                            {1, container->formprog},
                                            {2, container->formsystemsetup}};
    for (const auto& [page, widget] : pages) {
        device()->notifyRefresh(228, page, 0); // opens the page
        settle();
        QVERIFY(widget->isVisible());
        checkTabs(*widget, QStringLiteral("language %1 menu page %2").arg(language).arg(page));
        device()->notifyRefresh(228, page, 0); // and closes it
    }
}

void TestTextFit::checkDialogs(uchar language)
{
    // Built as the program builds them: on a page of the window, the name dialog on its own.
    QWidget* page = window->pageContainer();
    const QList<QPair<const char*, std::function<QDialog*()>>> dialogs{
        {"DialogAbout", [page] { return new DialogAbout(page); }},
        {"CDialogChCopy", [page] { return new CDialogChCopy(page); }},
        {"DialogComm", [page] { return new DialogComm(page); }},
        {"CDialogInput", [page] { return new CDialogInput(page); }},
        {"CDialogLock", [page] { return new CDialogLock(page); }},
        {"CDialogMessage", [page] { return new CDialogMessage(page); }},
        {"CDialogProg", [page] { return new CDialogProg(page); }},
        {"AuxDialog", [page] { return new AuxDialog(page); }},
        {"Dialogsec", [page] { return new Dialogsec(page); }},
        {"Dialogfrontlock", [page] { return new Dialogfrontlock(page); }},
        {"DialogInputStr", [] { return new DialogInputStr(nullptr); }},
    };
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        settle();
        checkTabs(*dialog, QStringLiteral("language %1 %2").arg(language).arg(QLatin1String(name)));
    }
}

void TestTextFit::everyText_fitsItsWidget_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Chinese") << 1;
}

void TestTextFit::everyText_fitsItsWidget()
{
    QFETCH(int, language);
    device()->SetLanguage(uchar(language));
    settle();
    checkViews(uchar(language));
    checkMenuPages(uchar(language));
    checkDialogs(uchar(language));
    for (const QString& misfit : qAsConst(misfits))
        qWarning().noquote() << misfit;
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 texts are cut").arg(misfits.size())));
}

// Runs after the walk: every open misfit was met, still cut.
void TestTextFit::openMisfits_areStillCut()
{
    for (const OpenMisfit& open : kOpenMisfits) {
        const QString key = QLatin1String(open.widget) + QString::fromUtf8(open.text);
        QVERIFY2(seenOpen.contains(key), qPrintable(key + QStringLiteral(" fits now: take it off the list")));
    }
}

int runTextFitTests(int argc, char** argv)
{
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfit.moc"
