#pragma once

#include "IProtocol.h"
#include "LinkTiming.h"
#include "StatusTexts.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class CProtocol;
class CWinSerialPort;
class ICommStatus;

// Finds the serial port on which the processor answers: probes the system's ports one after
// the other with command 0x01 over a link of its own, so the application's link stays
// untouched. The first port that answers is kept as the found port and published through the
// application object's rx flag (99).
class CDeviceSearcher : public IProtocolEvent
{
public:
    explicit CDeviceSearcher(const LinkTiming& timing = LinkTiming());
    virtual ~CDeviceSearcher();

    CDeviceSearcher(const CDeviceSearcher&) = delete;
    CDeviceSearcher& operator=(const CDeviceSearcher&) = delete;

    void onProtocolEvent(_struct_request* request) override;
    virtual void setCommStatus(ICommStatus* sink);

    // Starts probing the ports the serial transport lists. False when there is no port to
    // probe, or while a search is still under way.
    bool startSearch();
    QString devicePortName() const;
    // True from a successful startSearch until a port answered (rx flag already raised) or
    // every port was tried.
    bool isSearching() const;
    // The longest the search started last can take: a bound for callers that wait for it.
    int searchLimitMs() const;

private:
    bool searchNextPort();
    void showText(const statustext::Wording& wording, const QString& argument = QString());

    const int m_byteReadMs;
    std::unique_ptr<CProtocol> m_protocol;
    std::unique_ptr<CWinSerialPort> m_serialPort; // lists the ports; never opened
    std::atomic<ICommStatus*> m_commStatus{nullptr};

    // Guards the search state, which the GUI thread starts and the link thread advances.
    mutable QMutex m_searchLock;
    QString m_foundPort;         // the port that answered last
    QStringList m_portList;      // ports still to probe
    QString m_candidatePort;     // the port being probed
    int m_searchPortCount = 0;  // ports of the search started last
    bool m_searching = false;
};
