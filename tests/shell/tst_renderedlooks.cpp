#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "application.h"
#include "captiontable.h"
#include "formchtool.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "topmolt.h"
#include "userprompt.h"
#include "widgetdevice.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The screen's picture of a window, or of the part of it where one of its widgets lies.
QImage onScreen(QWidget* widget, QRect part = QRect())
{
    QWidget* window = widget->window();
    if (part.isNull())
        part = widget->rect();
    const QRect place(widget->mapTo(window, part.topLeft()), part.size());
    return window->screen()
        ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The window's pending updates, layouts and polish, run at once: what changed is drawn.
void drawPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QRgb mostCommonColour(const QImage& image)
{
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb common = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(common))
            common = it.key();
    }
    return common;
}

// How many pixels of a picture stand out from a background by at least a third of the grey
// scale: what is drawn readably on it.
int pixelsStandingOut(const QImage& image, QRgb background)
{
    int standing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            standing += qAbs(qGray(image.pixel(x, y)) - qGray(background)) >= 85 ? 1 : 0;
    return standing;
}

// The strokes of a text drawn readably on its background, the picture's most common colour.
int strokePixels(const QImage& image)
{
    return pixelsStandingOut(image, mostCommonColour(image));
}

// How many pixels two pictures of one place show a third of the grey scale apart.
int pixelsChangedReadably(const QImage& before, const QImage& after)
{
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += qAbs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) >= 85 ? 1 : 0;
    return changed;
}

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 for
// equal luminance, 21 for black on white.
double contrastRatio(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb colour) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a drawn text: its strongest stroke against its most common colour.
double textContrast(const QImage& image)
{
    const QRgb background = mostCommonColour(image);
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixel(x, y), background));
    return strongest;
}

// Where a check box draws its indicator, in its own coordinates.
QRect indicatorOf(const QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
}

// Whether a widget hides what lies beneath it at a point: at least a third of it, as a veil or
// a curve does; a transparent container, or the faint tint of a group box, does not.
bool hidesAt(QWidget* widget, QPoint point)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    widget->render(&pixel, QPoint(), QRegion(QRect(point, QSize(1, 1))), QWidget::DrawChildren);
    return qAlpha(pixel.pixel(0, 0)) >= 85;
}

// Whether the user sees a widget's part: the widget is shown, enabled (a disabled control's
// greyed text is meant to fade), on screen there, and nothing above it hides the part's centre
// (the curve, or the veil over a group the page has set aside).
bool seenByTheUser(QWidget* widget, const QRect& part)
{
    if (!widget->isVisible() || !widget->isEnabled() || !widget->visibleRegion().intersects(part))
        return false;
    QWidget* window = widget->window();
    const QPoint centre = widget->mapTo(window, part.center());
    QWidget* top = window->childAt(centre);
    return top == widget || !hidesAt(top, top->mapFrom(window, centre));
}

// Notes a text the widget shows where its part of the window does not read: a contrast below
// 4.5:1 between its strongest stroke and its background.
void noteFaintText(QWidget* widget, const QString& text, const QRect& textPart, QStringList& faint)
{
    if (text.trimmed().isEmpty() || !seenByTheUser(widget, textPart))
        return;
    const double contrast = textContrast(onScreen(widget, textPart));
    if (contrast < 4.5)
        faint << QStringLiteral("%1 \"%2\" %3:1").arg(widget->objectName(), text).arg(contrast, 0, 'f', 2);
}

// Where a check box or a radio button draws its text, in its own coordinates; nothing for
// other buttons.
std::optional<QRect> textPartOf(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox*>(button))
        return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    if (qobject_cast<const QRadioButton*>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return std::nullopt;
}

// Where a group box draws its title, in its own coordinates.
QRect titleOf(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

// Whether a square of side pixels of one colour lies anywhere in the picture: a block, where
// a text's strokes are thinner.
bool holdsBlock(const QImage& image, QRgb colour, int side)
{
    for (int y = 0; y + side <= image.height(); ++y) {
        for (int x = 0; x + side <= image.width(); ++x) {
            bool whole = true;
            for (int dy = 0; dy < side && whole; ++dy)
                for (int dx = 0; dx < side && whole; ++dx)
                    whole = image.pixel(x + dx, y + dy) == colour;
            if (whole)
                return true;
        }
    }
    return false;
}

int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

template <typename T> T* named(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no %s", name);
    return widget;
}

// What a panel draws, in its own coordinates: its shown children as far as the panel reaches.
// The pages are larger than what they show; the rest of them is transparent.
QRect drawnPart(QWidget* panel)
{
    const QList<QWidget*> children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (children.isEmpty())
        return panel->rect();
    QRect drawn;
    for (QWidget* child : children) {
        if (child->isVisible())
            drawn |= child->geometry() & panel->rect();
    }
    return drawn;
}

void verifyApart(const QMap<QString, QRect>& parts)
{
    for (auto a = parts.cbegin(); a != parts.cend(); ++a) {
        for (auto b = std::next(a); b != parts.cend(); ++b)
            QVERIFY2(!a.value().intersects(b.value()), qPrintable(a.key() + QStringLiteral(" and ") + b.key()));
    }
}

// How many rows a drawn text spans: from the first to the last row with a stroke standing out
// from the picture's most common colour.
int inkHeight(const QImage& image)
{
    const QRgb background = mostCommonColour(image);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qGray(image.pixel(x, y)) - qGray(background)) >= 85) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// Where a combo box draws its current item, in its own coordinates.
