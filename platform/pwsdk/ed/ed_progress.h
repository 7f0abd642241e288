// The status-bar progress meter of long operations.
//
// The host has no status bar: the meter is echoed to the transcript, sparsely so that
// a run stays readable: the label when the meter is set up ("Reading points ..."), and
// one line each time a further quarter of the range is reached ("Reading points 50%").
#pragma once

// Sets up the meter for positions minPos to maxPos. 0; -1 when maxPos < minPos.
int pwedSetStatusBarProgressMeter(const wchar_t* label, int minPos, int maxPos);
// Moves the meter (positions outside the range count as its ends). 0; -1 without a meter.
int pwedSetStatusBarProgressMeterPos(int pos);
// Removes the meter.
void pwedRestoreStatusBar();
