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
#include "formsystemlocka.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "topmolt.h"
#include "widgetdevice.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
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

// A text, the width it needs and has, in pixels, and where the widget draws it.
struct Fit
{
    QString text;
    int needs = 0;
    int room = 0;
    QRect drawn; // in the widget's coordinates; wider than the widget when the text is cut
};

// Where a text of a width and height lies in a box by an alignment. Its height is kept inside
// the widget where the widget is high enough, so the glyphs' leading does not count as cut.
QRect placed(const QRect& box, Qt::Alignment alignment, int width, int height, const QRect& widget)
{
    int x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() + 1 - width;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    int y = box.top() + (box.height() - height) / 2;
    if (alignment & Qt::AlignTop)
        y = box.top();
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() + 1 - height;
    QRect text(x, y, width, height);
    const QRect within(text.left(), widget.top(), text.width(), widget.height());
    if (widget.height() > 0)
        text &= within;
    return text;
}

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
    QSize needs;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label.wordWrap())
            document.setTextWidth(room);
        needs = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    } else {
        const int mnemonic = label.buddy() ? Qt::TextShowMnemonic : 0;
        needs = label.wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap | mnemonic, text).size()
                    : metrics.size(mnemonic, text);
    }
    QRect box = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    if (indent > 0 && (label.alignment() & Qt::AlignLeft))
        box.setLeft(box.left() + indent);
    else if (indent > 0 && (label.alignment() & Qt::AlignRight))
        box.setRight(box.right() - indent);
    return {text, needs.width(), room, placed(box, label.alignment(), needs.width(), needs.height(), label.rect())};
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
    QRect box = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull())
        box.setLeft(box.left() + button.iconSize().width() + 4);
    const QSize needs = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
    const Qt::Alignment alignment = contents == QStyle::SE_PushButtonContents ? Qt::AlignCenter
                                                                               : Qt::AlignLeft | Qt::AlignVCenter;
    return {button.text(), needs.width(), box.width(), placed(box, alignment, needs.width(), needs.height(), button.rect())};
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
    const int left = std::max(label.left(), 0);
    return {box.title(), needs, box.width() - left, QRect(left, label.top(), needs, label.height()) & QRect(left, 0, needs, box.height())};
}

// How much of a text its widget and the widget's ancestors leave on the screen: each ancestor
// clips its children to its own rectangle, up to the window's edge.
enum class Sight { Whole, Cut, Unseen };

struct Clip
{
    Sight sight = Sight::Whole;
    QString by; // the ancestor that cuts it
};

Clip clipOf(const QWidget& widget, const QRect& drawn)
{
    if (widget.width() <= 0 || widget.height() <= 0)
        return {Sight::Unseen, widget.objectName()}; // Qt paints no widget without an area
    if (widget.isVisible() && !widget.visibleRegion().intersects(drawn & widget.rect()))
        return {Sight::Unseen, widget.objectName()};
    const QWidget* window = widget.window();
    QRect text = drawn.translated(widget.mapTo(window, QPoint(0, 0)));
    Clip clip;
    for (const QWidget* ancestor = &widget; ancestor != window;) {
        ancestor = ancestor->parentWidget();
        const QRect room(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
        const QRect left = text & room;
        if (left.isEmpty())
            return {Sight::Unseen, ancestor->objectName()};
        if (left != text && clip.sight == Sight::Whole)
            clip = {Sight::Cut, ancestor->objectName()};
        text = left;
    }
    // What another widget covers where the text's shown part lies is not on the screen.
    const QWidget* top = window->childAt(text.center());
    if (clip.sight == Sight::Cut && top && top != &widget && !widget.isAncestorOf(top))
        return {Sight::Unseen, top->objectName()};
    return clip;
}

// Spin box: its value with prefix and suffix, or its special text, in the field its arrows
// leave, less the field's text margins and the two pixels the field keeps on either side.
Fit spinBoxFit(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    const QRect box = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                          .adjusted(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
    const QString text = field.displayText();
    const QSize needs = QFontMetrics(field.font()).size(Qt::TextSingleLine, text);
    return {text, needs.width(), box.width(), placed(box, field.alignment(), needs.width(), needs.height(), field.rect())};
}

std::optional<Fit> fitOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().isEmpty() ? std::nullopt : std::optional<Fit>(labelFit(*label));
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().isEmpty() ? std::nullopt : std::optional<Fit>(buttonFit(*button));
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return box->title().isEmpty() ? std::nullopt : std::optional<Fit>(groupBoxFit(*box));
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget);
        field && qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()))
        return field->displayText().isEmpty() ? std::nullopt : std::optional<Fit>(spinBoxFit(*field));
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
    const char* text; // none: whatever value the box shows
};

