#pragma once

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "programimage.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

// The user's edits on a page: a slider's object name (or a name the test gives a click) and the
// position.
using SliderEdits = QList<QPair<QString, int>>;
// The gain refreshes a page raises for the side it shows.
using GainRefreshes = QList<RefreshLog::Event>;
inline RefreshLog::Event gainRefresh(int channel)
{
    return {refresh::cmd_gain_lov, channel, 0};
}

// The two payload bytes of a mix value: its parameter id and the value.
inline QByteArray idAndValue(int id, int value)
{
    QByteArray payload;
    payload.append(char(id)).append(char(value));
    return payload;
}

Q_DECLARE_METATYPE(SliderEdits)
Q_DECLARE_METATYPE(GainRefreshes)

// What every test of a mix or volume page sets up: a cleared program image in manual sing, the
// English captions, a link to a fresh test peer and the page under test; and the widget
// look-ups and user edits the tests make on it. A test class derives from it beside QObject,
// starts the peer in init() before it builds its page (openPage, where the test shows it) and
// calls stopPeer() in cleanup().
template <class Page>
class MixPageFixture
{
protected:
    // A cleared image in manual mode, English, and a link to a fresh peer; false when the
    // link did not come up.
    bool startPeer()
    {
        zt_READ_DATA = {};
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        topmolt->getDevice()->SetLanguage(0);
        peer = std::make_unique<PtyPeer>();
        return connectLinkTo(peer->portName());
    }

    // The page first (it unregisters), then the link and the peer; the lock bytes go back to 0.
    void stopPeer()
    {
        page.reset();
        disconnectLink();
        peer.reset();
        setStatus(QByteArray(4, '\0'));
    }

    // Builds the page at the form's size and shows it active; what its set-up sent is forgotten.
    bool openPage(int width, int height)
    {
        page = std::make_unique<Page>();
        page->resize(width, height);
        if (!showActive(*page))
            return false;
        processor().clearFrames();
        return true;
    }

    FakeProcessor& processor() const { return peer->processor(); }

    QWidget* widget(const char* name) const
    {
        auto* found = page->template findChild<QWidget*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    QSlider* slider(const char* name) const { return qobject_cast<QSlider*>(widget(name)); }
    QDoubleSpinBox* box(const char* name) const { return qobject_cast<QDoubleSpinBox*>(widget(name)); }
    QAbstractButton* button(const char* name) const { return qobject_cast<QAbstractButton*>(widget(name)); }
    QRadioButton* radio(const char* name) const { return qobject_cast<QRadioButton*>(widget(name)); }
    QLabel* label(const char* name) const { return qobject_cast<QLabel*>(widget(name)); }

    // The caption of a label or a button.
    QString textOf(const QString& name) const { return captionText(widget(name.toLatin1())); }

    // The user moves a slider (or knob): it takes focus, then the value.
    void slide(const QString& name, int value)
    {
        auto* target = qobject_cast<QAbstractSlider*>(widget(name.toLatin1()));
        QVERIFY(focus(target));
        target->setValue(value);
    }

    // One more tick, then the processor still holds exactly `frames` frames.
    void verifyTickSendsNothing(int frames = 0)
    {
        page->timeOut();
        QVERIFY(waitBehindMarker(processor()));
        QCOMPARE(processor().frameCount(), frames);
    }

    // A key on a slider: with the slider locked nothing goes out on the next tick, else its
    // value does.
    void verifyKeyOnSlider(const char* name, bool locked)
    {
        QVERIFY(waitBehindMarker(processor()));
        processor().clearFrames();
        QSlider* target = slider(name);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Right);
        page->timeOut();
        QCOMPARE(framesBeforeMarker(processor()).isEmpty(), locked);
    }

    // A lock table: the status bytes, whether the volume and whether the parameters are locked.
    static void addLockColumns()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("volumeLocked");
        QTest::addColumn<bool>("parametersLocked");
    }

    // A tick table of a page with a left and a right side: the channel shown, sing or dance, the
    // link of the pair, the user's edits, the frames each tick sends, the image bytes written and
    // the gain refreshes raised then.
    static void addSideTickColumns()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("singOrDisco");
        QTest::addColumn<int>("link");
        QTest::addColumn<SliderEdits>("edits");
        QTest::addColumn<FramesPerTick>("framesPerTick");
        QTest::addColumn<ImageBytes>("written");
        QTest::addColumn<GainRefreshes>("refreshes");
    }

    // Checks the current row of the side tick table; `linkByte` is the image byte of the pair's
    // link, and `edit` makes one of the row's edits (by default it slides a slider).
    using Edit = std::function<void(const QString& name, int position)>;
    void verifySideTickRow(int linkByte, const Edit& edit = {})
    {
        QFETCH(int, channel);
        QFETCH(int, singOrDisco);
        QFETCH(int, link);
        QFETCH(SliderEdits, edits);
        QFETCH(FramesPerTick, framesPerTick);
        QFETCH(ImageBytes, written);
        QFETCH(GainRefreshes, refreshes);

        topmolt->getDevice()->setChannel(channel);
        zt_READ_DATA.data[zt::sing_or_disco] = uchar(singOrDisco);
        zt_READ_DATA.data[linkByte] = uchar(link);
        for (const auto& [name, position] : edits) {
            if (edit)
                edit(name, position);
            else
                slide(name, position);
        }
        RefreshLog log;
        verifyFramesPerTick(*page, processor(), framesPerTick);
        verifyImageBytes(written);
        QCOMPARE(log.eventsOf(refresh::cmd_gain_lov), refreshes);
    }

    // A linked table adds to the side tick table the control that shows the edited value and
    // the value it shows on the other side of the pair, once that side is entered (none: no
    // control to check).
    static void addPartnerColumns()
    {
        QTest::addColumn<QString>("partnerControl");
        QTest::addColumn<int>("partnerShows");
    }

    // The channel bar enters `partner`: the page reloads that side (refresh 193) and the row's
    // control shows the value (a slider its position, a button or radio 1 when checked).
    void verifyPartnerShows(int partner)
    {
        QFETCH(QString, partnerControl);
        QFETCH(int, partnerShows);
        if (partnerControl.isEmpty())
            return;
        topmolt->getDevice()->setChannel(partner);
        topmolt->getDevice()->notifyRefresh(refresh::cmd_gain_lov, partner, 0);
        QWidget* control = widget(partnerControl.toLatin1());
        if (auto* shownSlider = qobject_cast<QAbstractSlider*>(control))
            QCOMPARE(shownSlider->value(), partnerShows);
        else
            QCOMPARE(int(qobject_cast<QAbstractButton*>(control)->isChecked()), partnerShows);
    }

    // Automatic mode shows the page's tint overlay and leaves every slider to the user; back in
    // manual mode the tint goes.
    void verifyAutomaticModeTintsButLocksNothing(const char* tint)
    {
        zt_READ_DATA.data[zt::sub_oper_mode] = 0;
        page->timeOut();
        QVERIFY(!widget(tint)->isHidden());
        for (QWidget* control : page->template findChildren<QAbstractSlider*>())
            QVERIFY(control->isEnabled());
        zt_READ_DATA.data[zt::sub_oper_mode] = 1;
        page->timeOut();
        QVERIFY(widget(tint)->isHidden());
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<Page> page;
};
