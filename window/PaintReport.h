#pragma once

class QWidget;

// For start-up benchmarks: when TOLVI_BENCH_REPORT_PAINT=1, prints "painted <ns> <ns> <ns>"
// (the monotonic clock, the CPU time of the whole process and that of the main thread) to
// stdout once the window's first frame has been painted and handed to the display.
// Otherwise it does nothing.
void ReportFirstPaint(QWidget* window);
