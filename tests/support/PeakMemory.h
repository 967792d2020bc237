#pragma once

#include <QtGlobal>

// How far the process's resident memory rose above where it stood when this was made, at its
// highest: Linux's peak is reset at construction (/proc/self/clear_refs) and read from
// /proc/self/status.
class PeakMemoryGrowth
{
public:
    PeakMemoryGrowth();
    // False where the peak cannot be reset or read.
    bool available() const { return start >= 0; }
    qint64 bytes() const;

private:
    qint64 start = -1;
};
