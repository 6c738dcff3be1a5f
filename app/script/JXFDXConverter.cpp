#include "JXFDXConverter.h"

#include "app/script/JXScriptParagraphStyleEquality.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocument.h"
#include "framework/foundation/JXXMLElement.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QRegularExpression>
#include <QSizeF>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace jxfdxconverter {

struct Paragraph {
    qsizetype start = 0;
    qsizetype contentsEnd = 0;
    qsizetype end = 0;
};

bool isParagraphBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

Paragraph paragraphAt(const QString& text, qsizetype index)
{
    Paragraph p;
    p.start = index;
    while (p.start > 0 && !isParagraphBreak(text.at(p.start - 1)))
        --p.start;
    p.contentsEnd = index;
    while (p.contentsEnd < text.size() && !isParagraphBreak(text.at(p.contentsEnd)))
        ++p.contentsEnd;
    p.end = p.contentsEnd < text.size() ? p.contentsEnd + 1 : p.contentsEnd;
    return p;
}

QList<Paragraph> paragraphsOf(const QString& text)
{
    QList<Paragraph> list;
    for (qsizetype at = 0; at < text.size();) {
        const Paragraph p = paragraphAt(text, at);
        list.append(p);
        at = p.end;
    }
    return list;
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString hexColour(const QVariant& value, const QString& fallback)
{
    const QColor colour = value.value<QColor>();
    if (!value.isValid() || !colour.isValid())
        return fallback;
    return QLatin1Char('#') + JXColorHexAdditions::hex16BitRGBString(colour);
}

std::optional<platform::ParagraphStyle> paragraphStyleOf(const QVariant& value)
{
    if (value.canConvert<platform::ParagraphStyle>())
        return value.value<platform::ParagraphStyle>();
    return std::nullopt;
}

QString inches(double points)
{
    return QString::asprintf("%.2f", points / 72.0);
}

JXXMLElementPtr elementSettings(const QVariantMap& description)
{
    JXXMLElementPtr settings = JXXMLNode::elementWithName(QStringLiteral("ElementSettings"));
    settings->addAttributeWithName_stringValue(
        QStringLiteral("Type"), description.value(FDXElementTypeAttributeName).toString());
    JXXMLElementPtr font = JXXMLNode::elementWithName(QStringLiteral("FontSpec"));
    if (description.value(platform::FontAttributeName).canConvert<QFont>()) {
        const QFont f = description.value(platform::FontAttributeName).value<QFont>();
        font->addAttributeWithName_stringValue(QStringLiteral("Font"), f.family());
        font->addAttributeWithName_stringValue(QStringLiteral("Size"), QString::number(qRound(f.pointSizeF())));
    }
    if (description.value(QStringLiteral("FDXAllCaps")).toBool())
        font->addAttributeWithName_stringValue(QStringLiteral("Style"), QStringLiteral("AllCaps"));
    settings->addChild(font);
    JXXMLElementPtr paragraph = JXXMLNode::elementWithName(QStringLiteral("ParagraphSpec"));
    if (const std::optional<platform::ParagraphStyle> style
        = paragraphStyleOf(description.value(platform::ParagraphStyleAttributeName))) {
        const platform::TextAlignment alignment = style->alignment();
        paragraph->addAttributeWithName_stringValue(QStringLiteral("Alignment"),
            alignment == platform::TextAlignment::Center          ? QStringLiteral("Center")
                : alignment == platform::TextAlignment::Right     ? QStringLiteral("Right")
                : alignment == platform::TextAlignment::Justified ? QStringLiteral("Full")
                                                                  : QStringLiteral("Left"));
        paragraph->addAttributeWithName_stringValue(
            QStringLiteral("FirstIndent"), inches(style->firstLineHeadIndent() - style->headIndent()));
        paragraph->addAttributeWithName_stringValue(QStringLiteral("LeftIndent"), inches(style->headIndent()));
        paragraph->addAttributeWithName_stringValue(QStringLiteral("RightIndent"), inches(style->tailIndent()));
        paragraph->addAttributeWithName_stringValue(
            QStringLiteral("SpaceBefore"), QString::number(qRound(style->paragraphSpacingBefore())));
    }
    settings->addChild(paragraph);
    return settings;
}

JXXMLElementPtr textElement(const Attributes& attributes, const QString& characters)
{
    QString text = characters;
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    JXXMLElementPtr element
        = JXXMLNode::elementWithName_stringValue(QStringLiteral("Text"), JXStringUtilities::validXMLString(text));
    QStringList style;
    if (attributes.value(platform::FontAttributeName).canConvert<QFont>()) {
        const QFont font = attributes.value(platform::FontAttributeName).value<QFont>();
        if (font.bold())
            style << QStringLiteral("Bold");
        if (font.italic())
            style << QStringLiteral("Italic");
    }
    if (attributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0)
        style << QStringLiteral("Underline");
    if (!style.isEmpty())
        element->addAttributeWithName_stringValue(QStringLiteral("Style"), style.join(QLatin1Char('+')));
    return element;
}

// Where a header or footer shows the page number, the date or the scene number.
QList<std::pair<Range, QString>> dynamicLabelsIn(const QString& text)
{
    static const QList<std::pair<QString, QString>> tags {{QStringLiteral("<$p>"), QStringLiteral("Page #")},
        {QStringLiteral("<$date>"), QStringLiteral("Date")}, {QStringLiteral("<scene#>"), QStringLiteral("Scene #")}};
    QList<std::pair<Range, QString>> labels;
    for (const auto& [tag, type] : tags) {
        for (qsizetype at = text.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(tag, at + tag.size(), Qt::CaseInsensitive))
            labels.append({Range(at, tag.size()), type});
    }
    std::sort(
        labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first.location < b.first.location; });
    return labels;
}

