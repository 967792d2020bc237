/*
 * Helpers for page tests: they show a page as the active window, drive its widgets the way a user
 * would (focus, typing, sliding, dragging, clicking), read back what a fake processor received,
 * and set the device's status bytes through topmolt->getDevice(). The lock checks build sets of
 * input-taking widgets before and under a lock and hand them to verifyOnlyTaken, which applies one
 * rule to both. Each add…Columns or add…Rows helper declares QTest data columns, and the matching
 * verify… helper reads them with QFETCH, so it only works inside a data-driven test using that
 * table. Device state, the image zt_READ_DATA and the processor's frames are shared between calls,
 * so each check relies on what earlier steps left there.
 */
#include "PageTestKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PeerFraming.h"
#include "ToolbarTestKit.h"
#include "curvewidget.h"
#include "mikemultcomp.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

bool showActive(QWidget& page)
{
    page.show();
    // The window is made active before the wait; qWaitForWindowActive returns false if activation
    // never arrives.
    QApplication::setActiveWindow(&page);
    return QTest::qWaitForWindowActive(&page);
}

bool focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    // Focus may only arrive once events are processed, so hasFocus is polled for up to 2000 ms
    // while the event loop runs.
    return QTest::qWaitFor([widget] { return widget->hasFocus(); }, 2000);
}

void typeInto(QAbstractSpinBox* box, const QString& text)
{
    // The typing goes ahead even without focus, with a warning, so the test still sees what the
    // page does with the value.
    if (!focus(box))
        qWarning("the spin box did not take focus");
    // The spin box's inner line edit: select all, then insert, replaces the whole text (typing
    // "12.5" over "0.0" leaves "12.5"), and Return commits it.
    auto* edit = box->findChild<QLineEdit*>();
    edit->selectAll();
    edit->insert(text);
    QTest::keyClick(box, Qt::Key_Return);
}

QList<QByteArray> framesOf(const FakeProcessor& processor)
{
    QList<QByteArray> frames;
    // Only each frame's bytes are kept; the rest of ReceivedFrame is dropped.
    for (const ReceivedFrame& frame : processor.receivedFrames())
        frames.append(frame.bytes);
    return frames;
}

QByteArray requestFrame(int cmd, const QByteArray& payload)
{
    // The command is cut to one byte, so 0x141 and 0x41 give the same frame.
    return peerframing::request(static_cast<uint8_t>(cmd), payload);
}

void dragAcross(QSlider* slider)
{
    // Every event lands on the vertical middle, and each carries its local point together with the
    // global point mapped from it.
    const int middle = slider->height() / 2;
    const auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        // The buttons state is always Qt::LeftButton, so the moves count as a drag with the button
        // held down.
        QMouseEvent event(type, at, slider->mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
    };
    // Starting at the minimum means the drag from x = 2 to width − 2 sweeps the whole range.
    slider->setValue(slider->minimum());
    slider->setFocus(Qt::MouseFocusReason); // as the press gives it; a disabled slider takes none
    send(QEvent::MouseButtonPress, QPoint(2, middle), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(slider->width() / 2, middle), Qt::NoButton);
    send(QEvent::MouseMove, QPoint(slider->width() - 2, middle), Qt::NoButton);
    send(QEvent::MouseButtonRelease, QPoint(slider->width() - 2, middle), Qt::LeftButton);
}