QRect editFieldOf(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
}

constexpr QRgb kAccent = qRgb(78, 210, 217); // the filled part of the slim sliders

} // namespace

// The window as the user sees it, with the application's style sheet: dialogs that draw their
// texts, locked controls that look locked, and pages whose controls are all drawn.
class TestRenderedLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { formchtool->channel_change(6); }

    void fileDialog_underTransparentForms_drawsItsTextsAndQuestion();
    void lockedSlider_losesItsAccent();
    void lockedValueBox_looksLocked_data();
    void lockedValueBox_looksLocked();
    void subwooferDelaySwitch_isDrawnInItsView();
    void mainPhaseButtons_showThePhasePictures();
    void echoVolumeBoxes_showTheirUnit_data();
    void echoVolumeBoxes_showTheirUnit();
    void allBypass_captionReadsInBothStates();
    void colourKeys_showTheirPressedState_data();
    void colourKeys_showTheirPressedState();
    void surroundViews_delayPanelClearsTheVolumeBar_data();
    void surroundViews_delayPanelClearsTheVolumeBar();
    void recorderView_staysInsideTheWindow();
    void lockedOutputModeKey_captionClearsTheLock_data();
    void lockedOutputModeKey_captionClearsTheLock();
    void everyView_panelsNeitherOverlapNorLeaveTheWindow_data();
    void everyView_panelsNeitherOverlapNorLeaveTheWindow();
    void subwooferRatio_drawsInTheWindowsFace_data() { addLanguages(); }
    void subwooferRatio_drawsInTheWindowsFace();
    void everyView_captionsReadOnTheirBackground_data() { addViewsInLanguages(); }
    void everyView_captionsReadOnTheirBackground();
    void everyView_buttonTextsReadOnTheirBackground_data() { addViewsInLanguages(); }
    void everyView_buttonTextsReadOnTheirBackground();
    void delayLinkBoxes_readInTheWindowsFace_data();
    void delayLinkBoxes_readInTheWindowsFace();
    void delayLinkBox_showsItsStateReadably_data() { addDelayLinkBoxes(); }
    void delayLinkBox_showsItsStateReadably();
    void delayLinkBox_clickAtItsIndicator_sendsThePartnersDelay_data() { addDelayLinkBoxes(); }
    void delayLinkBox_clickAtItsIndicator_sendsThePartnersDelay();
    void musicKeyBox_readsAtTheSizeOfTheThresholdBox_data() { addLanguages(); }
    void musicKeyBox_readsAtTheSizeOfTheThresholdBox();
    void noiseGateBox_liesInsideItsRowPanel_data();
    void noiseGateBox_liesInsideItsRowPanel();
    void eqBandStrips_showEachControlWhole_data();
    void eqBandStrips_showEachControlWhole();
    void subwooferInputCaption_clearsTheCurveAndItsNumbers_data() { addLanguages(); }
    void subwooferInputCaption_clearsTheCurveAndItsNumbers();

private:
    static void addDelayLinkBoxes();
    static void addLanguages();
    static void addViewsInLanguages();
    QWidget* page(const char* name) { return named<QWidget>(window->pageContainer(), name); }
    // Chooses a view as the channel bar does and lets the pages lay it out.
    void showView(int view);
    // The texts that do not read, as noted by noteFaintTexts with the view shown in the
    // language; the window goes back to English after.
    QStringList faintTextsIn(uchar language, int view, const std::function<void(QStringList&)>& noteFaintTexts);

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<CMainWindow> window;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
};

