#include "VirtualDesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int startTimeoutMs = 10000;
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

VirtualDesktop::VirtualDesktop()
{
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
}

VirtualDesktop::~VirtualDesktop()
{
    Stop(windowManager_);
    Stop(server_);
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
    // openbox reads and writes its settings under HOME: keep the user's own away.
    env.insert("HOME", home_.path());
    env.insert("DISPLAY", display_);
    env.remove("XAUTHORITY");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

bool VirtualDesktop::Start(QString& why)
{
    // On a busy machine the window manager has once failed to reach a fresh server: try again.
    if (StartOnce(why))
        return true;
    Stop(windowManager_);
    Stop(server_);
    return StartOnce(why);
}

bool VirtualDesktop::StartOnce(QString& why)
{
    // -displayfd 1: the server chooses a free display and writes its number to stdout
    // once it accepts connections.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    const bool announced = QTest::qWaitFor(
        [this] { return server_.canReadLine() || server_.state() == QProcess::NotRunning; },
        startTimeoutMs);
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (!announced || number.isEmpty()) {
        why = "Xvfb did not start: " + QString::fromLocal8Bit(server_.readAllStandardError());
        return false;
    }
    display_ = ":" + number;

    windowManager_.setProcessEnvironment(Environment());
    windowManager_.start("openbox", {});
    if (!WaitForWindowManager()) {
        why = "openbox did not start: " + QString::fromLocal8Bit(windowManager_.readAll());
        return false;
    }
    return true;
}

bool VirtualDesktop::WaitForWindowManager()
{
    // A running EWMH window manager names its check window on the root window.
    return QTest::qWaitFor(
        [this] {
            QString output;
            return windowManager_.state() == QProcess::Running &&
                   Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &output) &&
                   output.contains("window id");
        },
        startTimeoutMs);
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

QImage VirtualDesktop::Screenshot(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!Run("import", {"-window", "root", path}))
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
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
