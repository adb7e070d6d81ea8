#include "Untfun.h"

#include "AppIdentity.h"
#include "Launcher.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace desktop {
namespace {

// Characters that make an Exec argument need double quotes.
constexpr QStringView ReservedInExec = u" \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside the double quotes.
constexpr QStringView EscapedInQuotes = u"\"`$\\";

// The escapes every string value of a desktop file goes through; spaces at either
// end are escaped because readers trim them.
QString EscapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            out += u"\\\\";
        else if (c == u'\n')
            out += u"\\n";
        else if (c == u'\t')
            out += u"\\t";
        else if (c == u'\r')
            out += u"\\r";
        else if (c == u' ' && (i == 0 || i == value.size() - 1))
            out += u"\\s";
        else
            out += c;
    }
    return out;
}

void AddLine(QString& text, QStringView key, const QString& value)
{
    text += key;
    text += u'=';
    text += EscapeValue(value);
    text += u'\n';
}

QString ExecValue(const QString& exe)
{
    // GLib-based desktops look for the program before turning %% back into %, so they
    // refuse a launcher whose program path has a %; a shell in front hides it from them.
    if (!exe.contains(u'%'))
        return QuoteExecArgument(exe);
    return QStringLiteral("/bin/sh -c ") + QuoteExecArgument(QStringLiteral("exec \"$0\"")) + u' ' +
           QuoteExecArgument(exe);
}

QString AbsolutePath(const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

QString FolderOf(const QString& absolutePath)
{
    const qsizetype slash = absolutePath.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : absolutePath.left(slash);
}

} // namespace

QString QuoteExecArgument(const QString& path)
{
    const bool quoted =
        std::any_of(path.begin(), path.end(), [](QChar c) { return ReservedInExec.contains(c); });
    QString out;
    out.reserve(path.size() + 4);
    for (const QChar c : path) {
        if (quoted && EscapedInQuotes.contains(c))
            out += u'\\';
        out += c;
        // A lone % would start a field code.
        if (c == u'%')
            out += u'%';
    }
    return quoted ? u'"' + out + u'"' : out;
}

QString DesktopEntryText(const QString& name, const QString& exePath, const QString& iconName)
{
    const QString exe = AbsolutePath(exePath);
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n");
    AddLine(text, u"Name", name);
    AddLine(text, u"Exec", ExecValue(exe));
    AddLine(text, u"Path", FolderOf(exe));
    if (!iconName.isEmpty())
        AddLine(text, u"Icon", iconName);
    return text;
}

} // namespace desktop

namespace desktop {

QString InstalledIconName(const QString& exePath)
{
    static const QString appId = QString::fromUtf8(identity::AppId);
    const QDir bin = QFileInfo(exePath).absoluteDir();
    const QString icon =
        bin.filePath(QStringLiteral("../share/icons/hicolor/scalable/apps/%1.svg").arg(appId));
    return QFileInfo::exists(icon) ? appId : QString();
}

} // namespace desktop
