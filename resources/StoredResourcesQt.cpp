#include "StoredResources.h"

#include <QResource>
#include <QString>

namespace resources {

// Linux keeps the stored resources in Qt's resource table as :/TYPE/NAME.
Bytes PlatformStoredBytes(std::string_view upperName, std::string_view upperType)
{
    if (upperName.find('/') != std::string_view::npos ||
        upperType.find('/') != std::string_view::npos)
        return {};
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    };
    const QResource resource(QStringLiteral(":/%1/%2").arg(text(upperType), text(upperName)));
    // Only uncompressed data lives in the executable itself; anything else would need a copy.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        !resource.data())
        return {};
    return Bytes(resource.data(), std::size_t(resource.size()));
}

} // namespace resources
