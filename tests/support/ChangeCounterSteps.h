#pragma once

// One tick's step of a change counter, as every page's tick takes it (ChangeCounter) and as
// the application's TestData does: a counter with changes pending sends once and keeps one
// change for the next tick when two or more were pending, so that a value edited again
// while it was being sent goes out once more.
struct ChangeCounterStep
{
    const char* name;
    int pending; // changes pending before the tick
    bool sends;  // the tick sends the value
    int left;    // changes pending after it
};

inline constexpr ChangeCounterStep kChangeCounterSteps[] = {
    {"none pending", 0, false, 0},
    {"1", 1, true, 0},
    {"2", 2, true, 1},
    {"3", 3, true, 1},
    {"200", 200, true, 1},
    {"255", 255, true, 1},
};
