#include "DynamicsTestKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "PageTestKit.h"
#include "PtyPeer.h"
#include "ToolbarTestKit.h"
#include "formdelaycompress.h"
#include "programimage.h"
#include "topmolt.h"

DynamicsSetup::DynamicsSetup(bool online)
{
    zt_READ_DATA = {};
    topmolt->getDevice()->SetLanguage(0);
    peer = std::make_unique<PtyPeer>();
    if (online && !connectLinkTo(peer->portName()))
        qWarning("the link did not come up");
    page = std::make_unique<Formdelaycompress>();
    page->resize(910, 630);
    if (!showActive(*page))
        qWarning("the page did not become active");
    peer->processor().clearFrames();
}

DynamicsSetup::~DynamicsSetup()
{
    page.reset();
    disconnectLink();
    peer.reset();
    for (uchar index : {0, 1, 2, 3})
        topmolt->getDevice()->Set_Status(index, 0);
}

void DynamicsSetup::tick(int n)
{
    for (int i = 0; i < n; ++i)
        page->timeOut();
}

QList<QByteArray> DynamicsSetup::frames() const
{
    return framesOf(peer->processor());
}

QList<QByteArray> DynamicsSetup::settledFrames(int count)
{
    return framesBeforeMarker(peer->processor(), count);
}

QByteArray frameOf(int cmd, const char* payloadHex)
{
    return requestFrame(cmd, QByteArray::fromHex(payloadHex));
}

QByteArray frame(int cmd, std::initializer_list<int> payload)
{
    QByteArray bytes;
    for (int b : payload)
        bytes.append(char(b));
    return requestFrame(cmd, bytes);
}