struct ContentWriter {
    const QStringList& numbered;
    bool dynamicLabels = false;

    JXXMLElementPtr content(const AttributedString& text, const QString& name) const
    {
        JXXMLElementPtr container = JXXMLNode::elementWithName(name);
        const QString& string = text.string();
        const QList<std::pair<Range, QString>> labels
            = dynamicLabels ? dynamicLabelsIn(string) : QList<std::pair<Range, QString>>();
        qint64 sceneNumber = 1;
        for (qsizetype at = 0; at < string.size();) {
            const Paragraph p = paragraphAt(string, at);
            at = p.end;
            const QString type = text.attribute(FDXElementTypeAttributeName, p.start).toString();
            if (type == QLatin1String("Character") && text.attribute(FDXDualDialogueAttributeName, p.start).toBool()) {
                qsizetype blockEnd = p.end;
                while (blockEnd < string.size() && text.attribute(FDXDualDialogueAttributeName, blockEnd).toBool())
                    blockEnd = paragraphAt(string, blockEnd).end;
                MutableAttributedString block(text.attributedSubstring(Range(p.start, blockEnd - p.start)));
                block.removeAttribute(FDXDualDialogueAttributeName, Range(0, block.length()));
                JXXMLElementPtr wrapper = JXXMLNode::elementWithName(QStringLiteral("Paragraph"));
                wrapper->addAttributeWithName_stringValue(QStringLiteral("Type"), QStringLiteral("Action"));
                wrapper->addChild(content(block, QStringLiteral("DualDialogue")));
                container->addChild(wrapper);
                at = blockEnd;
                continue;
            }
            container->addChild(paragraph(text, p, type, labels, sceneNumber));
        }
        return container;
    }

