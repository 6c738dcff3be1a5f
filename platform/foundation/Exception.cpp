#include "Exception.h"

#include <cstdlib>
#include <execinfo.h>

namespace platform {

Exception::Exception(QString name, QString reason, QVariantMap userInfo)
    : m_name(std::move(name))
    , m_reason(std::move(reason))
    , m_userInfo(std::move(userInfo))
    , m_what((m_name + QStringLiteral(": ") + m_reason).toUtf8())
{
    // Only the addresses now (cheap); their names when a report asks for them.
    m_frames.resize(64);
    m_frames.resize(size_t(::backtrace(m_frames.data(), int(m_frames.size()))));
}

QStringList Exception::callStackSymbols() const
{
    QStringList lines;
    char** symbols = ::backtrace_symbols(m_frames.data(), int(m_frames.size()));
    // The first frame is the constructor.
    for (size_t i = 1; symbols && i < m_frames.size(); ++i)
        lines << QString::fromLocal8Bit(symbols[i]);
    std::free(symbols);
    return lines;
}

} // namespace platform
