#pragma once

// Reads a launcher back the way a desktop does, strictly: anything a conforming reader
// would reject, or that this program never writes (field codes), reads as nothing.

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace reader {

// Raw values of the [Desktop Entry] group, before any unescaping.
inline QMap<QString, QString> EntryValues(const QString& text)
{
    QMap<QString, QString> values;
    bool inEntry = false;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]";
        else if (inEntry && line.contains(u'='))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return values;
}

// The escapes \s \n \t \r \\ of every string value; any other backslash is an error.
inline std::optional<QString> UnescapeString(const QString& raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        const char16_t c = raw[i].unicode();
        if (c == u's')
            out += u' ';
        else if (c == u'n')
            out += u'\n';
        else if (c == u't')
            out += u'\t';
        else if (c == u'r')
            out += u'\r';
        else if (c == u'\\')
            out += u'\\';
        else
            return std::nullopt;
    }
    return out;
}

// Turns %% into %; any other % would be a field code.
inline std::optional<QString> ExpandPercents(const QString& arg)
{
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        out += arg[i];
        if (arg[i] == u'%' && (++i == arg.size() || arg[i] != u'%'))
            return std::nullopt;
    }
    return out;
}

// Reads one argument quoted in whole, from just past the opening quote to just past the closing
// one.
inline std::optional<QString> ReadQuoted(const QString& exec, qsizetype& i)
{
    static const QString escapable = QStringLiteral("\"`$\\");
    QString arg;
    for (; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'"') {
            ++i;
            if (i < exec.size() && exec[i] != u' ')
                return std::nullopt;
            return arg;
        }
        if (c == u'\\') {
            if (++i == exec.size() || !escapable.contains(exec[i]))
                return std::nullopt;
        }
        arg += exec[i];
    }
    return std::nullopt;
}

// The arguments of an unescaped Exec value.
inline std::optional<QStringList> SplitExec(const QString& exec)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList args;
    qsizetype i = 0;
    while (i < exec.size()) {
        if (exec[i] == u' ') {
            ++i;
            continue;
        }
        QString arg;
        if (exec[i] == u'"') {
            ++i;
            const auto quoted = ReadQuoted(exec, i);
            if (!quoted)
                return std::nullopt;
            arg = *quoted;
        } else {
            for (; i < exec.size() && exec[i] != u' '; ++i) {
                if (reserved.contains(exec[i]))
                    return std::nullopt;
                arg += exec[i];
            }
        }
        const auto expanded = ExpandPercents(arg);
        if (!expanded)
            return std::nullopt;
        args += *expanded;
    }
    return args;
}

inline std::optional<QStringList> ExecArguments(const QString& text)
{
    const auto exec = UnescapeString(EntryValues(text).value(QStringLiteral("Exec")));
    return exec ? SplitExec(*exec) : std::nullopt;
}

// Empty when desktop-file-validate accepts the file, else what it said.
inline QString ValidatorComplaints(const QString& path)
{
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(QStringLiteral("desktop-file-validate"), {path});
    validator.waitForFinished();
    const QString said = QString::fromUtf8(validator.readAll()).trimmed();
    if (validator.exitStatus() != QProcess::NormalExit || validator.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("rejected") : said;
    return said;
}

inline bool HaveValidator()
{
    return !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty();
}

} // namespace reader