void TestRenderedLooks::initTestCase()
{
    pictureWarnings.emplace();
    peer = std::make_unique<PtyPeer>();
    topmolt->getProtocol()->setSerialPortName(peer->portName());
    window = startMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestRenderedLooks::cleanupTestCase()
{
    window.reset();
    topmolt->getProtocol()->setSerialPortName(QString());
    peer.reset();
    pictureWarnings.reset();
}

void TestRenderedLooks::showView(int view)
{
    formchtool->channel_change(unsigned(view));
    for (int tick = 0; tick < 3; ++tick) {
        topmolt->getDevice()->notifyTimeOut();
        drawPending();
    }
}

// The forms make their containers transparent; the file dialogs opened over them, and the
// question Qt's dialog asks before it replaces a file, still draw every text.
void TestRenderedLooks::fileDialog_underTransparentForms_drawsItsTextsAndQuestion()
{
    QTemporaryDir folder;
    for (const char* name : {"song.sgd", "party.sgd"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QWidget form;
    form.setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);\ncolor: rgb(255, 255, 255);"));
    form.show();

    QMap<QString, int> strokes;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A loaded machine lists the folder in the model's own thread late: generous waits.
        constexpr int kPatienceMs = 30000;
        if (!dialog || !QTest::qWaitForWindowExposed(dialog, kPatienceMs))
            return;
        auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (!files || !model)
            return;
        QModelIndex song;
        if (!QTest::qWaitFor([&] {
                song = model->index(folder.filePath(QStringLiteral("song.sgd")));
                return song.isValid() && files->visualRect(song).isValid();
            }, kPatienceMs))
            return;
        drawPending();
        strokes["file name"] = strokePixels(onScreen(files->viewport(), files->visualRect(song)));
        strokes["column header"] = strokePixels(onScreen(files->header(), QRect(0, 0, files->header()->sectionSize(0),
                                                                               files->header()->height())));
        QLabel* label = named<QLabel>(dialog, "fileNameLabel");
        strokes["field label"] = label ? strokePixels(onScreen(label)) : 0;

        ModalAnswerer replaceQuestion([&](QWidget* question) {
            if (auto* box = qobject_cast<QMessageBox*>(question); box && QTest::qWaitForWindowExposed(box, kPatienceMs)) {
                drawPending();
                QLabel* text = named<QLabel>(box, "qt_msgbox_label");
                strokes["replace question"] = text ? strokePixels(onScreen(text)) : 0;
            }
        });
        named<QLineEdit>(dialog, "fileNameEdit")->setText(QStringLiteral("song.sgd"));
        QMetaObject::invokeMethod(dialog, "accept"); // asks, and the answerer says no
    });

    setUserPrompt(nullptr);
    userPrompt().saveFileName(&form, QStringLiteral("Export Mode"), folder.path(),
                              QStringLiteral("single program File (*.sgd)"));
    setUserPrompt(&scriptedPrompt());

    QCOMPARE(strokes.keys(), QStringList({"column header", "field label", "file name", "replace question"}));
    for (auto it = strokes.cbegin(); it != strokes.cend(); ++it)
        QVERIFY2(it.value() >= 10, qPrintable(it.key()));
}

// The effect lock disables the echo page's sliders; they must look it.
void TestRenderedLooks::lockedSlider_losesItsAccent()
{
    showView(6);
    auto* slider = named<QSlider>(page("formmikeeffect"), "sldr_echo_vol");
    QVERIFY(slider && slider->isVisible());
    slider->setValue(40);
    drawPending();
    const int unlocked = pixelsOf(onScreen(slider), kAccent);
    slider->setEnabled(false);
    drawPending();
    const int locked = pixelsOf(onScreen(slider), kAccent);
    slider->setEnabled(true);
    QVERIFY2(unlocked > 40, qPrintable(QString::number(unlocked)));
    QCOMPARE(locked, 0);
}

void TestRenderedLooks::lockedValueBox_looksLocked_data()
{
    QTest::addColumn<QString>("box");
    for (const char* box : {"spinBox_echo_delay", "spinBox_echo_delay_2", "spinBox_echo_depth", "spinBox_echo_depth_2",
                            "spinBox_echo_predelay", "spinBox_echo2_predelay"})
        QTest::newRow(box) << box;
}

// The effect lock disables the echo page's value boxes beside its sliders: they look it too.
void TestRenderedLooks::lockedValueBox_looksLocked()
{
    QFETCH(QString, box);
    showView(6);
    auto* spin = page("formmikeeffect")->findChild<QAbstractSpinBox*>(box);
    QVERIFY(spin && spin->isVisible());
    const QImage unlocked = spin->grab().toImage();
    spin->setEnabled(false);
    const QImage locked = spin->grab().toImage();
    spin->setEnabled(true);
    QVERIFY(locked != unlocked);
}

// The switch lies on the delay panel of the subwoofer view: what the screen shows at its place
// changes with its state.
void TestRenderedLooks::subwooferDelaySwitch_isDrawnInItsView()
{
    showView(4);
    auto* toggle = named<QPushButton>(page("widget_delaycompress"), "SBut_switch");
    QVERIFY(toggle && toggle->isVisible());
    const bool before = toggle->isChecked();
    const QImage first = onScreen(toggle);
    toggle->setChecked(!before);
    drawPending();
    const QImage second = onScreen(toggle);
    toggle->setChecked(before);
    QVERIFY(first != second);
}

