/*
 * Turns short tagged markup into attributed text and back, so that tests can compare formatting as
 * plain strings, and runs pandoc to get an outside reading of Markdown. rich() and describe()
 * mirror each other: the digit in an underline tag is the attribute's own value in both. The way
 * back is coarser, since it reports neither font family nor size, and an underline hides bold and
 * italics. No state is kept between calls apart from a constant pattern.
 */
#include "MarkdownTexts.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace platform;

namespace markdowntexts {

MutableAttributedString rich(const QString& markup)
{
    MutableAttributedString text;
    // The lazy group ends at the first "</>", so a tag inside another would be taken as text. The
    // dot option lets one tag span several lines.
    static const QRegularExpression tag(
        QStringLiteral("<(b|i|bi|u1|u2|u9)>(.*?)</>"), QRegularExpression::DotMatchesEverythingOption);
    qsizetype from = 0;
    auto it = tag.globalMatch(markup);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedStart() > from)
            textbuilders::append(text, markup.mid(from, match.capturedStart() - from), textbuilders::base());
        const QString kind = match.captured(1);
        Attributes attributes = textbuilders::base();
        if (kind.startsWith(u'u')) {
            attributes.insert(UnderlineStyleAttributeName, kind.mid(1).toInt());
        } else {
            attributes.insert(FontAttributeName,
                QVariant::fromValue(
                    textbuilders::font(QStringLiteral("Helvetica"), 12, kind.contains(u'b'), kind.contains(u'i'))));
        }
        textbuilders::append(text, match.captured(2), attributes);
        from = match.capturedEnd();
    }
    if (from < markup.size())
        textbuilders::append(text, markup.mid(from), textbuilders::base());
    return text;
}

QString describe(const AttributedString& text)
{
    QString result;
    QString open;
    for (qsizetype i = 0; i < text.length(); ++i) {
        const Attributes attributes = text.attributesAtIndex(i);
        QString kind;
        const int underline = attributes.value(UnderlineStyleAttributeName).toInt();
        const unsigned traits = attributes.contains(FontAttributeName)
            ? FontManager::traits(attributes.value(FontAttributeName).value<QFont>())
            : 0;
        if (underline != 0)
            kind = QStringLiteral("u%1").arg(underline);
        else if ((traits & BoldFontMask) && (traits & ItalicFontMask))
            kind = QStringLiteral("bi");
        else if (traits & BoldFontMask)
            kind = QStringLiteral("b");
        else if (traits & ItalicFontMask)
            kind = QStringLiteral("i");
        // Tags change only where the kind does, so neighbouring runs of one kind share a tag even
        // if their fonts differ.
        if (kind != open) {
            if (!open.isEmpty())
                result += QStringLiteral("</>");
            if (!kind.isEmpty())
                result += u'<' + kind + u'>';
            open = kind;
        }
        result += text.string().at(i);
    }
    if (!open.isEmpty())
        result += QStringLiteral("</>");
    return result;
}

std::optional<QJsonArray> pandocBlocks(const QString& markdown)
{
    const auto result = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("json")},
        markdown.toUtf8());
    if (result.exitCode != 0) {
        ADD_FAILURE() << "pandoc failed: " << result.standardError.constData();
        return std::nullopt;
    }
    // Output that is not valid JSON ends up as an empty array, not as nullopt, so callers should
    // check the number of blocks before indexing.
    return QJsonDocument::fromJson(result.standardOutput).object()[QStringLiteral("blocks")].toArray();
}

} // namespace markdowntexts