QWidget* childNamed(const QWidget& page, const char* name)
{
    auto* found = page.findChild<QWidget*>(QString::fromLatin1(name));
    // qFatal ends the whole test program, not just the current test function.
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

void slideTo(QSlider* slider, int value)
{
    if (!focus(slider))
        qWarning("the slider did not take focus");
    // The value is set directly once the slider has focus; no key or mouse event is sent.
    slider->setValue(value);
}

QString fontOf(const QFont& font)
{
    // For example, a 10.5 point font of family F gives "F/10.5"; the family and the size are
    // compared together as one string.
    return font.family() + QLatin1Char('/') + QString::number(font.pointSizeF());
}

QString fontOf(const QWidget* widget)
{
    return fontOf(widget->font());
}

QString captionText(const QWidget* caption)
{
    // Labels are tried first; any other caption is read as a button.
    if (auto* label = qobject_cast<const QLabel*>(caption))
        return label->text();
    return qobject_cast<const QAbstractButton*>(caption)->text();
}

void setStatus(const QByteArray& status)
{
    // Each byte's position becomes its status index: "01 00 04 00" sets status 0 to 0x01 and
    // status 2 to 0x04, and sets 1 and 3 to zero.
    for (int index = 0; index < status.size(); ++index)
        topmolt->getDevice()->Set_Status(uchar(index), uchar(status[index]));
}

void connectWithStatus(const QByteArray& status)
{
    // The status goes in before the connect refresh, so the pages find it when they handle
    // CMD_CONNECT.
    setStatus(status);
    topmolt->getDevice()->notifyRefresh(refresh::CMD_CONNECT, 0, 0);
}

void verifyLock(const QWidget& page, const QStringList& overlays, const QStringList& controls, bool locked)
{
    // When locked, each overlay must be shown and each control disabled; when unlocked, the
    // opposite.
    for (const QString& overlay : overlays)
        QVERIFY2(childNamed(page, overlay.toLatin1())->isHidden() != locked,
                 qPrintable(overlay + (locked ? " should show" : " should be hidden")));
    for (const QString& control : controls)
        QVERIFY2(childNamed(page, control.toLatin1())->isEnabled() != locked,
                 qPrintable(control + (locked ? " should be disabled" : " should be enabled")));
}

QStringList lockedBy(const QByteArray& status, const QList<LockBit>& bits)
{
    QStringList locked;
    // With the lock flag off nothing is locked, whatever the other bits say: "00 FF FF FF" gives
    // an empty list.
    if (!(uchar(status.at(0)) & 0x01))
        return locked;
    for (const LockBit& bit : bits) {
        // Each bit is tested on its own byte: with the flag on, "01 00 04 00" and the bit {2,
        // 0x04, {"x"}} give {"x"}. The status needs at least byte + 1 bytes.
        if (uchar(status.at(bit.byte)) & bit.mask)
            locked += bit.controls;
    }
    return locked;
}

void addLockRows(const std::function<QStringList(const QByteArray& status)>& lockedFor)
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QStringList>("locked");
    const auto row = [&lockedFor](const QByteArray& status, const QString& name) {
        QTest::newRow(qPrintable(name)) << status << lockedFor(status);
    };
    for (int byte = 1; byte <= 3; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray status(4, '\0');
            status[0] = 0x01;
            // One bit alone in one group byte, with the flag always on.
            status[byte] = char(1 << bit);
            // Row names read as group letter and mask: byte 2, bit 2 gives "B 0x04", and byte 3,
            // bit 7 gives "C 0x80". The 24 rows plus the two below make 26.
            row(status, QStringLiteral("%1 0x%2").arg(QChar('A' + byte - 1)).arg(1 << bit, 2, 16, QChar('0')));
        }
    }
    row(QByteArray::fromHex("01000000"), QStringLiteral("flag alone"));
    row(QByteArray::fromHex("00FFFFFF"), QStringLiteral("every bit, flag off"));
}

QStringList controlsTakingInput(const QWidget& surface, const QStringList& all)
{
    QStringList live;
    for (const QString& name : all) {
        const QWidget* control = childNamed(surface, name.toLatin1());
        // isVisibleTo(&surface) judges visibility within the surface, so the surface itself need
        // not be on screen.
        if (control->isEnabled() && control->isVisibleTo(&surface))
            live << name;
    }
    return live;
}

namespace {

bool takesInput(const QWidget* widget)
{
    const QString name = widget->objectName();
    // Unnamed widgets are never counted, so only controls a form names take part in the lock
    // checks.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) // the parts Qt builds inside a control
        return false;
    // Besides the standard Qt input classes, CCurveWidget and MikeMultComp count as controls;
    // MikeMultComp is matched with dynamic_cast rather than qobject_cast.
    return qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const CCurveWidget*>(widget)
        || dynamic_cast<const MikeMultComp*>(widget);
}

QStringList namesOf(const QList<const QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* widget : widgets)
        names << widget->objectName();
    // The names are sorted so each failure message lists them in a fixed order.
    names.sort();
    return names;
}

QList<const QWidget*> controlsNamed(const QWidget& surface, const QStringList& names)
{
    QList<const QWidget*> controls;
    for (const QString& name : names)
        controls << childNamed(surface, name.toLatin1());
    return controls;
}