// As the centre and subwoofer phase buttons: the 0° picture, and the 180° one when checked.
void TestRenderedLooks::mainPhaseButtons_showThePhasePictures()
{
    showView(7);
    QWidget stage;
    stage.setStyleSheet(window->styleSheet());
    stage.resize(200, 40);
    auto* model = new QPushButton(&stage);
    model->setObjectName(QStringLiteral("Centerphase"));
    model->setCheckable(true);
    model->setGeometry(0, 0, 45, 20);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    for (const char* name : {"MainphaseL", "MainphaseR"}) {
        auto* phase = named<QPushButton>(page("formcinemavol"), name);
        QVERIFY(phase && phase->isVisible());
        auto* copy = new QPushButton(&stage);
        copy->setObjectName(phase->objectName());
        copy->setCheckable(true);
        copy->setGeometry(50, 0, 45, 20);
        copy->show();
        for (bool checked : {false, true}) {
            model->setChecked(checked);
            copy->setChecked(checked);
            drawPending();
            QCOMPARE(onScreen(copy), onScreen(model));
        }
        delete copy;
    }
}

void TestRenderedLooks::echoVolumeBoxes_showTheirUnit_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("echo") << "spinBox_echo_vol";
    QTest::newRow("reverb") << "spinBox_rev_vol";
}

// "-10.5dB" whole: no white block over the right of the box hides the unit.
void TestRenderedLooks::echoVolumeBoxes_showTheirUnit()
{
    QFETCH(QString, box);
    showView(6);
    auto* spin = page("formmikeeffect")->findChild<QDoubleSpinBox*>(box);
    QVERIFY(spin && spin->isVisible());
    spin->setValue(-10.5);
    drawPending();
    QCOMPARE(spin->text(), QStringLiteral("-10.5dB"));
    QVERIFY(!holdsBlock(onScreen(spin), qRgb(255, 255, 255), 5));
}

void TestRenderedLooks::allBypass_captionReadsInBothStates()
{
    showView(4);
    auto* bypass = named<QPushButton>(page("widget_3"), "btnBypass");
    QVERIFY(bypass && bypass->isVisible());
    const bool before = bypass->isChecked();
    for (bool checked : {false, true}) {
        bypass->setChecked(checked);
        drawPending();
        QVERIFY2(strokePixels(onScreen(bypass, bypass->rect().adjusted(3, 3, -3, -3))) >= 20,
                 checked ? "checked" : "unchecked");
    }
    bypass->setChecked(before);
}

void TestRenderedLooks::colourKeys_showTheirPressedState_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("key");
    QTest::newRow("main output left on/off") << 7 << "formcinemavol" << "mainout_l_switch";
    QTest::newRow("main output right on/off") << 7 << "formcinemavol" << "mainout_r_switch";
    QTest::newRow("all bypass") << 4 << "widget_3" << "btnBypass";
}

// The keys whose pressed state is a colour of the style sheet: checked, they draw otherwise.
void TestRenderedLooks::colourKeys_showTheirPressedState()
{
    QFETCH(int, view);
    QFETCH(QString, page);
    QFETCH(QString, key);
    showView(view);
    auto* button = named<QPushButton>(this->page(qPrintable(page)), qPrintable(key));
    QVERIFY(button && button->isVisible());
    const bool before = button->isChecked();
    QImage drawn[2];
    for (bool checked : {false, true}) {
        button->setChecked(checked);
        drawn[checked] = button->grab().toImage();
    }
    button->setChecked(before);
    QVERIFY(drawn[false] != drawn[true]);
}

void TestRenderedLooks::surroundViews_delayPanelClearsTheVolumeBar_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("surround left") << 9;
    QTest::newRow("surround right") << 10;
}

void TestRenderedLooks::surroundViews_delayPanelClearsTheVolumeBar()
{
    QFETCH(int, view);
    showView(view);
    QWidget* container = window->pageContainer();
    QWidget* group = named<QWidget>(page("widget_delaycompress"), view == 9 ? "widget_surl" : "widget_surR");
    QVERIFY(group && group->isVisible() && page("widget_2")->isVisible());
    const QRect panelPart(group->mapTo(container, QPoint()), group->size());
    QVERIFY(!panelPart.intersects(page("widget_2")->geometry()));
}

void TestRenderedLooks::lockedOutputModeKey_captionClearsTheLock_data()
{
    QTest::addColumn<uchar>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("English") << uchar(0) << "Switch";
    QTest::newRow("Chinese") << uchar(1) << "输出模式";
}

