// The floor for the start-up benchmark: a window of the program's size that draws the
// initial screen's text in the program's fonts and connects to the sound server the way
// the sound player does, but has no pictures, no sounds and no other controls.
#include "Fonts.h"
#include "PaintReport.h"
#include "sound/PulseHandles.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

// A libpulse context that connects on libpulse's own thread; nothing waits for it.
class SoundConnection
{
public:
    SoundConnection() : loop_(pa_threaded_mainloop_new())
    {
        if (!loop_)
            return;
        context_.reset(pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), "bench floor"));
        if (context_ &&
            pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
            pa_threaded_mainloop_start(loop_.get());
    }
    ~SoundConnection()
    {
        if (!loop_)
            return;
        pulse::Lock lock(loop_.get());
        context_.reset();
    }
    SoundConnection(const SoundConnection&) = delete;
    SoundConnection& operator=(const SoundConnection&) = delete;

private:
    pulse::Mainloop loop_;
    pulse::Context context_;
};

QLabel* SongLabel(QWidget* window, const QString& text, int pixelHeight, const QRect& bounds)
{
    auto* label = new QLabel(text, window);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelHeight);
    label->setFont(font);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    NoteStartupPhase("application");
    InstallFontSubstitutes();
    SoundConnection sound;

    QWidget window;
    window.setFixedSize(546, 362);
    SongLabel(&window, QStringLiteral("运算范围:  运算方式:  加(+)  减(-)  乘(×)  除(÷)"), 15,
              {14, 15, 520, 17});
    SongLabel(&window, QStringLiteral("5 + 6 = 11"), 67, {32, 137, 400, 70});
    SongLabel(&window, QStringLiteral("得数 1 2 3 4 5 6 出题"), 16, {300, 320, 240, 18});
    NoteStartupPhase("controls");
    ReportFirstPaint(&window);
    window.show();
    NoteStartupPhase("shown");
    return app.exec();
}
