#pragma once

// The response graph's frequency axis, shared by the graph and the main window's label
// layout: x = ln(f / 10) x scale / ln 2020, with the scale the graph drawing width kept in the
// application object, but never below 395.
namespace graphscale {

int freqToPixel(double hz);

} // namespace graphscale