// Locked, the output-mode key shows a lock at its left; its caption lies right of it.
void TestRenderedLooks::lockedOutputModeKey_captionClearsTheLock()
{
    QFETCH(uchar, language);
    QFETCH(QString, caption);
    topmolt->getDevice()->SetLanguage(language);
    showView(6);
    auto* key = named<QPushButton>(formchtool, "SubSelcet");
    QVERIFY(key && key->isVisible());
    QCOMPARE(key->text(), caption);
    const QImage lock(QStringLiteral(":/JQZback/VE/modelock.png"));
    QVERIFY(!lock.isNull());
    constexpr int kFrame = 3; // the key's light frame
    int lockRight = -1; // the lock's rightmost column: its pixels are far redder than blue
    for (int y = 0; y < lock.height(); ++y)
        for (int x = 0; x < lock.width(); ++x) {
            const QColor c = lock.pixelColor(x, y);
            if (c.red() - c.blue() > 100)
                lockRight = qMax(lockRight, x);
        }
    QVERIFY(lockRight > 0);
    key->setEnabled(false);
    const QImage drawn = key->grab().toImage();
    key->setEnabled(true);
    topmolt->getDevice()->SetLanguage(0);
    showView(6);
    int textLeft = drawn.width(); // the caption's leftmost white stroke, inside the key's frame
    for (int y = kFrame; y < drawn.height() - kFrame; ++y)
        for (int x = kFrame; x < drawn.width() - kFrame; ++x)
            if (qGray(drawn.pixel(x, y)) > 200 && x < textLeft)
                textLeft = x;
    QVERIFY2(textLeft > lockRight, qPrintable(QStringLiteral("caption from %1, lock to %2").arg(textLeft).arg(lockRight)));
}

void TestRenderedLooks::recorderView_staysInsideTheWindow()
{
    showView(12);
    QWidget* recorder = page("formrecorder");
    QVERIFY(recorder && recorder->isVisible());
    const QRect inside = window->pageContainer()->rect() & window->rect();
    QVERIFY2(inside.contains(recorder->geometry()), qPrintable(QStringLiteral("%1, %2 %3x%4")
                                                                  .arg(recorder->x())
                                                                  .arg(recorder->y())
                                                                  .arg(recorder->width())
                                                                  .arg(recorder->height())));
}

void TestRenderedLooks::everyView_panelsNeitherOverlapNorLeaveTheWindow_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("view");
    for (int view = 0; view < 12; ++view)
        QTest::newRow(qPrintable(QStringLiteral("view %1").arg(view))) << -1 << view;
    // The subwoofer view leaves its group shown in the panel.
    QTest::newRow("surround L after subwoofer") << 4 << 9;
    QTest::newRow("surround R after subwoofer") << 4 << 10;
}

// The parameter pages, the delay panel, the editor's reset keys and the master volume bar of a
// channel view: each drawn apart from the others, inside the window; and the groups the delay
// panel shows apart from each other.
void TestRenderedLooks::everyView_panelsNeitherOverlapNorLeaveTheWindow()
{
    QFETCH(int, before);
    QFETCH(int, view);
    if (before >= 0)
        showView(before);
    showView(view);
    QWidget* container = window->pageContainer();
    QMap<QString, QRect> panels;
    // The reset keys are the shown editor's; the small stack behind the graph holds an editor too.
    const QStringList editorKeys = {"btnOutEQReset", "btnBypass"};
    for (const char* name : {"formmikeparams", "formmainparams", "formsubparams", "formcenterparams", "formmikeeffect",
                             "formcinemavol", "formsurroundparams", "widget_delaycompress", "btnOutEQReset",
                             "btnBypass", "widget_2"}) {
        QWidget* panel = editorKeys.contains(QLatin1String(name)) ? named<QWidget>(page("widget_3"), name) : page(name);
        if (panel && panel->isVisible())
            panels.insert(QLatin1String(name), drawnPart(panel).translated(panel->mapTo(container, QPoint())));
    }
    QVERIFY(panels.contains("widget_2"));
    const QRect window = container->rect() & this->window->rect();
    for (const QString& name : panels.keys())
        QVERIFY2(window.contains(panels[name]), qPrintable(name));
    verifyApart(panels);

    QWidget* delayPanel = page("widget_delaycompress");
    if (!delayPanel->isVisible())
        return;
    QMap<QString, QRect> groups;
    for (QWidget* child : delayPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect shown = child->geometry() & delayPanel->rect();
        if (child->isVisible() && !shown.isEmpty())
            groups.insert(child->objectName(), shown);
    }
    verifyApart(groups);
}

// The ratio box beside the subwoofer's threshold box reads in the face of the boxes around it.
void TestRenderedLooks::subwooferRatio_drawsInTheWindowsFace()
{
    QFETCH(uchar, language);
    topmolt->getDevice()->SetLanguage(language);
    showView(4);
    auto* ratio = page("widget_delaycompress")->findChild<QComboBox*>(QStringLiteral("comp_comboBox_17"));
    QVERIFY(ratio && ratio->isVisible());
    const QString family = QFontInfo(ratio->font()).family();
    topmolt->getDevice()->SetLanguage(0);
    showView(4);
    QCOMPARE(family, QFontInfo(pageFont(language)).family());
}

