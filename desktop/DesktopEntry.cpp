#include "DesktopEntry.h"

#include <algorithm>

namespace desktop {
namespace {

// Characters that make an Exec argument need double quotes. All of them are ASCII, so
// looking at single bytes of UTF-8 text finds exactly them.
constexpr std::string_view ReservedInExec = " \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside the double quotes.
constexpr std::string_view EscapedInQuotes = "\"`$\\";

bool IsOneOf(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

// The escapes every string value of a desktop file goes through; spaces at either
// end are escaped because readers trim them.
std::string EscapeValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && (i == 0 || i == value.size() - 1))
            out += "\\s";
        else
            out += c;
    }
    return out;
}

void AddLine(std::string& text, std::string_view key, std::string_view value)
{
    text += key;
    text += '=';
    text += EscapeValue(value);
    text += '\n';
}

std::string ExecValue(const std::string& exe)
{
    // GLib-based desktops look for the program before turning %% back into %, so they
    // refuse a launcher whose program path has a %; a shell in front hides it from them.
    if (exe.find('%') == std::string::npos)
        return QuoteExecArgument(exe);
    return "/bin/sh -c " + QuoteExecArgument("exec \"$0\"") + ' ' + QuoteExecArgument(exe);
}

// A desktop starts launchers from elsewhere, so a relative path is made whole here.
std::string AbsoluteUtf8(const std::filesystem::path& path)
{
    std::error_code ignored;
    const std::u8string text =
        (path.is_absolute() ? path : std::filesystem::current_path(ignored) / path).u8string();
    return {text.begin(), text.end()};
}

std::string FolderOf(const std::string& absolutePath)
{
    const std::size_t slash = absolutePath.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : absolutePath.substr(0, slash);
}

} // namespace

std::string QuoteExecArgument(std::string_view path)
{
    const bool quoted =
        std::any_of(path.begin(), path.end(), [](char c) { return IsOneOf(c, ReservedInExec); });
    std::string out;
    out.reserve(path.size() + 4);
    for (const char c : path) {
        if (quoted && IsOneOf(c, EscapedInQuotes))
            out += '\\';
        out += c;
        // A lone % would start a field code.
        if (c == '%')
            out += '%';
    }
    return quoted ? '"' + out + '"' : out;
}

std::string DesktopEntryText(std::string_view name, const std::filesystem::path& exePath,
                             std::string_view iconName)
{
    const std::string exe = AbsoluteUtf8(exePath);
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    AddLine(text, "Name", name);
    AddLine(text, "Exec", ExecValue(exe));
    AddLine(text, "Path", FolderOf(exe));
    if (!iconName.empty())
        AddLine(text, "Icon", iconName);
    return text;
}

} // namespace desktop
