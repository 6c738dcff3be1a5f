#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Archives that would unpack far beyond their size, made with libzip for the tests of the size rules. The bomb
// entry is a run of zeros, which deflate shrinks about a thousandfold.
namespace testtools {

using ZipEntries = QList<std::pair<QString, QByteArray>>;

// The entries, then bombName holding bombSize zero bytes; with declaredSize the bomb's headers declare that
// many bytes instead (its checksum stays that of the zeros).
void writeZipBomb(const QString& zipPath, const ZipEntries& entries, const QString& bombName, qint64 bombSize,
    std::optional<quint32> declaredSize = std::nullopt);

} // namespace testtools