// Every caption and group title the view shows reads on what lies behind it, in either
// language: a contrast of 4.5:1 at least.
void TestRenderedLooks::everyView_captionsReadOnTheirBackground()
{
    QFETCH(uchar, language);
    QFETCH(int, view);
    const QStringList faint = faintTextsIn(language, view, [this](QStringList& faint) {
        for (QLabel* label : window->pageContainer()->findChildren<QLabel*>())
            noteFaintText(label, label->text(), label->contentsRect(), faint);
        for (QGroupBox* group : window->pageContainer()->findChildren<QGroupBox*>())
            noteFaintText(group, group->title(), titleOf(group), faint);
    });
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

// The text beside every check box and radio button the view shows reads as the captions do,
// in either language.
void TestRenderedLooks::everyView_buttonTextsReadOnTheirBackground()
{
    QFETCH(uchar, language);
    QFETCH(int, view);
    const QStringList faint = faintTextsIn(language, view, [this](QStringList& faint) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (const std::optional<QRect> textPart = textPartOf(button))
                noteFaintText(button, button->text(), *textPart, faint);
        }
    });
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

QStringList TestRenderedLooks::faintTextsIn(uchar language, int view,
                                            const std::function<void(QStringList&)>& noteFaintTexts)
{
    topmolt->getDevice()->SetLanguage(language);
    showView(view);
    QStringList faint;
    noteFaintTexts(faint);
    topmolt->getDevice()->SetLanguage(0);
    showView(view);
    return faint;
}

void TestRenderedLooks::delayLinkBoxes_readInTheWindowsFace_data()
{
    QTest::addColumn<uchar>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    struct LinkBox
    {
        const char* page;
        const char* box;
        const char* en;
        const char* cn;
    };
    // Each box offers the link to its partner: the left or A box to the right one, and back.
    const LinkBox boxes[] = {
        {"widget_delaycompress", "delay_mus_A", "Link To R", "链接到右延时"},
        {"widget_delaycompress", "delay_mus_B", "Link To L", "链接到左延时"},
        {"widget_delaycompress", "delay_main_L", "Link To R", "链接到右延时"},
        {"widget_delaycompress", "delay_main_R", "Link To L", "链接到左延时"},
        {"widget_delaycompress", "delay_surr_L", "Link To R", "链接到右延时"},
        {"widget_delaycompress", "delay_surr_R", "Link To L", "链接到左延时"},
        {"formcinemavol", "delay_main_L", "Link To R", "链接到右延时"},
        {"formcinemavol", "delay_main_R", "Link To L", "链接到左延时"},
    };
    for (const LinkBox& link : boxes) {
        for (const auto& [name, language, text] : {std::tuple{"English", uchar(0), link.en},
                                                   std::tuple{"Chinese", uchar(1), link.cn}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(QLatin1String(link.page), QLatin1String(link.box),
                                                                     QLatin1String(name))))
                << language << link.page << link.box << QString::fromUtf8(text);
        }
    }
}

// Every delay link box, shown or parked, names its link in the window's language and face,
// as the captions beside it do.
void TestRenderedLooks::delayLinkBoxes_readInTheWindowsFace()
{
    QFETCH(uchar, language);
    QFETCH(QString, page);
    QFETCH(QString, box);
    QFETCH(QString, text);
    topmolt->getDevice()->SetLanguage(language);
    showView(9);
    auto* link = this->page(qPrintable(page))->findChild<QCheckBox*>(box);
    QVERIFY(link);
    const QString shownText = link->text();
    const QString family = QFontInfo(link->font()).family();
    topmolt->getDevice()->SetLanguage(0);
    showView(9);
    QCOMPARE(shownText, text);
    QCOMPARE(family, QFontInfo(pageFont(language)).family());
}

void TestRenderedLooks::addLanguages()
{
    QTest::addColumn<uchar>("language");
    QTest::newRow("English") << uchar(0);
    QTest::newRow("Chinese") << uchar(1);
}

void TestRenderedLooks::addViewsInLanguages()
{
    QTest::addColumn<uchar>("language");
    QTest::addColumn<int>("view");
    for (const auto& [name, language] : {std::pair{"English", uchar(0)}, std::pair{"Chinese", uchar(1)}}) {
        for (int view = 0; view < int(FormChTool::kViewCount); ++view)
            QTest::newRow(qPrintable(QStringLiteral("%1, view %2").arg(QLatin1String(name)).arg(view)))
                << language << view;
    }
}

void TestRenderedLooks::addDelayLinkBoxes()
{
    // The box links its channel's delay to the partner's: ticked, the partner takes the
    // channel's delay and switch, and goes out on its own command and id.
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("partner");
    QTest::addColumn<QByteArray>("partnerFrame");
    // 12.5 ms with the switch on: 125 = 0x007D, the switch in the top bit of the high byte.
    QTest::newRow("surround L, Link To R") << 9 << "widget_delaycompress" << "delay_surr_L" << 9 << 10
                                           << requestFrame(0x54, QByteArray::fromHex("147D80"));
    QTest::newRow("surround R, Link To L") << 10 << "widget_delaycompress" << "delay_surr_R" << 10 << 9
                                           << requestFrame(0x54, QByteArray::fromHex("047D80"));
    QTest::newRow("main L, Link To R") << 7 << "formcinemavol" << "delay_main_L" << 7 << 8
                                       << requestFrame(0x51, QByteArray::fromHex("147D80"));
}

