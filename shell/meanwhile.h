#pragma once
// Work that a wait leaves room for. A browser control that starts, or loads
// a page, waits in a local event loop for the engine, which works in
// processes of its own; the program's own steps can run in that time.

#include <functional>
#include <vector>

// Runs wait; while it waits, runs steps one at a time, in order, each from
// the event loop, so that what the wait waits for gets through between them.
// The steps the wait left no room for run after it, in order.
void runMeanwhile(const std::function<void()> &wait, const std::vector<std::function<void()>> &steps);
