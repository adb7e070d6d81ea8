#pragma once

class QWidget;

// For start-up benchmarks, when TOLVI_BENCH_REPORT_PAINT=1: once the window's first frame has
// been painted and handed to the display, prints to stdout "phase <name> <ns> <ns>" (the
// monotonic clock and the main thread's CPU time when the phase ended) for each phase noted,
// then "painted <ns> <ns> <ns>" (the monotonic clock, the CPU time of the whole process and
// that of the main thread). Otherwise both do nothing.
void ReportFirstPaint(QWidget* window);

// Notes that the start-up phase `name` (a string literal) ends now.
void NoteStartupPhase(const char* name);