// Unticked the box shows an empty box, ticked a mark: both stand out from the dark page.
void TestRenderedLooks::delayLinkBox_showsItsStateReadably()
{
    QFETCH(int, view);
    QFETCH(QString, page);
    QFETCH(QString, box);
    showView(view);
    auto* link = this->page(qPrintable(page))->findChild<QCheckBox*>(box);
    QVERIFY(link && link->isVisible());
    const bool before = link->isChecked();
    const QRect indicator = indicatorOf(link);
    QVERIFY(link->rect().contains(indicator));
    QImage drawn[2];
    QRgb background = 0;
    for (bool checked : {false, true}) {
        link->setChecked(checked);
        drawPending();
        background = mostCommonColour(onScreen(link));
        drawn[checked] = onScreen(link, indicator);
    }
    link->setChecked(before);
    QVERIFY2(qGray(background) < 100, "a dark page");
    QVERIFY2(pixelsStandingOut(drawn[false], background) >= indicator.width(), "unticked");
    QVERIFY2(pixelsStandingOut(drawn[true], background) >= indicator.width(), "ticked");
    QVERIFY2(pixelsChangedReadably(drawn[false], drawn[true]) >= indicator.width(), "the mark");
}

// A real click at the indicator, through the window: the partner takes the channel's delay and
// switch and goes out on the next tick; a second click unlinks and sends nothing.
void TestRenderedLooks::delayLinkBox_clickAtItsIndicator_sendsThePartnersDelay()
{
    QFETCH(int, view);
    QFETCH(QString, page);
    QFETCH(QString, box);
    QFETCH(int, channel);
    QFETCH(int, partner);
    QFETCH(QByteArray, partnerFrame);
    QVERIFY(connectLinkTo(peer->portName()));
    QVERIFY(waitUntilPeerQuiet(peer->processor()));
    showView(view);
    auto* link = this->page(qPrintable(page))->findChild<QCheckBox*>(box);
    QVERIFY(link && link->isVisible() && !link->isChecked());
    IDEVICE* device = topmolt->getDevice();
    device->setOutDelay(channel, 125);
    device->setDelaySwitch(channel, 0x80);
    const QPoint at = link->mapTo(window.get(), indicatorOf(link).center());
    const auto clickAndTick = [&] {
        peer->processor().clearFrames();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        for (int tick = 0; tick < 3; ++tick) // the delay page sends delays on every third tick
            device->notifyTimeOut();
        return framesBeforeMarker(peer->processor());
    };

    QCOMPARE(clickAndTick(), QList<QByteArray>{partnerFrame});
    QVERIFY(link->isChecked());
    QCOMPARE(device->getOutDelay(partner), 125);
    QCOMPARE(clickAndTick(), QList<QByteArray>());
    QVERIFY(!link->isChecked());
    disconnectLink();
}

// The key box beside the pitch slider shows its key ("sharp 5") as tall as the threshold box
// below it shows its level.
void TestRenderedLooks::musicKeyBox_readsAtTheSizeOfTheThresholdBox()
{
    QFETCH(uchar, language);
    topmolt->getDevice()->SetLanguage(language);
    showView(2);
    QWidget* music = page("formmainparams");
    auto* key = named<QComboBox>(music, "combobox_noisegate_2");
    auto* threshold = named<QAbstractSpinBox>(music, "spinbox_music_check_threshold");
    QVERIFY(key && key->isVisible() && threshold && threshold->isVisible());
    const int before = key->currentIndex();
    key->setCurrentIndex(12); // sharp 5
    drawPending();
    const int keyHeight = inkHeight(onScreen(key, editFieldOf(key)));
    auto* thresholdField = threshold->findChild<QLineEdit*>();
    const int thresholdHeight = inkHeight(onScreen(thresholdField));
    key->setCurrentIndex(before);
    topmolt->getDevice()->SetLanguage(0);
    showView(2);
    QVERIFY2(keyHeight >= thresholdHeight - 1,
             qPrintable(QStringLiteral("key %1 px, threshold %2 px").arg(keyHeight).arg(thresholdHeight)));
}

void TestRenderedLooks::noiseGateBox_liesInsideItsRowPanel_data()
{
    QTest::addColumn<uchar>("language");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("box");
    for (uchar language : {uchar(0), uchar(1)}) {
        const char* languageName = language ? "Chinese" : "English";
        QTest::addRow("%s music L", languageName) << language << 2 << "formmainparams" << "combobox_noisegate";
        QTest::addRow("%s music R", languageName) << language << 3 << "formmainparams" << "combobox_noisegate";
        QTest::addRow("%s mic A", languageName) << language << 0 << "formmikeparams" << "comboBox_noisegate";
        QTest::addRow("%s mic B", languageName) << language << 1 << "formmikeparams" << "comboBox_noisegate";
    }
}

