#include "app/document/PLMFileDigest.h"

namespace {

int hexValue(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

PLMFileDigest::PLMFileDigest(const QString& hex)
{
    if (hex.size() != qsizetype(m_bytes.size() * 2))
        return;
    for (size_t index = 0; index < m_bytes.size(); ++index) {
        const int high = hexValue(hex.at(qsizetype(index * 2)));
        const int low = hexValue(hex.at(qsizetype(index * 2 + 1)));
        if (high < 0 || low < 0) {
            m_bytes = {};
            return;
        }
        m_bytes[index] = static_cast<unsigned char>(high * 16 + low);
    }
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
    static constexpr char16_t digits[] = u"0123456789abcdef";
    QString text(qsizetype(m_bytes.size() * 2), Qt::Uninitialized);
    QChar* out = text.data();
    for (const unsigned char byte : m_bytes) {
        *out++ = QChar(digits[byte >> 4]);
        *out++ = QChar(digits[byte & 15]);
    }
    return text;
}

bool PLMFileDigest::operator==(const QString& hex) const
{
    const PLMFileDigest other(hex);
    return m_present && other.m_present && m_bytes == other.m_bytes;
}
