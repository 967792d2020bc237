#pragma once

// The connect sequence's waits on the GUI thread, in one place. The defaults are the
// processor's own timings; tests give the waits for a reply more room, so that a loaded
// machine still meets them, and shorten the pauses that wait for nothing.
struct ConnectTiming
{
    int rxFlagClearMs = 30;     // between the two clears of the rx flag at the start
    int searchStartMs = 100;    // before the finder is started
    int searchSettleMs = 200;   // after the finder was started
    int searchCaptionMs = 100;  // twice, before the search caption is shown
    int finderPollMs = 50;      // the finder's result is looked at this often
    int searchEndMs = 30;       // after the search, and after its "no device" message
    int connectStartMs = 100;   // before the connect, or the close-down of a connection
    int portStartMs = 50;       // after the link was started on the found port
    int connectReplyMs = 200;   // twice, for the connect reply
    int tablesStartMs = 10;     // before the control tables are read
    int rs232TableMs = 200;     // for the RS-232 table
    int infraredTableMs = 300;  // for the infrared table (a late RS-232 table still counts)
    int programSettleMs = 200;  // after the program read
    int disconnectMs = 350;     // for the disconnect reply, before the port is closed
    int finishMs = 30;          // once the sequence has hidden its progress dialog
};
