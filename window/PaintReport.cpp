/*
 * Prints start-up times to standard output when TOLVI_BENCH_REPORT_PAINT is "1". NoteStartupPhase
 * fills a fixed table, and ReportFirstPaint sets a watcher on the window that prints the table and
 * the time of the first paint, then deletes itself. Phases noted after that are not printed.
 */
#include "PaintReport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

bool Reporting()
{
    // Read once; a later change of the variable has no effect.
    static const bool reporting = [] {
        const char* value = std::getenv("TOLVI_BENCH_REPORT_PAINT");
        return value && std::strcmp(value, "1") == 0;
    }();
    return reporting;
}

struct Phase
{
    // Only the pointer is kept, so the text has to live until the report, as a literal does.
    const char* name;
    long long monotonic;
    long long cpu;
};

// Start-up has a handful of phases; later notes than fit are dropped.
struct Phases
{
    std::array<Phase, 8> ended{};
    std::size_t count = 0;
};

Phases& NotedPhases()
{
    static Phases phases;
    return phases;
}

void PrintPhases()
{
    const Phases& phases = NotedPhases();
    for (std::size_t i = 0; i < phases.count; ++i)
        std::printf("phase %s %lld %lld\n", phases.ended[i].name, phases.ended[i].monotonic,
                    phases.ended[i].cpu);
}

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at the first paint, so a second one before the timer fires starts no second
            // report.
            watched->removeEventFilter(this);
            // The frame reaches the display after the whole paint pass; report after it.
            QTimer::singleShot(0, this, &FirstPaintWatcher::Report);
        }
        // False lets the window handle the event as usual.
        return false;
    }

private:
    void Report()
    {
        PrintPhases();
        std::printf("painted %lld %lld %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                    Nanoseconds(CLOCK_PROCESS_CPUTIME_ID), Nanoseconds(CLOCK_THREAD_CPUTIME_ID));
        std::fflush(stdout);
        deleteLater();
    }
};

} // namespace

void ReportFirstPaint(QWidget* window)
{
    if (Reporting())
        window->installEventFilter(new FirstPaintWatcher(window));
}

void NoteStartupPhase(const char* name)
{
    Phases& phases = NotedPhases();
    if (!Reporting() || phases.count == phases.ended.size())
        return;
    phases.ended[phases.count++] = {name, Nanoseconds(CLOCK_MONOTONIC),
                                    Nanoseconds(CLOCK_THREAD_CPUTIME_ID)};
}
