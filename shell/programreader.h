#pragma once

// The program manager as the widgets below it call it: it reads one program from the processor
// and waits (events keep running) until all its blocks arrived; false when they did not.
class IProgramReader
{
public:
    virtual bool read_single_program(unsigned char progno) = 0;

protected:
    ~IProgramReader() = default;
};
