#pragma once

// Every wait of the link in one place. The defaults are the processor's own timings; tests
// shorten them so that a failure path costs milliseconds instead of seconds.
struct LinkTiming
{
    int byteWriteMs = 350;       // a serial byte must be written within this
    int byteReadMs = 5000;       // a serial reply byte must arrive within this
    int reportReadMs = 5000;     // a USB input report must arrive within this
    int replySettleMs = 50;      // pause before a serial reply (other than 0x01/0x03) is read
    int passGapMs = 2;           // pause before each pass of up to 101 reply bytes
    int writeFailReopenMs = 5;   // port closed this long after a byte failed to go out
    int sendFailReopenMs = 15;   // port closed this long before the next send attempt
    int serialResetMs = 3;       // port reset after a reply that lacked its last trailer byte
    int usbResetMs = 30;         // USB reset after a reply that lacked its last trailer byte
    int usbReopenMs = 50;        // USB device closed this long after a failed attempt
};
