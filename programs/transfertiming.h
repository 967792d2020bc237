#pragma once

// The program manager's waits on the processor during a transfer, in one place. The defaults
// are the specified ones; tests shorten them so that a failing transfer costs little.
struct ProgramTransferTiming
{
    int readPolls = 100;          // a program read gives up after this many polls...
    int readPollMs = 100;         // ...this far apart
    int writeGapMs = 100;         // pause before each block write
    int ackPolls = 1000;          // a block write gives up after this many polls...
    int ackPollMs = 20;           // ...this far apart
    int completenessRounds = 1001; // an export's final check that every program arrived...
    int completenessPollMs = 50;   // ...rounds this far apart
};
