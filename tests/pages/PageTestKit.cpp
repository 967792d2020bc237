#include "PageTestKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "topmolt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

bool showActive(QWidget& page)
{
    page.show();
    QApplication::setActiveWindow(&page);
    return QTest::qWaitForWindowActive(&page);
}

bool focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([widget] { return widget->hasFocus(); }, 2000);
}

void typeInto(QAbstractSpinBox* box, const QString& text)
{
    if (!focus(box))
        qWarning("the spin box did not take focus");
    auto* edit = box->findChild<QLineEdit*>();
    edit->selectAll();
    edit->insert(text);
    QTest::keyClick(box, Qt::Key_Return);
}

QList<QByteArray> framesOf(const FakeProcessor& processor)
{
    QList<QByteArray> frames;
    for (const ReceivedFrame& frame : processor.receivedFrames())
        frames.append(frame.bytes);
    return frames;
}

QByteArray requestFrame(int cmd, const QByteArray& payload)
{
    QByteArray frame = QByteArray::fromHex("112233A301");
    frame.append(char(cmd));
    frame.append(char(payload.size()));
    frame.append(payload);
    int sum = 1 + cmd + payload.size();
    for (char byte : payload)
        sum += uchar(byte);
    frame.append(char(sum & 0x7F));
    frame.append(QByteArray::fromHex("445566"));
    return frame;
}

QList<QByteArray> framesBeforeMarker(const FakeProcessor& processor)
{
    const QByteArray marker = requestFrame(0xD1, QByteArray::fromHex("7F00"));
    topmolt->getDevice()->Send_CMD_SET_CFG_PARA(0x7F, 0);
    if (!QTest::qWaitFor([&] { return framesOf(processor).contains(marker); }, 5000))
        return {QByteArray("the marker never arrived")};
    QList<QByteArray> frames = framesOf(processor);
    frames.removeAll(marker);
    return frames;
}

QWidget* childNamed(const QWidget& page, const char* name)
{
    auto* found = page.findChild<QWidget*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

void slideTo(QSlider* slider, int value)
{
    if (!focus(slider))
        qWarning("the slider did not take focus");
    slider->setValue(value);
}

QString fontOf(const QFont& font)
{
    return font.family() + QLatin1Char('/') + QString::number(font.pointSizeF());
}

QString fontOf(const QWidget* widget)
{
    return fontOf(widget->font());
}