    JXXMLElementPtr paragraph(const AttributedString& text, const Paragraph& p, const QString& type,
        const QList<std::pair<Range, QString>>& labels, qint64& sceneNumber) const
    {
        JXXMLElementPtr element = JXXMLNode::elementWithName(QStringLiteral("Paragraph"));
        if (!type.isEmpty()) {
            if (numbered.contains(type))
                element->addAttributeWithName_stringValue(QStringLiteral("Number"), QString::number(sceneNumber++));
            element->addAttributeWithName_stringValue(QStringLiteral("Type"), type);
        } else if (const std::optional<platform::ParagraphStyle> style
            = paragraphStyleOf(text.attribute(platform::ParagraphStyleAttributeName, p.start))) {
            const platform::TextAlignment alignment = style->alignment();
            element->addAttributeWithName_stringValue(QStringLiteral("Alignment"),
                alignment == platform::TextAlignment::Center      ? QStringLiteral("Center")
                    : alignment == platform::TextAlignment::Right ? QStringLiteral("Right")
                                                                  : QStringLiteral("Left"));
        }
        element->addAttributeWithName_stringValue(QStringLiteral("StartsNewPage"),
            yesNo(p.start < text.length() && text.attribute(FDXStartsNewPageAttributeName, p.start).toBool()));
        if (p.start < text.length()) {
            const QVariantMap scene = text.attribute(FDXScenePropertiesAttributeName, p.start).toMap();
            if (scene.contains(QStringLiteral("Title")) || scene.contains(QStringLiteral("Summary")))
                element->addChild(sceneProperties(scene));
        }
        const Range contents(p.start, p.contentsEnd - p.start);
        for (qsizetype i = contents.location; i < contents.max(); ++i) {
            const QVariantMap note = text.attribute(FDXScriptNoteAttributeName, i).toMap();
            if (note.value(FDXScriptNoteTextKey).canConvert<AttributedString>()) {
                ContentWriter notes {{}, false};
                element->addChild(notes.content(
                    note.value(FDXScriptNoteTextKey).value<AttributedString>(), QStringLiteral("ScriptNote")));
            }
        }
        if (text.string().mid(contents.location, contents.length) == FDXEmptySceneText)
            return element;
        // Runs split at the dynamic labels, which are written as labels without their text.
        QList<qsizetype> cuts;
        for (const auto& [range, label] : labels) {
            cuts << range.location << range.max();
        }
        text.enumerateAttributes(contents, {}, [&](const Attributes& attributes, Range run, bool&) {
            qsizetype from = run.location;
            while (from < run.max()) {
                const auto label = std::find_if(
                    labels.cbegin(), labels.cend(), [from](const auto& entry) { return entry.first.location == from; });
                if (label != labels.cend()) {
                    JXXMLElementPtr dynamic = JXXMLNode::elementWithName(QStringLiteral("DynamicLabel"));
                    dynamic->addAttributeWithName_stringValue(QStringLiteral("Type"), label->second);
                    element->addChild(dynamic);
                    from = label->first.max();
                    continue;
                }
                qsizetype to = run.max();
                for (const qsizetype cut : std::as_const(cuts)) {
                    if (cut > from && cut < to)
                        to = cut;
                }
                element->addChild(textElement(attributes, text.string().mid(from, to - from)));
                from = to;
            }
        });
        return element;
    }

    JXXMLElementPtr sceneProperties(const QVariantMap& scene) const
    {
        JXXMLElementPtr properties = JXXMLNode::elementWithName(QStringLiteral("SceneProperties"));
        if (scene.contains(QStringLiteral("Title")))
            properties->addAttributeWithName_stringValue(QStringLiteral("Title"),
                JXStringUtilities::validXMLString(scene.value(QStringLiteral("Title")).toString()));
        if (scene.value(QStringLiteral("Summary")).canConvert<AttributedString>()) {
            ContentWriter summary {{}, false};
            properties->addChild(summary.content(
                scene.value(QStringLiteral("Summary")).value<AttributedString>(), QStringLiteral("Summary")));
        }
        return properties;
    }
};

} // namespace jxfdxconverter

