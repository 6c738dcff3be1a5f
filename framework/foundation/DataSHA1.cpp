/*
 * Hashes the whole array in one call and spells the raw digest in hexadecimal, two characters per
 * byte; the hex text is pure ASCII, so Latin-1 decoding loses nothing.
 */
#include "DataSHA1.h"

#include <QCryptographicHash>

namespace DataSHA1 {
QString sha1DigestString(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}
} // namespace DataSHA1

namespace DataSHA256 {
QString sha256Hash(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}
} // namespace DataSHA256
