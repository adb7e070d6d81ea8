// A "出题" click and an answer pick in the real window, each timed with the repaint it
// causes; the pick also starts its sound on whatever PulseAudio server PULSE_SERVER names.
// Prints one line per case: name, then median, min and max in microseconds.
#include "Fonts.h"
#include "Startup.h"
#include "Untmath.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QApplication>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 400;

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void PrintStats(const char* name, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    std::printf("%s %.2f %.2f %.2f\n", name, samples[samples.size() / 2], samples.front(),
                samples.back());
}

void Question(TFrmmath& window)
{
    window.btn2->click();
    window.repaint();
}

void BenchOperation(TFrmmath& window, QRadioButton* operation, const char* questionName,
                    const char* pickName)
{
    operation->click();
    std::vector<double> questions;
    std::vector<double> picks;
    for (int run = 0; run < Runs; ++run) {
        auto start = Clock::now();
        Question(window);
        questions.push_back(MicrosecondsSince(start));

        start = Clock::now();
        window.rg3->Button(run % window.rg3->Count())->click();
        window.repaint();
        picks.push_back(MicrosecondsSince(start));
        QApplication::processEvents();
    }
    PrintStats(questionName, std::move(questions));
    PrintStats(pickName, std::move(picks));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    EndIdlePaintThreads();
    TFrmmath window;
    window.SpinEdit1->setValue(1000);
    window.show();
    // A repaint before the window is exposed paints nothing.
    while (!window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The first question pays for glyphs and caches that a child meets only once.
    Question(window);

    BenchOperation(window, window.RadioButton1, "question_add", "pick_add");
    BenchOperation(window, window.RadioButton2, "question_sub", "pick_sub");
    BenchOperation(window, window.RadioButton3, "question_mul", "pick_mul");
    BenchOperation(window, window.RadioButton4, "question_div", "pick_div");
    return 0;
}
