#include "PaintReport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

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

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The frame reaches the display after the whole paint pass; report after it.
            QTimer::singleShot(0, this, &FirstPaintWatcher::Report);
        }
        return false;
    }

private:
    void Report()
    {
        std::printf("painted %lld %lld %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                    Nanoseconds(CLOCK_PROCESS_CPUTIME_ID), Nanoseconds(CLOCK_THREAD_CPUTIME_ID));
        std::fflush(stdout);
        deleteLater();
    }
};

} // namespace

void ReportFirstPaint(QWidget* window)
{
    const char* value = std::getenv("TOLVI_BENCH_REPORT_PAINT");
    if (!value || std::strcmp(value, "1") != 0)
        return;
    window->installEventFilter(new FirstPaintWatcher(window));
}
