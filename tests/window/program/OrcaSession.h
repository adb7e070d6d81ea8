#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The screen reader Orca on a private desktop's display, with its own session bus, its own
// accessibility bus and a fresh home, as a blind user's session has it. What Orca speaks is
// read from its debug log, which it writes line by line through a pseudo-terminal.
class OrcaSession
{
public:
    OrcaSession();
    ~OrcaSession();
    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // The programs it needs; empty when all are there.
    static QString MissingTools();

    // Starts the buses and Orca on `display` and waits (bounded) until Orca speaks.
    bool Start(const QString& display, QString& why);
    // For a program that Orca is to read: the display, the buses and the home.
    QProcessEnvironment Environment() const;

    // How much Orca has spoken so far; a mark to wait from.
    qsizetype Mark();
    // Waits (bounded) until Orca has spoken a line matching `pattern` after `mark`; returns
    // the line, or an empty string.
    QString WaitFor(qsizetype mark, const QString& pattern, int timeoutMs);
    // Every line spoken after `mark`.
    QStringList SpokenSince(qsizetype mark);

private:
    void ReadLog();
    static void StopGroup(QProcess& process);

    QTemporaryDir home_;
    QString display_;
    QString busAddress_;
    QProcess bus_;
    QProcess accessibilityBus_;
    QProcess orca_;
    QStringList spoken_;
    qint64 logRead_ = 0;
    QByteArray partial_;
};