std::optional<QByteArray> JXFDXConverter::FDXData() const
{
    using namespace jxfdxconverter;
    if (!m_text)
        return std::nullopt;
    JXXMLElementPtr root = JXXMLNode::elementWithName(QStringLiteral("FinalDraft"));
    root->addAttributeWithName_stringValue(QStringLiteral("DocumentType"), QStringLiteral("Script"));
    root->addAttributeWithName_stringValue(QStringLiteral("Template"), QStringLiteral("No"));
    root->addAttributeWithName_stringValue(QStringLiteral("Version"), QStringLiteral("2"));
    for (const QVariantMap& description : m_scriptElements)
        root->addChild(elementSettings(description));
    root->addChild(ContentWriter {m_numberedElementNames, false}.content(*m_text, QStringLiteral("Content")));

    JXXMLElementPtr headerAndFooter = JXXMLNode::elementWithName(QStringLiteral("HeaderAndFooter"));
    const auto headerText = [&](const QString& key) {
        return m_headerFooter.value(key).canConvert<AttributedString>()
            ? m_headerFooter.value(key).value<AttributedString>()
            : AttributedString();
    };
    const AttributedString header = headerText(QStringLiteral("Header"));
    const AttributedString footer = headerText(QStringLiteral("Footer"));
    headerAndFooter->addAttributeWithName_stringValue(QStringLiteral("HeaderFirstPage"),
        yesNo(m_headerFooter.value(QStringLiteral("ShowsHeaderOnFirstPage")).toBool()));
    headerAndFooter->addAttributeWithName_stringValue(QStringLiteral("FooterFirstPage"),
        yesNo(m_headerFooter.value(QStringLiteral("ShowsFooterOnFirstPage")).toBool()));
    headerAndFooter->addAttributeWithName_stringValue(QStringLiteral("StartingPage"),
        QString::number(m_headerFooter.value(QStringLiteral("StartingPageNumber"), 1).toLongLong()));
    headerAndFooter->addAttributeWithName_stringValue(QStringLiteral("HeaderVisible"), yesNo(!header.isEmpty()));
    headerAndFooter->addAttributeWithName_stringValue(QStringLiteral("FooterVisible"), yesNo(!footer.isEmpty()));
    const ContentWriter labelled {{}, true};
    if (!header.isEmpty())
        headerAndFooter->addChild(labelled.content(header, QStringLiteral("Header")));
    if (!footer.isEmpty())
        headerAndFooter->addChild(labelled.content(footer, QStringLiteral("Footer")));
    root->addChild(headerAndFooter);

    JXXMLElementPtr ignore = JXXMLNode::elementWithName(QStringLiteral("SpellCheckIgnoreLists"));
    ignore->addChild(JXXMLNode::elementWithName(QStringLiteral("IgnoredWords")));
    ignore->addChild(JXXMLNode::elementWithName(QStringLiteral("IgnoredRanges")));
    root->addChild(ignore);
    root->addChild(JXXMLNode::elementWithName(QStringLiteral("LockedPages")));

    JXXMLElementPtr layout = JXXMLNode::elementWithName(QStringLiteral("PageLayout"));
    const auto points = [&](const QString& key, double fallback) {
        const QVariant value = m_pageLayout.value(key);
        return QString::asprintf("%f", value.isValid() ? value.toDouble() : fallback);
    };
    layout->addAttributeWithName_stringValue(QStringLiteral("TopMargin"), points(QStringLiteral("TopMargin"), 72));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("BottomMargin"), points(QStringLiteral("BottomMargin"), 72));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("HeaderMargin"), points(QStringLiteral("HeaderMargin"), 36));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("FooterMargin"), points(QStringLiteral("FooterMargin"), 36));
    layout->addAttributeWithName_stringValue(QStringLiteral("BackgroundColor"),
        hexColour(m_pageLayout.value(QStringLiteral("PageBackgroundColor")), QStringLiteral("#FFFFFFFFFFFF")));
    layout->addAttributeWithName_stringValue(QStringLiteral("ForegroundColor"),
        hexColour(m_pageLayout.value(QStringLiteral("ForegroundColor")), QStringLiteral("#000000000000")));
    layout->addAttributeWithName_stringValue(QStringLiteral("InvisiblesColor"),
        hexColour(m_pageLayout.value(QStringLiteral("InvisiblesColor")), QStringLiteral("#888888888888")));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("UseSmartQuotes"), yesNo(m_pageLayout.value(QStringLiteral("UseSmartQuotes"), true).toBool()));
    layout->addAttributeWithName_stringValue(QStringLiteral("BreakDialogueAndActionAtSentences"),
        yesNo(m_pageLayout.value(QStringLiteral("BreaksAtSentences"), true).toBool()));
    layout->addAttributeWithName_stringValue(QStringLiteral("DocumentLeading"), QStringLiteral("Regular"));
    if (m_pageLayout.contains(QStringLiteral("PageSize"))) {
        // A missing dimension is that of a portrait US Letter page.
        const QSizeF size = m_pageLayout.value(QStringLiteral("PageSize")).toSizeF();
        JXXMLElementPtr pageSize = JXXMLNode::elementWithName(QStringLiteral("PageSize"));
        pageSize->addAttributeWithName_stringValue(
            QStringLiteral("Width"), QString::asprintf("%.2f", size.width() > 0 ? size.width() : 8.5));
        pageSize->addAttributeWithName_stringValue(
            QStringLiteral("Height"), QString::asprintf("%.2f", size.height() > 0 ? size.height() : 11.0));
        layout->addChild(pageSize);
    }
    root->addChild(layout);

    if (!m_revisionColors.isEmpty()) {
        JXXMLElementPtr revisions = JXXMLNode::elementWithName(QStringLiteral("Revisions"));
        for (const auto& [name, value] :
            {std::pair {"ActiveSet", "1"}, {"Location", "7.75"}, {"RevisionMode", "No"}, {"ShowAllMarks", "No"},
                {"RevisionsShown", "All"}, {"ShowAllRevisions", "No"}, {"ShowPageColor", "No"}})
            revisions->addAttributeWithName_stringValue(QString::fromLatin1(name), QString::fromLatin1(value));
        for (qsizetype i = 0; i < m_revisionColors.size(); ++i) {
            JXXMLElementPtr revision = JXXMLNode::elementWithName(QStringLiteral("Revision"));
            revision->addAttributeWithName_stringValue(
                QStringLiteral("Color"), hexColour(m_revisionColors.at(i), QStringLiteral("#000000000000")));
            revision->addAttributeWithName_stringValue(QStringLiteral("ID"), QString::number(i + 1));
            revision->addAttributeWithName_stringValue(QStringLiteral("Mark"), QStringLiteral("*"));
            revision->addAttributeWithName_stringValue(
                QStringLiteral("Name"), QStringLiteral("%1 %2").arg(platform::localized("Revision")).arg(i + 1));
            revision->addAttributeWithName_stringValue(QStringLiteral("Style"), QString());
            revision->addAttributeWithName_stringValue(QStringLiteral("FullRevision"), QStringLiteral("Yes"));
            revisions->addChild(revision);
        }
        root->addChild(revisions);
    }

    JXXMLElementPtr state = JXXMLNode::elementWithName(QStringLiteral("TextState"));
    state->addAttributeWithName_stringValue(QStringLiteral("Scaling"), QStringLiteral("100"));
    state->addAttributeWithName_stringValue(QStringLiteral("Selection"), QStringLiteral("0,0"));
    state->addAttributeWithName_stringValue(QStringLiteral("ShowInvisibles"), QStringLiteral("No"));
    root->addChild(state);
    if (m_showNumbersOnLeft || m_showNumbersOnRight) {
        JXXMLElementPtr numbers = JXXMLNode::elementWithName(QStringLiteral("SceneNumberOptions"));
        numbers->addAttributeWithName_stringValue(QStringLiteral("ShowNumbersOnLeft"), yesNo(m_showNumbersOnLeft));
        numbers->addAttributeWithName_stringValue(QStringLiteral("ShowNumbersOnRight"), yesNo(m_showNumbersOnRight));
        root->addChild(numbers);
    }
    if (m_titlePage) {
        JXXMLElementPtr titlePage = JXXMLNode::elementWithName(QStringLiteral("TitlePage"));
        titlePage->addChild(ContentWriter {{}, false}.content(*m_titlePage, QStringLiteral("Content")));
        root->addChild(titlePage);
    }

    const JXXMLDocumentPtr document = JXXMLDocument::initWithRootElement(root);
    document->setVersion(QStringLiteral("1.0"));
    document->setCharacterEncoding(QStringLiteral("UTF-8"));
    document->setStandalone(false);
    return document->XMLDataWithPrettyPrint();
}

