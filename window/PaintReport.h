#pragma once

class QWidget;

// For start-up benchmarks: when TOLVI_BENCH_REPORT_PAINT=1, prints "painted <ns> <ns>"
// (the monotonic clock and the CPU time of the whole process) to stdout once the window's
// first frame has been painted and handed to the display. Otherwise it does nothing.
void ReportFirstPaint(QWidget* window);
