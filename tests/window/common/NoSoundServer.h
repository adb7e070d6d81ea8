#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <utility>

// Points libpulse at a socket that does not exist, with a runtime folder of its own, so
// that it neither finds a sound server nor spawns one. Create it before any sound player.
class NoSoundServer
{
public:
    NoSoundServer()
    {
        for (const auto& [name, value] : Variables())
            qputenv(name.constData(), value);
    }

    // The same for a program the test starts.
    void AddTo(QProcessEnvironment& env) const
    {
        for (const auto& [name, value] : Variables())
            env.insert(QString::fromLatin1(name), QString::fromLocal8Bit(value));
    }

private:
    QList<std::pair<QByteArray, QByteArray>> Variables() const
    {
        return {{"PULSE_SERVER", ("unix:" + dir_.filePath("no-such-socket")).toLocal8Bit()},
                {"PULSE_RUNTIME_PATH", dir_.filePath("pulse").toLocal8Bit()},
                {"XDG_RUNTIME_DIR", dir_.path().toLocal8Bit()}};
    }

    QTemporaryDir dir_;
};
