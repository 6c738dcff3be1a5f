#include "framework/foundation/JXSpellCheckerAdditions.h"

#include "platform/text/SpellChecker.h"

#include <QLocale>

namespace JXSpellCheckerAdditions {

namespace spellcheckerquotes {

// The marks the locale puts around a text, as (opening, closing).
std::pair<QString, QString> quotationMarks(const QLocale& locale, QLocale::QuotationStyle style)
{
    static const QString marker = QStringLiteral("\u0001");
    const QString quoted = locale.quoteString(marker, style);
    const qsizetype at = quoted.indexOf(marker);
    if (at < 0)
        return {};
    return {quoted.left(at), quoted.mid(at + marker.size())};
}

} // namespace spellcheckerquotes

QStringList smartQuotesForLanguage(const QString& language)
{
    const QLocale locale = language.isEmpty() ? QLocale() : QLocale(language);
    auto [openDouble, closeDouble] = spellcheckerquotes::quotationMarks(locale, QLocale::StandardQuotation);
    auto [openSingle, closeSingle] = spellcheckerquotes::quotationMarks(locale, QLocale::AlternateQuotation);
    if (openDouble.isEmpty() || closeDouble.isEmpty() || openSingle.isEmpty() || closeSingle.isEmpty())
        return {QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")};
    if (openDouble == u"\"" && closeDouble == u"\"") {
        openDouble = QStringLiteral("\u201C");
        closeDouble = QStringLiteral("\u201D");
    }
    if (openSingle == u"'" && closeSingle == u"'") {
        openSingle = QStringLiteral("\u2018");
        closeSingle = QStringLiteral("\u2019");
    }
    return {openDouble, closeDouble, openSingle, closeSingle};
}

QStringList systemSmartQuotes()
{
    return smartQuotesForLanguage(platform::SpellChecker::shared().language());
}

} // namespace JXSpellCheckerAdditions
