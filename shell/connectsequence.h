#pragma once

#include "connecttiming.h"

#include <QtGlobal>

class QProgressDialog;
class QWidget;

// Brings the serial link to the processor up and takes it down again: find the port on which
// the processor answers, open the application's link on it, send the connect command, check
// the protocol version, read both control tables and the current program. Every step is a
// timed wait that keeps the event loop running, so replies arrive (as refresh events through
// onRefresh) while the sequence waits.
//
// Only one sequence runs at a time: a start while one runs is ignored.
class ConnectSequence
{
public:
    // The tool bar parts the sequence drives.
    class View
    {
    public:
        virtual void set_online_pic(unsigned char flag) = 0;
        virtual void setUsbChoiceEnabled(bool enabled) = 0;
        virtual void setConnectButtonEnabled(bool enabled) = 0;
        // Parent of the data-error message.
        virtual QWidget* messageParent() = 0;

    protected:
        ~View() = default;
    };

    ConnectSequence(View& view, QProgressDialog& progress);

    bool isRunning() const { return running; }
    void setTiming(const ConnectTiming& timing);

    // The serial connect sequence; while already connected it only closes the link down.
    void connectSerial();
    // The online/offline button: disconnects while online, otherwise connects over the
    // serial line. Ignored while a sequence runs.
    void toggleOnline();

    // Replies the sequence waits for: the disconnect reply (3), the infrared (213) and
    // RS-232 (215) tables and a program read with bad check bytes (227).
    void onRefresh(int cmd, int arg1, int arg2);

private:
    enum class Outcome { Done, VersionFailed };

    // Holds the running mark for one sequence.
    class RunningMark
    {
    public:
        explicit RunningMark(bool& mark) : mark(mark) { mark = true; }
        ~RunningMark() { mark = false; }

    private:
        bool& mark;
    };

    void runConnectSerial();
    void prepareProgress();
    bool search();
    bool waitForFinder();
    Outcome connectOnFoundPort();
    bool readControlTables();
    void endConnect(bool programRead);
    // Clears the function lock, reopens the found port, disconnects and closes the port.
    void closeDown();
    void disconnectAndClose();
    // Waits until the device has taken the end of the disconnect sent when repliesBefore
    // disconnect replies had come, for at most the disconnect's own wait.
    void waitForDisconnectEnd(int repliesBefore);
    void clearFunctionLock();
    void finishExchange();

    View& view;
    QProgressDialog& progress;
    ConnectTiming timing;
    bool running = false;
    bool busyCursor = false;
    uchar errorMark = 0;
    bool rs232TableArrived = false;
    bool infraredTableArrived = false;
    int disconnectReplies = 0;
};
