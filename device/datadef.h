#pragma once

#include <cstdint>

// One exchange with the processor: the command the host sends and, once the link has
// processed it, the reply it got. A sender fills the command part and hands the record to
// the link, which owns it until it gives it to its listener; the listener frees it.
struct _struct_request
{
    uint8_t cmd = 0;           // command byte; framed
    uint8_t devId = 1;         // device id; kept in the record, never framed
    uint8_t dataLen = 0;       // payload length n; framed
    uint8_t data[256] = {};    // payload; the first n bytes are framed
    int32_t checksum = 0;      // running sum while a frame is written or a reply parsed
    uint8_t ackCmd = 0;        // command byte of the parsed reply
    uint8_t tryCount = 1;      // send attempts the link makes
    uint8_t index = 0;         // byte position while writing and parsing
    uint8_t ackLen = 0;        // expected number of reply data bytes
    uint8_t ackData[256] = {}; // reply data in the order received
    int32_t state = 0;         // reply-parser state; 14 is a complete reply
    int32_t waitMs = 0;        // wait time in milliseconds (serial receive)
    uint8_t failed = 0;        // 1 when no complete reply was received
    _struct_request* next = nullptr; // senders leave it empty
};

// Frees a request together with every request chained behind it.
inline void freeRequestChain(_struct_request* request)
{
    while (request) {
        _struct_request* next = request->next;
        delete request;
        request = next;
    }
}
