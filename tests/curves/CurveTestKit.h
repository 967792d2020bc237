#pragma once

#include "topmolt.h"

// Sets the graph drawing size of the application object for one test and restores the
// previous size afterwards.
class GraphSizeScope
{
public:
    GraphSizeScope(int width, int height)
        : oldWidth(topmolt->graphWidth()), oldHeight(topmolt->graphHeight())
    {
        topmolt->setGraphWidth(width);
        topmolt->setGraphHeight(height);
    }
    ~GraphSizeScope()
    {
        topmolt->setGraphWidth(oldWidth);
        topmolt->setGraphHeight(oldHeight);
    }
    GraphSizeScope(const GraphSizeScope&) = delete;
    GraphSizeScope& operator=(const GraphSizeScope&) = delete;

private:
    int oldWidth;
    int oldHeight;
};