// The one rule of both checks below: the lock took every control of `meant` away, every other
// control that took input before still takes it, and none took input only under the lock.
void verifyOnlyTaken(const QList<const QWidget*>& liveBefore, const QList<const QWidget*>& liveNow,
                     const QList<const QWidget*>& meant)
{
    QList<const QWidget*> notTaken;
    QList<const QWidget*> takenBesides;
    QList<const QWidget*> freed;
    // Controls are compared by pointer. Three sets come out: controls meant to be locked that are
    // still live, other controls that went dead, and controls that are live only now.
    for (const QWidget* control : meant) {
        if (liveNow.contains(control))
            notTaken << control;
    }
    for (const QWidget* control : liveBefore) {
        if (!meant.contains(control) && !liveNow.contains(control))
            takenBesides << control;
    }
    for (const QWidget* control : liveNow) {
        if (!liveBefore.contains(control))
            freed << control;
    }
    QVERIFY2(notTaken.isEmpty(), qPrintable("still taking input: " + namesOf(notTaken).join(", ")));
    QVERIFY2(takenBesides.isEmpty(), qPrintable("locked as well: " + namesOf(takenBesides).join(", ")));
    QVERIFY2(freed.isEmpty(), qPrintable("taking input only under the lock: " + namesOf(freed).join(", ")));
}

} // namespace

QList<QWidget*> liveInputControls(const QWidget& page)
{
    QList<QWidget*> live;
    // findChildren searches recursively, so controls nested at any depth are included.
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (takesInput(widget) && widget->isEnabled())
            live << widget;
    }
    return live;
}

QStringList inputControlsIn(const QWidget& parent)
{
    QStringList names;
    for (const QWidget* widget : parent.findChildren<QWidget*>()) {
        if (takesInput(widget))
            names << widget->objectName();
    }
    return names;
}

void verifyLockTakesExactly(const QWidget& surface, const QStringList& all, const QStringList& liveUnlocked,
                            const QStringList& locked)
{
    // Without this check, a lock on a control that was already dead would pass without being
    // tested.
    for (const QString& name : locked)
        QVERIFY2(liveUnlocked.contains(name), qPrintable(name + " took no input unlocked either"));
    // The state under the lock is read now, from `all`, with the same enabled-and-visible rule
    // that produced liveUnlocked.
    verifyOnlyTaken(controlsNamed(surface, liveUnlocked), controlsNamed(surface, controlsTakingInput(surface, all)),
                    controlsNamed(surface, locked));
}

void verifyLockTakesExactly(const QWidget& page, const QList<QWidget*>& liveBefore, const QStringList& locked)
{
    QList<const QWidget*> meant;
    for (const QString& name : locked) {
        const QWidget* named = childNamed(page, name.toLatin1());
        // A name that is neither a control nor a container is reported; a container stands for
        // every input control inside it.
        QVERIFY2(takesInput(named) || !named->findChildren<QWidget*>().isEmpty(), qPrintable(name + " holds no control"));
        // A control that is itself an input and also holds inputs adds both. Duplicates in `meant`
        // do no harm, since it is only searched with contains.
        if (takesInput(named))
            meant << named;
        for (const QWidget* inside : named->findChildren<QWidget*>()) {
            if (takesInput(inside))
                meant << inside;
        }
    }
    const QList<QWidget*> liveNow = liveInputControls(page);
    verifyOnlyTaken(QList<const QWidget*>(liveBefore.cbegin(), liveBefore.cend()),
                    QList<const QWidget*>(liveNow.cbegin(), liveNow.cend()), meant);
}

void verifyFramesPerTick(const std::function<void()>& tick, FakeProcessor& processor,
                         const FramesPerTick& framesPerTick)
{
    QList<QByteArray> expected;
    for (const QList<QByteArray>& tickFrames : framesPerTick) {
        // The expected list grows by each tick's frames. With ticks {{a}, {b, c}}, the check after
        // tick 1 expects [a] and after tick 2 expects [a, b, c].
        tick();
        expected += tickFrames;
        QCOMPARE(framesBeforeMarker(processor, expected.size()), expected);
    }
}

QList<QByteArray> allFrames(const FramesPerTick& framesPerTick)
{
    QList<QByteArray> all;
    for (const QList<QByteArray>& tickFrames : framesPerTick)
        all += tickFrames;
    return all;
}

void verifyImageBytes(const ImageBytes& bytes)
{
    for (const auto& [offset, value] : bytes)
        QCOMPARE(int(zt_READ_DATA.data[offset]), value);
}

void addOfflineEditColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("written");
}

