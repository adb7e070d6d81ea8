#include "VirtualDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int startTimeoutMs = 60000;
constexpr int toolTimeoutMs = 10000;

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(2000);
}

int Field(const QString& report, const QString& name)
{
    const QRegularExpression pattern("^\\s*" + QRegularExpression::escape(name) + ":\\s*(-?\\d+)",
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(report);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

VirtualDesktop::~VirtualDesktop()
{
    // Also after a failed or timed-out start, which may have left a server behind.
    QProcess::execute(TOLVI_VIRTUAL_DESKTOP, {"stop", dir_.path()});
}

QString VirtualDesktop::MissingTools()
{
    QStringList missing;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing.join(", ");
}

QProcessEnvironment VirtualDesktop::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path() + "/home");
    env.insert("DISPLAY", display_);
    env.remove("XAUTHORITY");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

bool VirtualDesktop::Start(QString& why)
{
    QProcess launcher;
    launcher.start(TOLVI_VIRTUAL_DESKTOP, {"start", dir_.path(), "1024x768"});
    const bool finished = launcher.waitForFinished(startTimeoutMs);
    if (!finished || launcher.exitStatus() != QProcess::NormalExit || launcher.exitCode() != 0) {
        Stop(launcher);
        why = QString::fromLocal8Bit(launcher.readAllStandardError());
        return false;
    }
    display_ = QString::fromLatin1(launcher.readAllStandardOutput()).trimmed();
    return true;
}

bool VirtualDesktop::Run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(toolTimeoutMs)) {
        Stop(tool);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool VirtualDesktop::StartShown(QProcess& program, const QString& path, QProcessEnvironment env,
                                QString& window, WindowPlace& place, QString& why, int timeoutMs)
{
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", display_);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(path, {});
    const QString pid = QString::number(program.processId());
    const bool shown = QTest::qWaitFor(
        [&] {
            QString found;
            if (program.state() != QProcess::Running ||
                !Run("xdotool", {"search", "--onlyvisible", "--pid", pid}, &found))
                return false;
            window = found.split('\n', Qt::SkipEmptyParts).value(0);
            QString info;
            Run("xwininfo", {"-id", window}, &info);
            place = ParseWindowInfo(info);
            return place.viewable;
        },
        timeoutMs);
    if (!shown)
        why = "no window of the program was shown: " + QString::fromLocal8Bit(program.readAll());
    return shown;
}

QImage VirtualDesktop::Screenshot(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!Run("import", {"-window", "root", path}))
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QImage VirtualDesktop::SteadyScreenshot(const QString& path, const QRect& client,
                                        const std::function<bool(const QImage&)>& ready)
{
    QImage previous;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        const QImage shown = Screenshot(path).copy(client);
        if (ready(shown) && shown == previous)
            return shown;
        previous = shown;
        QTest::qWait(50);
    }
    return previous;
}

WindowPlace ParseWindowInfo(const QString& xwininfo)
{
    WindowPlace place;
    place.client =
        QRect(Field(xwininfo, "Absolute upper-left X"), Field(xwininfo, "Absolute upper-left Y"),
              Field(xwininfo, "Width"), Field(xwininfo, "Height"));
    place.viewable = xwininfo.contains("Map State: IsViewable");
    return place;
}
