/*
 * Converts a digest between its hexadecimal string and 20 raw bytes; a string that fails the
 * checks leaves the object in its default, absent state.
 */
#include "app/document/PLMFileDigest.h"

#include <QByteArray>

#include <algorithm>

PLMFileDigest::PLMFileDigest(const QString& hex)
{
    const auto isHexDigit
        = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
    // Both tests matter: fromHex skips invalid characters, so 40 characters with a stray one would
    // give fewer than 20 bytes.
    if (hex.size() != qsizetype(m_bytes.size() * 2) || !std::all_of(hex.begin(), hex.end(), isHexDigit))
        return;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
    m_present = true;
}

PLMFileDigest::PLMFileDigest(const std::optional<QString>& hex)
    : PLMFileDigest(hex ? PLMFileDigest(*hex) : PLMFileDigest())
{
}

QString PLMFileDigest::hex() const
{
    if (!m_present)
        return {};
    return QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char*>(m_bytes.data()), qsizetype(m_bytes.size())).toHex());
}

bool PLMFileDigest::operator==(const QString& hex) const
{
    const PLMFileDigest other(hex);
    // Two absent digests are equal under the defaulted operator, hence the presence tests.
    return m_present && other.has_value() && *this == other;
}