// The noise gate row is drawn as one framed panel, its picture; the box lies inside that frame
// and the row is no wider than its panel, which would repeat as a cut frame to its right.
void TestRenderedLooks::noiseGateBox_liesInsideItsRowPanel()
{
    QFETCH(uchar, language);
    QFETCH(int, view);
    QFETCH(QString, page);
    QFETCH(QString, box);
    topmolt->getDevice()->SetLanguage(language);
    showView(view);
    auto* gate = this->page(qPrintable(page))->findChild<QComboBox*>(box);
    const bool shown = gate && gate->isVisible();
    QWidget* row = shown ? gate->parentWidget() : nullptr;
    const QRect boxPlace = shown ? gate->geometry() : QRect();
    topmolt->getDevice()->SetLanguage(0);
    showView(view);
    QVERIFY(shown);
    const QSize panel = QImage(QStringLiteral(":/JQZback/VE/musicback2--.png")).size();
    QVERIFY(!panel.isEmpty());
    QVERIFY2(row->styleSheet().contains(QLatin1String("musicback2--.png")), qPrintable(row->objectName()));
    QVERIFY2(row->width() <= panel.width(), qPrintable(QStringLiteral("%1 px wide").arg(row->width())));
    const QRect insideFrame = QRect(QPoint(), panel).adjusted(1, 1, -1, -1) & row->contentsRect();
    QVERIFY2(insideFrame.contains(boxPlace), qPrintable(QStringLiteral("%1 .. %2").arg(boxPlace.left()).arg(boxPlace.right())));
}

void TestRenderedLooks::eqBandStrips_showEachControlWhole_data()
{
    QTest::addColumn<int>("view");
    for (int view = 0; view < 12; ++view)
        QTest::addRow("view %d", view) << view;
}

// Each band strip of the EQ panel shows its controls whole: at a control's centre and at its
// rightmost column the window finds the control, not the next strip over it.
void TestRenderedLooks::eqBandStrips_showEachControlWhole()
{
    QFETCH(int, view);
    showView(view);
    QWidget* panel = named<QWidget>(page("widget_3"), "peqwidget");
    QVERIFY(panel);
    if (!panel->isVisible())
        QSKIP("the view shows no band strips");
    QStringList covered;
    int controls = 0;
    for (QWidget* strip : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!strip->isVisible())
            continue;
        for (QWidget* control : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible() || qobject_cast<QLabel*>(control))
                continue;
            ++controls;
            const int middle = control->height() / 2;
            for (const QPoint at : {QPoint(control->width() / 2, middle), QPoint(control->width() - 1, middle)}) {
                QWidget* found = window->childAt(control->mapTo(window.get(), at));
                if (found != control && !control->isAncestorOf(found))
                    covered << QStringLiteral("%1 at %2 under %3")
                                   .arg(control->objectName())
                                   .arg(at.x())
                                   .arg(found ? found->objectName() : QStringLiteral("nothing"));
            }
        }
    }
    QVERIFY(controls > 0);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
}

// The input axis's caption of the subwoofer's limiter curve ("In dB", three lines in Chinese)
// draws its lines whole beside the curve, above the row of the axis's numbers: a line in that
// row would read as one of them.
void TestRenderedLooks::subwooferInputCaption_clearsTheCurveAndItsNumbers()
{
    QFETCH(uchar, language);
    topmolt->getDevice()->SetLanguage(language);
    showView(4);
    QWidget* dynamics = page("widget_delaycompress");
    auto* caption = dynamics->findChild<QLabel*>(QStringLiteral("label_25"));
    auto* curve = dynamics->findChild<QWidget*>(QStringLiteral("Compwidget"));
    auto* lastNumber = dynamics->findChild<QLabel*>(QStringLiteral("label_77")); // the input axis's "0"
    QVERIFY(caption && curve && lastNumber);
    QVERIFY(caption->isVisible() && curve->isVisible() && lastNumber->isVisible());
    const auto placeOf = [dynamics](QWidget* widget, const QRect& rect) {
        return QRect(widget->mapTo(dynamics, rect.topLeft()), rect.size());
    };
    const QRect needed = caption->fontMetrics().boundingRect(caption->contentsRect(), int(caption->alignment()),
                                                             caption->text());
    const QRect drawn = placeOf(caption, needed);
    const QRect numbers = placeOf(lastNumber, lastNumber->rect());
    const QRect numberRow(0, numbers.top(), dynamics->width(), numbers.height());
    QStringList hit;
    if (!caption->contentsRect().contains(needed))
        hit << QStringLiteral("its own label");
    if (drawn.intersects(placeOf(curve, curve->rect())))
        hit << QStringLiteral("the curve");
    if (drawn.intersects(numberRow))
        hit << QStringLiteral("the numbers' row");
    topmolt->getDevice()->SetLanguage(0);
    showView(4);
    QVERIFY2(hit.isEmpty(), qPrintable(hit.join(QStringLiteral(", "))));
}

int runRenderedLookTests(int argc, char** argv)
{
    TestRenderedLooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_renderedlooks.moc"
