#pragma once

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "programimage.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

// What every test of a mix or volume page sets up: a cleared program image in manual sing, the
// English captions, a link to a fresh test peer and the page under test; and the widget
// look-ups and user edits the tests make on it. A test class derives from it beside QObject,
// starts the peer in init() before it builds its page and calls stopPeer() in cleanup().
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

    // Status bytes 0 to 3: the function lock and its groups A, B and C.
    static void setStatus(const QByteArray& status)
    {
        for (int index = 0; index < status.size(); ++index)
            topmolt->getDevice()->Set_Status(uchar(index), uchar(status[index]));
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
    QString textOf(const QString& name) const
    {
        QWidget* found = widget(name.toLatin1());
        if (auto* caption = qobject_cast<QLabel*>(found))
            return caption->text();
        return qobject_cast<QAbstractButton*>(found)->text();
    }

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
        QTest::qWait(200);
        QCOMPARE(processor().frameCount(), frames);
    }

    // A form's placement table: object name, class, the parent's object name, geometry.
    static void addPlacementColumns()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
    }

    // Checks the current row of the table. Classes without a meta-object of their own report a
    // base class; `isClass` recognises those the test names (true: it is one of them).
    using ClassCheck = bool (*)(const QWidget* widget, const QString& className);
    void verifyPlacement(ClassCheck isClass = nullptr)
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QWidget* found = widget(name.toLatin1());
        if (!isClass || !isClass(found, className))
            QCOMPARE(QString::fromLatin1(found->metaObject()->className()), className);
        QCOMPARE(found->parentWidget()->objectName(), parentName);
        QCOMPARE(found->geometry(), geometry);
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<Page> page;
};