void verifyOfflineEditRow(const QWidget& page, const std::function<void()>& tick, FakeProcessor& processor)
{
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(int, offset);
    QFETCH(int, written);
    // The link is closed before the frames are cleared, so any frame seen afterwards would have
    // come from the edit.
    disconnectLink();
    processor.clearFrames();
    QWidget* edited = childNamed(page, control.toLatin1());
    QVERIFY(focus(edited));
    // Anything that is not a slider or knob is clicked as a button, and the row's position is
    // ignored.
    if (auto* slider = qobject_cast<QAbstractSlider*>(edited))
        slider->setValue(position);
    else
        qobject_cast<QAbstractButton*>(edited)->click();
    tick();
    QCOMPARE(int(zt_READ_DATA.data[offset]), written);
    // The link is closed, so no frame can still be on its way: the record is complete now.
    QCOMPARE(framesOf(processor), QList<QByteArray>());
}

void addPlacementColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
}

void verifyPlacement(const QWidget& page, ClassCheck isClass)
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QWidget* found = childNamed(page, name.toLatin1());
    // When isClass recognises the widget, the class-name comparison is skipped; otherwise the
    // meta-object's class name must match exactly.
    if (!isClass || !isClass(found, className))
        QCOMPARE(QString::fromLatin1(found->metaObject()->className()), className);
    // Only the direct parent's object name is checked, not the full path.
    QCOMPARE(found->parentWidget()->objectName(), parentName);
    QCOMPARE(found->geometry(), geometry);
}

QStringList childWidgetNames(const QWidget& parent)
{
    QStringList names;
    // children() keeps the stacking order; non-widget children such as layouts are skipped.
    for (const QObject* child : parent.children()) {
        if (child->isWidgetType())
            names << child->objectName();
    }
    return names;
}

void addCaptionRows(std::initializer_list<CaptionRow> rows)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    for (const CaptionRow& row : rows)
        QTest::newRow(row.name) << row.name << QString::fromUtf8(row.english) << QString::fromUtf8(row.chinese);
}

namespace {

void verifyCaptionFont(const QWidget* caption, CaptionFont font, const QFont& before, const QFont& ofLanguage)
{
    switch (font) {
    case CaptionFont::Kept:
        // Kept compares the whole QFont with the font captured before the first tick.
        QCOMPARE(caption->font(), before);
        break;
    case CaptionFont::Family:
        QCOMPARE(caption->font().family(), ofLanguage.family());
        break;
    case CaptionFont::Complete:
        QCOMPARE(fontOf(caption), fontOf(ofLanguage));
        break;
    }
}

} // namespace

void verifyCaptionRow(const QWidget& page, const std::function<void()>& tick, CaptionFont font)
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    IDEVICE* device = topmolt->getDevice();
    const QWidget* caption = childNamed(page, name.toLatin1());
    const QFont before = caption->font();
    tick();
    QCOMPARE(captionText(caption), english);
    verifyCaptionFont(caption, font, before, device->getFontEn());
    // The tick that follows applies the language switch; language 1 is Chinese here, matching the
    // Chinese column.
    device->SetLanguage(1);
    tick();
    QCOMPARE(captionText(caption), chinese);
    verifyCaptionFont(caption, font, before, device->getFontCn());
}

void verifyMuteTexts(const QWidget& page, const std::function<void()>& tick, const QStringList& boxes,
                     const char* inChinese)
{
    IDEVICE* device = topmolt->getDevice();
    tick();
    for (const QString& name : boxes) {
        const auto* box = childNamed<QAbstractSpinBox>(page, name.toLatin1());
        // The boxes are expected at their minimum after the tick, where specialValueText is what
        // they show.
        QCOMPARE(box->specialValueText(), QStringLiteral("Mute"));
        QCOMPARE(fontOf(box), fontOf(device->getFontEn()));
    }
    device->SetLanguage(1);
    tick();
    // In Chinese only the one box named by `inChinese` is checked, and its font is not.
    QCOMPARE(childNamed<QAbstractSpinBox>(page, inChinese)->specialValueText(), QString::fromUtf8("静音"));
}

void addMaximumColumns()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("sliderMaximum");
    QTest::addColumn<double>("boxMaximum");
}

void verifyMaximumRow(const QWidget& page, int maximum, const char* slider, const char* box)
{
    QFETCH(int, group);
    QFETCH(int, sliderMaximum);
    QFETCH(double, boxMaximum);
    // The maxima are read straight after the refresh with no tick, so this check relies on the
    // refresh applying them at once.
    topmolt->getDevice()->notifyRefresh(refresh::CMD_MAX_VALUE, maximum, group);
    QCOMPARE(childNamed<QSlider>(page, slider)->maximum(), sliderMaximum);
    QCOMPARE(childNamed<QDoubleSpinBox>(page, box)->maximum(), boxMaximum);
}
