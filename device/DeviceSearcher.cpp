#include "DeviceSearcher.h"

#include "ICommStatus.h"
#include "IDEVICE.h"
#include "logcategories.h"
#include "Protocol.h"
#include "StatusTexts.h"
#include "datadef.h"
#include "topmolt.h"
#include "winSerialPort.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

constexpr uint8_t kProbeCmd = 0x01;
constexpr int kProbeWaitMs = 200;
constexpr int kPortOpenPolls = 10;
constexpr unsigned kPortOpenPollMs = 100;

uchar language()
{
    return topmolt->getDevice()->GetLanguage();
}

} // namespace

CDeviceSearcher::CDeviceSearcher(const LinkTiming& timing)
    : m_byteReadMs(timing.byteReadMs)
    , m_protocol(std::make_unique<CProtocol>(timing))
    , m_serialPort(std::make_unique<CWinSerialPort>(timing))
{
    m_protocol->registerProtocolEvent(this);
}

CDeviceSearcher::~CDeviceSearcher()
{
    // The link thread calls back into the finder (and through it into its own link) until
    // it ends, so it is stopped while both are still whole.
    m_protocol->stop();
    m_protocol.reset();
}

void CDeviceSearcher::setCommStatus(ICommStatus* sink)
{
    m_commStatus.store(sink);
}

bool CDeviceSearcher::isSearching() const
{
    QMutexLocker locker(&m_searchLock);
    return m_searching;
}

int CDeviceSearcher::searchLimitMs() const
{
    // Each port costs at most the wait for its port to open, the probe's own wait and one
    // byte wait of the link.
    const int perPortMs = kPortOpenPolls * int(kPortOpenPollMs) + kProbeWaitMs + m_byteReadMs;
    QMutexLocker locker(&m_searchLock);
    return m_searchPortCount * perPortMs;
}

QString CDeviceSearcher::devicePortName() const
{
    QMutexLocker locker(&m_searchLock);
    return m_foundPort;
}

bool CDeviceSearcher::startSearch()
{
    {
        QMutexLocker locker(&m_searchLock);
        if (m_searching)
            return false;
        m_serialPort->refreshPortList();
        m_portList = m_serialPort->portList();
        m_searchPortCount = int(m_portList.size());
        m_searching = true;
    }
    return searchNextPort();
}

// Probes the next port of the list; false (and the search over) when none is left.
bool CDeviceSearcher::searchNextPort()
{
    QString port;
    {
        QMutexLocker locker(&m_searchLock);
        if (m_portList.isEmpty()) {
            m_searching = false;
            return false;
        }
        port = m_portList.takeFirst();
        m_candidatePort = port;
    }
    showText(statustext::kSearching);
    qCDebug(lcLink) << "****** 11";
    m_protocol->setSerialPortName(port);
    m_protocol->startRunProtocol();
    qCDebug(lcLink) << "****** 22";

    auto* probe = new _struct_request;
    probe->cmd = kProbeCmd;
    probe->devId = 1;
    probe->waitMs = kProbeWaitMs;
    probe->tryCount = 1;

    // The link thread opens the port; on that thread itself this waits out every poll.
    for (int poll = 0; poll < kPortOpenPolls && !m_protocol->isSerialPortOpen(); ++poll)
        CTOPMOLT::sleep(kPortOpenPollMs);

    if (!m_protocol->sendRequest(probe)) {
        QMutexLocker locker(&m_searchLock);
        m_searching = false;
        return false;
    }
    return true;
}

void CDeviceSearcher::onProtocolEvent(_struct_request* request)
{
    m_protocol->closeSerialPort();
    for (const _struct_request* r = request; r; r = r->next) {
        if (r->cmd != kProbeCmd)
            continue;
        if (r->failed) {
            if (searchNextPort())
                continue;
            topmolt->getDevice()->setSearchDone(1);
            showText(statustext::kNoDevice);
            continue;
        }
        topmolt->getDevice()->setSearchDone(1);
        QString found;
        {
            QMutexLocker locker(&m_searchLock);
            m_foundPort = m_candidatePort;
            found = m_foundPort;
        }
        // Published only after the port name is stored: the connect sequence reads it next.
        // The search counts as running until the flag is up, so a caller that sees it ended
        // also sees the flag.
        topmolt->set_rxflag(CTOPMOLT::kRxFound);
        {
            QMutexLocker locker(&m_searchLock);
            m_searching = false;
        }
        qCDebug(lcLink).noquote() << "Find Device In " + found;
        showText(statustext::kFoundOn, found);
    }
    freeRequestChain(request);
}

void CDeviceSearcher::showText(const statustext::Wording& wording, const QString& argument)
{
    if (ICommStatus* sink = m_commStatus.load())
        showWording(*sink, wording, language(), argument);
}