AttributedString JXFDXConverter::attributedStringWithFDXScriptAttributes(
    const AttributedString& source, const QList<QVariantMap>& elements)
{
    using namespace jxfdxconverter;
    MutableAttributedString text(source);
    for (qsizetype at = text.string().indexOf(QLatin1Char('\f')); at >= 0;
         at = text.string().indexOf(QLatin1Char('\f'), at)) {
        text.replaceCharacters(Range(at, 1), QStringLiteral("\n"));
        if (at + 1 < text.length()) {
            const Paragraph next = paragraphAt(text.string(), at + 1);
            text.addAttribute(FDXStartsNewPageAttributeName, true, Range(next.start, next.end - next.start));
        }
    }
    for (const Paragraph& p : paragraphsOf(text.string())) {
        const std::optional<platform::ParagraphStyle> style
            = paragraphStyleOf(text.attribute(platform::ParagraphStyleAttributeName, p.start));
        if (!style)
            continue;
        for (const QVariantMap& element : elements) {
            if (!JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(
                    paragraphStyleOf(element.value(platform::ParagraphStyleAttributeName)), style))
                continue;
            const QString type = element.value(FDXElementTypeAttributeName).toString();
            if (!type.isEmpty())
                text.addAttribute(FDXElementTypeAttributeName, type, Range(p.start, p.end - p.start));
            break;
        }
    }
    // Inline notes leave the text and ride on the character before them.
    for (const QString& name : {JXFootnoteAttributeName, JXAnnotationAttributeName}) {
        for (qsizetype at = 0; at < text.length();) {
            Range run;
            const QVariant value = text.attribute(name, at, &run, Range(at, text.length() - at));
            if (!value.isValid() || value.isNull()) {
                at = run.max() > at ? run.max() : at + 1;
                continue;
            }
            MutableAttributedString note(
                JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(text.attributedSubstring(run)));
            note.removeAttribute(name, Range(0, note.length()));
            text.deleteCharacters(run);
            const qsizetype anchor = run.location > 0 ? run.location - 1 : (text.isEmpty() ? -1 : 0);
            if (anchor >= 0)
                text.addAttribute(FDXScriptNoteAttributeName,
                    QVariantMap {{FDXScriptNoteTextKey, QVariant::fromValue(AttributedString(note))}},
                    Range(anchor, 1));
            at = run.location;
        }
    }
    // Linked comments and footnotes keep their anchors; the note sits on the anchor's last character.
    QList<std::pair<qsizetype, AttributedString>> linked;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (const std::shared_ptr<JXComment> comment = platform::identityObject<JXComment>(value);
                comment && run.length > 0)
                linked.append({run.max() - 1, comment->text()});
        });
    for (const auto& [anchor, noteText] : std::as_const(linked))
        text.addAttribute(FDXScriptNoteAttributeName,
            QVariantMap {{FDXScriptNoteTextKey, QVariant::fromValue(noteText)}}, Range(anchor, 1));
    QList<Range> preserved;
    text.enumerateAttribute(
        JXPreserveFormattingAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.toBool())
                preserved.append(run);
        });
    for (const Range& run : std::as_const(preserved)) {
        text.addAttribute(FDXDualDialogueAttributeName, true, run);
        text.removeAttribute(JXPreserveFormattingAttributeName, run);
    }
    return text;
}