const OpenMisfit kOpenMisfits[] = {
    // Effect dialog: one caption column for every row; widening it moves every row.
    {"label_42", "回声到右声道音量"},
    {"label_47", "回声到左声道音量"},
    {"label_51", "回声到右声道音量"},
    {"label_57", "回声到左声道音量"},
    {"label_76", "早期反射声/混响平衡"},
    {"spinBox_echo_delay", "100毫秒"},
    {"spinBox_echo_delay_2", "100毫秒"},
    // Delay and dynamics page: the limiter threshold boxes, beside their sliders in the panel of
    // the subwoofer view and at the right edge of the page in its own view.
    {"compSpinBox_25", "-40.0dB"},
    {"compSpinBox_13", "-40.0dB"},
    {"compSpinBox_14", "-40.0dB"},
};

// The name a text goes by: a spin box's field goes by its box's.
QString nameOf(const QWidget& widget)
{
    if (qobject_cast<const QLineEdit*>(&widget) && qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()))
        return widget.parentWidget()->objectName();
    return widget.objectName();
}

const OpenMisfit* openMisfit(const QWidget& widget, const QString& text)
{
    const auto open = std::find_if(std::begin(kOpenMisfits), std::end(kOpenMisfits), [&](const OpenMisfit& o) {
        return nameOf(widget) == QLatin1String(o.widget) && (!o.text || text == QString::fromUtf8(o.text));
    });
    return open == std::end(kOpenMisfits) ? nullptr : open;
}

QString keyOf(const OpenMisfit& open)
{
    return QLatin1String(open.widget) + QString::fromUtf8(open.text ? open.text : "");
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
    void bandFrequencyBoxes_showTheirWidestValueWhole_data();
    void bandFrequencyBoxes_showTheirWidestValueWhole();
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
        // A text its ancestors hide whole is not on the screen; a text they cut is.
        const Clip clip = clipOf(*widget, fit->drawn);
        if (clip.sight == Sight::Unseen)
            continue;
        const bool cut = fit->needs > fit->room || (clip.sight == Sight::Cut && widget->isVisible());
        const OpenMisfit* open = openMisfit(*widget, fit->text);
        if (open && cut)
            seenOpen.insert(keyOf(*open));
        if (!cut || open)
            continue;
        QString misfit = QStringLiteral("%1: %2 (%3, %4 x %5) \"%6\" needs %7 px, has %8")
                             .arg(where, pathOf(*widget), QString::fromLatin1(widget->metaObject()->className()))
                             .arg(widget->width())
                             .arg(widget->height())
                             .arg(fit->text)
                             .arg(fit->needs)
                             .arg(fit->room);
        if (clip.sight == Sight::Cut)
            misfit += QStringLiteral(", cut by %1").arg(clip.by);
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
    // Built as the program builds them: on a page of the window, the name dialog and the lock
    // panel on their own.
    QWidget* page = window->pageContainer();
    const QList<QPair<const char*, std::function<QWidget*()>>> dialogs{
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
        {"FormSystemLockA", [] { return new FormSystemLockA(nullptr); }},
    };
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QWidget> dialog(make());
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

void TestTextFit::bandFrequencyBoxes_showTheirWidestValueWhole_data()
{
    everyText_fitsItsWidget_data();
}

// The walk sees the frequencies the bands hold now; the widest the range holds is its top,
// 20.2 kHz, written "20200.0". Every band the editor shows, in every view, shows it whole.
void TestTextFit::bandFrequencyBoxes_showTheirWidestValueWhole()
{
    QFETCH(int, language);
    device()->SetLanguage(uchar(language));
    FormChTool* bar = window->pageContainer()->formchtool;
    int shown = 0;
    for (unsigned view = 0; view < FormChTool::kViewCount; ++view) {
        bar->channel_change(view);
        settle();
        const QString where = QStringLiteral("language %1 view %2").arg(language).arg(view);
        QList<QSpinBox*> boxes;
        for (QWidget* bands : window->findChildren<QWidget*>(QStringLiteral("peqwidget")))
            boxes += bands->findChildren<QSpinBox*>(QRegularExpression(QStringLiteral("^spbxOutEQFreq(_\\d+)?$")));
        for (QSpinBox* box : qAsConst(boxes)) {
            if (!box->isVisible())
                continue;
            // The editor is not told: the band keeps its frequency.
            const QSignalBlocker quiet(box);
            const int held = box->value();
            box->setValue(box->maximum());
            QCOMPARE(box->text(), QStringLiteral("20200.0"));
            check(*box, where);
            box->setValue(held);
            ++shown;
        }
    }
    QVERIFY(shown > 0);
    for (const QString& misfit : qAsConst(misfits))
        qWarning().noquote() << misfit;
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 band frequencies are cut").arg(misfits.size())));
}

// Runs after the walk: every open misfit was met, still cut.
void TestTextFit::openMisfits_areStillCut()
{
    for (const OpenMisfit& open : kOpenMisfits) {
        const QString key = keyOf(open);
        QVERIFY2(seenOpen.contains(key), qPrintable(key + QStringLiteral(" fits now: take it off the list")));
    }
}

int runTextFitTests(int argc, char** argv)
{
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfit.moc"
