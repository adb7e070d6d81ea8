#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

// Collects the sound player's "Sound is …" lines while it lives and keeps them out of the
// test output; other messages pass through. The lines come from the player's own thread.
class SoundLog
{
public:
    SoundLog()
    {
        const QMutexLocker lock(&mutex);
        lines.clear();
        previous = qInstallMessageHandler(&Collect);
    }
    ~SoundLog() { qInstallMessageHandler(previous); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    QStringList Lines() const
    {
        const QMutexLocker lock(&mutex);
        return lines;
    }

    int Count(const QString& start) const
    {
        const QMutexLocker lock(&mutex);
        return int(std::count_if(lines.cbegin(), lines.cend(),
                                 [&](const QString& line) { return line.startsWith(start); }));
    }

private:
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtWarningMsg || !message.startsWith(QLatin1String("Sound is "))) {
            previous(type, context, message);
            return;
        }
        const QMutexLocker lock(&mutex);
        lines.append(message);
    }

    static inline QMutex mutex;
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;
};
