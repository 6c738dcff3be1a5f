// The FDX reader: one pass over the file's XML events per property read. Every pass starts from a clean
// state, so a pass after one that failed reads as if it were the first.
#include "JXFDXConverter.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "platform/foundation/xml/XMLStreamReader.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QSizeF>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

// Turns the XML event stream into converter properties by tracking which elements are open. An
// engaged optional means its element, or the paragraph it belongs to, is still being read.
// startElement opens that state if the pass asks for it, appendCharacters fills the shared buffer,
// and endElement stores the finished value and resets the state. Text runs go either to the script
// text or to one side target, such as a note or the title page, and path decides which. Notes and
// scene properties are held back until there are characters that can carry them.
struct JXFDXConverter::Reader {
    JXFDXConverter& converter;
    // Bit mask of Pass values, so one run can read several properties, as with ContentPass |
    // TitlePagePass.
    const unsigned passes;
    platform::XMLStreamReader& xml;

    // A text under construction and whether it has received its first paragraph.
    struct Target {
        MutableAttributedString text;
        // Kept apart from text.isEmpty() because an empty first paragraph still counts: an empty
        // paragraph followed by "A" must give "\nA", not "A".
        bool started = false;
    };
    // One colour serves the whole group, the one given when the group was created; notes added
    // later contribute their text alone.
    struct WaitingNotes {
        QList<AttributedString> texts;
        QColor color;
    };

    // Names of the enclosing elements. While an element's start or end is handled its own name is
    // not in here, so parent() gives the same answer in both handlers.
    QStringList path;
    std::optional<Target> scriptText, titlePage, note, summary, headerOrFooter;
    QColor noteColor;
    // Notes read inside the current script paragraph, held until endParagraph can put them on its
    // last character.
    std::optional<WaitingNotes> waitingNotes;
    // Notes that came before the script text had a character: they go on the first one that arrives.
    std::optional<WaitingNotes> leadingNotes;
    // Engaged from the SceneProperties element to the end of the script paragraph around it, not
    // just to the end of the element itself.
    std::optional<QVariantMap> sceneProperties;
    std::optional<QString> elementType, bookmark;
    bool startsNewPage = false;
    // Offset in the script text of the current paragraph's first character, past the newline that
    // separates it from the previous one.
    qsizetype paragraphStart = 0;
    std::optional<ParagraphStyle> scriptParagraphStyle, otherParagraphStyle;
    std::optional<Attributes> runAttributes;
    bool dualDialogueRun = false;
    // Collects character data while engaged; character data that arrives while it is empty, such
    // as indentation between elements, is dropped. Text runs and the Character and Location
    // entries share it.
    std::optional<QString> buffer;
    bool capitalize = false;
    std::optional<QList<QVariantMap>> elementSettings;
    std::optional<QVariantMap> currentElement;
    std::optional<QList<QColor>> revisions;
    std::optional<QStringList> characters, locations;
    std::optional<QVariantMap> headerFooter;
    std::optional<QVariantMap> pageLayout;

    bool on(Pass pass) const { return (passes & pass) != 0; }
    QString parent() const { return path.isEmpty() ? QString() : path.last(); }

    // Runs and paragraphs of one formatting are many: what their XML attributes give is made once per pass.
    struct RunFormat {
        Attributes attributes;
        bool hasStyle = false;
        bool styleAllCaps = false;
    };
    // Keyed by attributesKey. Anything that influences the cached result has to be part of the
    // key, or one run would get another's formatting.
    QHash<QString, RunFormat> runFormats;
    QHash<QString, ParagraphStyle> paragraphStyles;

    // The values of the named attributes as one key, and the attributes themselves.
    QString attributesKey(const QString& prefix, const QStringList& names, FDXAttributes* found) const
    {
        // Each value is preceded by character 1, and character 2 stands for a missing attribute,
        // so Style="" and no Style give different keys. With the names Color and Size and just
        // Size="12" present, the key is prefix, 1, 2, 1, "12". XML 1.0 does not allow these two
        // characters in a document, so a value cannot imitate them.
        QString key = prefix;
        for (const QString& name : names) {
            key += QChar(1);
            if (std::optional<QString> value = xml.attribute(name)) {
                key += *value;
                found->insert(name, *value);
            } else {
                key += QChar(2);
            }
        }
        return key;
    }

    FDXAttributes attributes(std::initializer_list<const char*> names) const
    {
        FDXAttributes found;
        for (const char* name : names) {
            const QString key = QString::fromLatin1(name);
            if (std::optional<QString> value = xml.attribute(key))
                found.insert(key, *value);
        }
        return found;
    }

    // Holds for a Paragraph directly in the script's Content and for one inside a DualDialogue
    // block. The paragraph that wraps the block matches too, which is why the DualDialogue start
    // has to undo part of startParagraph.
    bool isScriptParagraphPath() const
    {
        static const QStringList plain {QStringLiteral("FinalDraft"), QStringLiteral("Content")};
        static const QStringList dual {QStringLiteral("FinalDraft"), QStringLiteral("Content"),
            QStringLiteral("Paragraph"), QStringLiteral("DualDialogue")};
        return path == plain || path == dual;
    }
    // Checked while a Text element is handled, so the path ends with the Paragraph that contains
    // the run, one level deeper than in isScriptParagraphPath.
    bool isDualDialogueRunPath() const
    {
        static const QStringList dual {QStringLiteral("FinalDraft"), QStringLiteral("Content"),
            QStringLiteral("Paragraph"), QStringLiteral("DualDialogue"), QStringLiteral("Paragraph")};
        return path == dual;
    }
    bool isScriptRunPath() const
    {
        static const QStringList plain {
            QStringLiteral("FinalDraft"), QStringLiteral("Content"), QStringLiteral("Paragraph")};
        return path == plain || isDualDialogueRunPath();
    }

    // If more than one of these is open, the earlier in the list wins. Null means that nothing
    // collects side text and the caller drops it.
    Target* otherTarget()
    {
        for (std::optional<Target>* target : {&titlePage, &note, &summary, &headerOrFooter}) {
            if (*target)
                return &**target;
        }
        return nullptr;
    }

    // Also used to tell by address whether a chosen target is the script text. The pointer is
    // valid until scriptText is reset.
    Target* scriptTarget() { return scriptText ? &*scriptText : nullptr; }

    static QVariantMap noteInfo(const AttributedString& text, const QColor& color)
    {
        // An invalid colour is left out altogether, so a missing colour key means the note has no
        // colour of its own.
        QVariantMap info {{FDXScriptNoteTextKey, QVariant::fromValue(text)}};
        if (color.isValid())
            info.insert(FDXScriptNoteColorKey, color);
        return info;
    }

    // Puts a blank line between the texts: "a" and "b" become "a\n\nb". No separator is written
    // while the result is still empty.
    static AttributedString joined(const QList<AttributedString>& texts)
    {
        MutableAttributedString all;
        for (const AttributedString& text : texts) {
            if (!all.isEmpty())
                all.append(AttributedString(QStringLiteral("\n\n")));
            all.append(text);
        }
        return all;
    }

    // Appends to the script text; the first character to arrive takes the notes read before it.
    void appendToScriptText(const AttributedString& piece)
    {
        MutableAttributedString& text = scriptText->text;
        // Has to be read before the append, as it tells whether this piece brings the first
        // character.
        const bool wasEmpty = text.isEmpty();
        text.append(piece);
        // An empty piece leaves the text empty, and then the notes go on waiting, since Range(0,
        // 1) needs a character to exist.
        if (wasEmpty && !text.isEmpty() && leadingNotes) {
            text.addAttribute(
                FDXScriptNoteAttributeName, noteInfo(joined(leadingNotes->texts), leadingNotes->color), Range(0, 1));
            leadingNotes.reset();
        }
    }

    // Attaches the notes to the last character of the script text so far. With prepend they go
    // ahead of a note already there, otherwise after it.
    void assignNotes(const QList<AttributedString>& texts, const QColor& color, bool prepend)
    {
        if (!scriptText)
            return;
        MutableAttributedString& text = scriptText->text;
        if (text.isEmpty()) {
            // The first group to arrive sets the colour; later groups add their texts to it.
            if (!leadingNotes)
                leadingNotes = WaitingNotes {{}, color};
            leadingNotes->texts.append(texts);
            return;
        }
        const AttributedString added = joined(texts);
        const Range last(text.length() - 1, 1);
        // A character holds one note value, so a second note is merged into it and the existing
        // colour stays. With "A" present and "B" added, prepend gives "B\n\nA" and otherwise the
        // result is "A\n\nB".
        const QVariant existing = text.attribute(FDXScriptNoteAttributeName, last.location);
        if (existing.isValid()) {
            QVariantMap info = existing.toMap();
            const AttributedString old = info.value(FDXScriptNoteTextKey).value<AttributedString>();
            MutableAttributedString combined(prepend ? added : old);
            if (!old.isEmpty())
                combined.append(AttributedString(QStringLiteral("\n\n")));
            combined.append(prepend ? old : added);
            info.insert(FDXScriptNoteTextKey, QVariant::fromValue(AttributedString(combined)));
            text.addAttribute(FDXScriptNoteAttributeName, info, last);
        } else {
            text.addAttribute(FDXScriptNoteAttributeName, noteInfo(added, color), last);
        }
    }

    // Runs before the paragraph's own name is on the path. A paragraph of a note inside a script
    // paragraph therefore does not count as a script paragraph and goes to otherTarget().
    void startParagraph()
    {
        const bool scriptParagraph = isScriptParagraphPath();
        Target* target = scriptParagraph ? scriptTarget() : otherTarget();
        if (!target)
            return;
        MutableAttributedString& text = target->text;
        // The newline is written ahead of each later paragraph rather than after each one, so "A"
        // and "B" give "A\nB" with no newline at the end.
        if (target->started) {
            Attributes attributes;
            // The text already ends in a separator, so the paragraph before this one received no
            // characters. The new newline takes the default script font and the previous newline's
            // paragraph style, and no other attribute is carried along.
            if (!text.isEmpty() && text.string().endsWith(QLatin1Char('\n'))) {
                attributes.insert(
                    platform::FontAttributeName, QVariant::fromValue(nonNilScriptFontForFont(finalDraftFont())));
                attributes.insert(platform::ParagraphStyleAttributeName,
                    text.attribute(platform::ParagraphStyleAttributeName, text.length() - 1));
            } else if (!text.isEmpty()) {
                // A note and the scene's properties stay with the paragraph's own characters.
                attributes = text.attributesAtIndex(text.length() - 1);
                attributes.remove(FDXScriptNoteAttributeName);
                attributes.remove(FDXScenePropertiesAttributeName);
            }
            const AttributedString separator(QStringLiteral("\n"), attributes);
            // A separator can be the script's first character, when the first paragraph is empty,
            // and it must then take the leading notes like any other piece.
            if (target == scriptTarget())
                appendToScriptText(separator);
            else
                text.append(separator);
        }
        target->started = true;
        // The title page is laid out with fixed margins of 1.0; everything else uses the
        // converter's margins. Both margins go into the cache key below because the style is
        // computed from them.
        const JXFDXMargins margins = target == (titlePage ? &*titlePage : nullptr)
            ? JXFDXMargins {1.0, 1.0}
            : JXFDXMargins {converter.m_leftMargin, converter.m_rightMargin};
        static const QStringList formatting {QStringLiteral("Alignment"), QStringLiteral("Spacing"),
            QStringLiteral("SpaceBefore"), QStringLiteral("LeftIndent"), QStringLiteral("FirstIndent"),
            QStringLiteral("RightIndent")};
        // Only script paragraphs pass on their element type. In the key a type is written as 'T'
        // plus its name and no type as "-", so a type that is itself named "-" stays distinct.
        const std::optional<QString> type = scriptParagraph ? xml.attribute(QStringLiteral("Type")) : std::nullopt;
        FDXAttributes read;
        const QString key = attributesKey(QString::number(margins.left) + QLatin1Char('/')
                + QString::number(margins.right) + (type ? QLatin1Char('T') + *type : QStringLiteral("-")),
            formatting, &read);
        auto style = paragraphStyles.constFind(key);
        if (style == paragraphStyles.cend())
            style = paragraphStyles.insert(
                key, converter.paragraphStyleFromFDXParagraphAttributes_elementType_margins(read, type, margins));
        if (scriptParagraph) {
            elementType = type;
            bookmark = xml.attribute(QStringLiteral("Bookmark"));
            // Taken after the separator was appended, so the scene properties set in endParagraph
            // do not cover the newline in front of the paragraph.
            paragraphStart = text.length();
            scriptParagraphStyle = *style;
            startsNewPage = xml.attribute(QStringLiteral("StartsNewPage"))
                                .value_or(QString())
                                .compare(QLatin1String("yes"), Qt::CaseInsensitive)
                == 0;
        } else {
            otherParagraphStyle = *style;
        }
    }

    // The path is the same as it was in startParagraph, so both take the same branch. Paragraphs
    // inside a note or summary end in the other branch and leave the enclosing script paragraph's
    // state alone.
    void endParagraph()
    {
        if (isScriptParagraphPath()) {
            if (scriptText && sceneProperties) {
                const qsizetype end = scriptText->text.length();
                // A paragraph without characters has nothing to carry the properties. With a
                // paragraph start of 11 and a text length of 20, the range is (11, 9).
                if (end > paragraphStart)
                    scriptText->text.addAttribute(
                        FDXScenePropertiesAttributeName, *sceneProperties, Range(paragraphStart, end - paragraphStart));
            }
            sceneProperties.reset();
            elementType.reset();
            bookmark.reset();
            scriptParagraphStyle.reset();
            startsNewPage = false;
            // By now the paragraph's text is complete, so the notes land on its last character.
            // They go ahead of any note already there.
            if (waitingNotes && !waitingNotes->texts.isEmpty())
                assignNotes(waitingNotes->texts, waitingNotes->color, true);
            waitingNotes.reset();
        } else {
            otherParagraphStyle.reset();
        }
    }

    // Works out the attributes for the run and opens the buffer; the text itself is added in
    // endRun, once all of its characters have arrived.
    void startRun()
    {
        if (!buffer)
            buffer = QString();
        const bool scriptRun = isScriptRunPath();
        dualDialogueRun = isDualDialogueRunPath();
        static const QStringList names {QStringLiteral("Background"), QStringLiteral("Color"), QStringLiteral("Font"),
            QStringLiteral("Size"), QStringLiteral("Style"), QStringLiteral("RevisionID")};
        // The type influences the converter's result and so belongs in the key. Runs outside the
        // script have none and share the "-" prefix.
        const std::optional<QString> type = scriptRun ? elementType : std::nullopt;
        FDXAttributes read;
        const QString key = attributesKey(type ? QLatin1Char('T') + *type : QStringLiteral("-"), names, &read);
        auto format = runFormats.constFind(key);
        if (format == runFormats.cend()) {
            const QString style = read.value(QStringLiteral("Style"));
            format = runFormats.insert(key,
                {converter.textAttributesFromFDXTextAttributes_elementType(read, type),
                    read.contains(QStringLiteral("Style")),
                    style.contains(QLatin1String("AllCaps"), Qt::CaseInsensitive)});
        }
        // A copy, because the type, bookmark and page start below belong to the current paragraph
        // and must not get into the cached format.
        Attributes run = format->attributes;
        if (scriptRun) {
            if (elementType)
                run.insert(FDXElementTypeAttributeName, *elementType);
            if (bookmark)
                run.insert(FDXBookmarkAttributeName, *bookmark);
            if (startsNewPage)
                run.insert(FDXStartsNewPageAttributeName, true);
        }
        // A Style attribute decides alone, even if it does not name AllCaps: Style="Bold" keeps
        // the letters as written where the element type would capitalize. Without a Style, the
        // attributes the converter returned decide.
        capitalize = format->hasStyle ? format->styleAllCaps : run.value(FDXAllCapsAttributeName).toBool();
        runAttributes = run;
        if (!scriptRun)
            dualDialogueRun = false;
        scriptRunOpen = scriptRun;
    }
    // Remembers the choice made in startRun, so that endRun sends the text to the same kind of
    // target.
    bool scriptRunOpen = false;

    void endRun()
    {
        // A Text element that is not directly in a Paragraph adds nothing; its buffer is just
        // discarded below.
        if (buffer && parent() == QLatin1String("Paragraph") && runAttributes) {
            Target* target = scriptRunOpen ? scriptTarget() : otherTarget();
            if (target) {
                Attributes attributes = *runAttributes;
                // While a note or summary inside a script paragraph is read, both styles are set.
                // The inner one has to win, or the note's text would be laid out like the script
                // around it.
                const std::optional<ParagraphStyle>& style
                    = otherParagraphStyle ? otherParagraphStyle : scriptParagraphStyle;
                if (style)
                    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(*style));
                if (target == scriptTarget() && dualDialogueRun)
                    attributes.insert(FDXDualDialogueAttributeName, true);
                // The newline serves as the paragraph separator in the built text, so line feeds
                // inside a run are converted before it is appended.
                const AttributedString run(stringByReplacingLineFeedsWithLineSeparatorsInString(*buffer), attributes);
                if (target == scriptTarget())
                    appendToScriptText(run);
                else
                    target->text.append(run);
            }
        }
        // Cleared even when nothing was appended, so that stray text after the run is not
        // collected and its capitals do not affect the next buffer.
        buffer.reset();
        runAttributes.reset();
        capitalize = false;
    }

    // Appends rather than assigns, so the text of one element may arrive in several events.
    void appendCharacters(const QString& text)
    {
        if (buffer)
            buffer->append(capitalize ? text.toUpper() : text);
    }

    // A missing or empty value gives an invalid colour, which callers test with isValid() to
    // choose their own fallback.
    static QColor colorFromAttribute(const std::optional<QString>& value)
    {
        if (!value || value->isEmpty())
            return QColor();
        return JXColorHexAdditions::colorFromHex16BitRGBString(*value);
    }

    // Called before the name is added to the path, so parent() is the element that contains this
    // one. State is opened only if it is not open yet, so a nested element of the same name does
    // not discard what has been read.
    void startElement(const QString& name)
    {
        if (name == QLatin1String("FinalDraft")) {
            capitalize = false;
        } else if (name == QLatin1String("Content")) {
            // The script body and the title page both use Content; the parent element tells them
            // apart.
            if (parent() == QLatin1String("FinalDraft") && on(ContentPass) && !scriptText)
                scriptText = Target();
            else if (parent() == QLatin1String("TitlePage") && on(TitlePagePass) && !titlePage)
                titlePage = Target();
        } else if (name == QLatin1String("ScriptNote")) {
            if (on(ContentPass) && !note) {
                note = Target();
                noteColor = QColor();
                QString colour = xml.attribute(QStringLiteral("Color")).value_or(QString());
                if (colour.startsWith(QLatin1Char('#')))
                    colour.remove(0, 1);
                // Twelve zeros count as no colour, with or without a leading '#'. noteColor then
                // stays invalid and noteInfo leaves the colour out.
                if (!colour.isEmpty() && colour != QLatin1String("000000000000"))
                    noteColor = JXColorHexAdditions::colorFromHex16BitRGBString(colour);
            }
        } else if (name == QLatin1String("SceneProperties")) {
            if (on(ContentPass) && !sceneProperties) {
                // Created even without a title, because a Summary is read only while this map
                // exists.
                sceneProperties = QVariantMap();
                const QString title = xml.attribute(QStringLiteral("Title")).value_or(QString());
                if (!title.isEmpty())
                    sceneProperties->insert(QStringLiteral("Title"), title);
            }
        } else if (name == QLatin1String("Summary")) {
            if (on(ContentPass) && sceneProperties && !summary)
                summary = Target();
        } else if (name == QLatin1String("Paragraph")) {
            if (on(ContentPass) || on(TitlePagePass) || on(HeaderAndFooterPass))
                startParagraph();
        } else if (name == QLatin1String("DualDialogue")) {
            // startParagraph has already added a separator for the wrapping paragraph, and the
            // first paragraph in the block adds its own. Removing the first one avoids an empty
            // line: "A\n" goes back to "A", and the block's "B" then gives "A\nB".
            if (on(ContentPass)) {
                elementType.reset();
                bookmark.reset();
                scriptParagraphStyle.reset();
                if (scriptText) {
                    MutableAttributedString& text = scriptText->text;
                    if (!text.isEmpty() && text.string().endsWith(QLatin1Char('\n')))
                        text.deleteCharacters(Range(text.length() - 1, 1));
                    // The wrapping paragraph holds no text: a block at the start begins the script.
                    if (text.isEmpty())
                        scriptText->started = false;
                }
            }
        } else if (name == QLatin1String("Text")) {
            if (on(ContentPass) || on(TitlePagePass) || on(HeaderAndFooterPass))
                startRun();
        } else if (name == QLatin1String("DynamicLabel")) {
            if (on(HeaderAndFooterPass) && headerOrFooter) {
                // Label types are compared without regard to case, and an unknown type adds
                // nothing. The placeholder takes the formatting of the character before it, or
                // none at the start of the header or footer.
                const QString type = xml.attribute(QStringLiteral("Type")).value_or(QString()).toLower();
                const QString label = type == QLatin1String("page #") ? QStringLiteral("<$p>")
                    : type == QLatin1String("date")                   ? QStringLiteral("<$date>")
                    : type == QLatin1String("scene #")                ? QStringLiteral("<scene#>")
                                                                      : QString();
                MutableAttributedString& text = headerOrFooter->text;
                if (!label.isEmpty())
                    text.append(AttributedString(
                        label, text.isEmpty() ? Attributes() : text.attributesAtIndex(text.length() - 1)));
            }
        } else if (name == QLatin1String("ElementSettings")) {
            if (on(ElementSettingsPass)) {
                if (!elementSettings)
                    elementSettings = QList<QVariantMap>();
                if (!currentElement) {
                    currentElement = QVariantMap();
                    if (std::optional<QString> type = xml.attribute(QStringLiteral("Type")))
                        currentElement->insert(FDXElementTypeAttributeName, *type);
                }
                // A flag on the converter, not on the reader, so it outlives this object;
                // readPasses lowers it again if the pass stops before the element ends.
                converter.m_readingElementSettings = true;
            }
        } else if (name == QLatin1String("ParagraphSpec")) {
            if (on(ElementSettingsPass) && currentElement) {
                // The style is computed without an element type, because these settings are what
                // defines the type. ParagraphSpec, FontSpec and Behavior all write to the same
                // map, where a later value replaces an earlier one under the same key.
                const ParagraphStyle style = converter.paragraphStyleFromFDXParagraphAttributes_elementType_margins(
                    attributes({"Alignment", "Spacing", "SpaceBefore", "LeftIndent", "FirstIndent", "RightIndent"}),
                    std::nullopt, {converter.m_leftMargin, converter.m_rightMargin});
                currentElement->insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
            }
        } else if (name == QLatin1String("FontSpec")) {
            if (on(ElementSettingsPass) && currentElement) {
                const Attributes font = converter.textAttributesFromFDXTextAttributes_elementType(
                    attributes({"Background", "Color", "Font", "Size", "Style", "RevisionID"}), std::nullopt);
                for (const auto& [key, value] : font)
                    currentElement->insert(key, value);
            }
        } else if (name == QLatin1String("Behavior")) {
            if (on(ElementSettingsPass) && currentElement) {
                const QVariantMap behaviour = behaviorAttributesFromFDXBehaviorElementAttributes(
                    attributes({"PaginateAs", "Shortcut", "ReturnKey"}));
                for (auto it = behaviour.cbegin(); it != behaviour.cend(); ++it)
                    currentElement->insert(it.key(), it.value());
            }
        } else if (name == QLatin1String("Revisions")) {
            if (on(RevisionColorsPass) && !revisions)
                revisions = QList<QColor>();
        } else if (name == QLatin1String("Revision")) {
            if (on(RevisionColorsPass) && revisions) {
                const QColor colour = colorFromAttribute(xml.attribute(QStringLiteral("Color")));
                // An unreadable colour becomes red instead of being skipped, so each later colour
                // keeps its position in the list.
                revisions->append(colour.isValid() ? colour : QColor(Qt::red));
            }
        } else if (name == QLatin1String("SmartType")) {
            if (on(AutoCompleteListsPass)) {
                // Both lists are opened at once, so a SmartType element without entries replaces
                // the converter's lists with empty ones.
                if (!characters)
                    characters = QStringList();
                if (!locations)
                    locations = QStringList();
            }
        } else if (name == QLatin1String("Character") || name == QLatin1String("Location")) {
            // The names count only inside SmartType, where the lists are engaged; elsewhere no
            // buffer is opened for them.
            const bool started = name == QLatin1String("Character") ? characters.has_value() : locations.has_value();
            if (on(AutoCompleteListsPass) && started && !buffer)
                buffer = QString();
        } else if (name == QLatin1String("HeaderAndFooter")) {
            // A HeaderAndFooter of the title page is passed over. headerFooter then stays empty,
            // and the Header and Footer elements inside it are ignored as well.
            if (on(HeaderAndFooterPass) && parent() != QLatin1String("TitlePage")) {
                if (!headerFooter)
                    headerFooter = QVariantMap();
                // A missing attribute counts as no here, unlike the flags in startPageLayout.
                const auto yes = [&](const char* attribute) {
                    return xml.attribute(QString::fromLatin1(attribute))
                               .value_or(QString())
                               .compare(QLatin1String("yes"), Qt::CaseInsensitive)
                        == 0;
                };
                headerFooter->insert(QStringLiteral("ShowsHeaderOnFirstPage"), yes("HeaderFirstPage"));
                headerFooter->insert(QStringLiteral("ShowsFooterOnFirstPage"), yes("FooterFirstPage"));
                // toLongLong() gives 0 for a missing or non-numeric value, so "", "abc", "0" and
                // "-3" all become page 1, while "5" stays 5.
                const qint64 starting = xml.attribute(QStringLiteral("StartingPage")).value_or(QString()).toLongLong();
                headerFooter->insert(QStringLiteral("StartingPageNumber"), starting < 2 ? qint64(1) : starting);
            }
        } else if (name == QLatin1String("Header") || name == QLatin1String("Footer")) {
            if (on(HeaderAndFooterPass) && headerFooter && !headerOrFooter)
                headerOrFooter = Target();
        } else if (name == QLatin1String("PageLayout")) {
            if (on(PageLayoutPass))
                startPageLayout();
        } else if (name == QLatin1String("PageSize")) {
            if (on(PageLayoutPass) && pageLayout) {
                const std::optional<QString> width = xml.attribute(QStringLiteral("Width"));
                const std::optional<QString> height = xml.attribute(QStringLiteral("Height"));
                // With neither attribute present no page size is stored at all. Each dimension
                // falls back by itself: Width="0" with Height="14" gives 8.5 by 14.
                if (width || height) {
                    // A missing or zero dimension is that of a portrait US Letter page.
                    const double w = width ? width->toDouble() : 0;
                    const double h = height ? height->toDouble() : 0;
                    pageLayout->insert(QStringLiteral("PageSize"), QSizeF(w > 0 ? w : 8.5, h > 0 ? h : 11));
                }
            }
        }
    }

    // Writes every key it handles, with a default for what the element does not give, so the
    // converter receives a full set of colours, margins and flags.
    void startPageLayout()
    {
        if (!pageLayout)
            pageLayout = QVariantMap();
        const auto colour = [&](const char* attribute, const QColor& fallback) {
            const QColor read = colorFromAttribute(xml.attribute(QString::fromLatin1(attribute)));
            return read.isValid() ? read : fallback;
        };
        pageLayout->insert(QStringLiteral("PageBackgroundColor"), colour("BackgroundColor", QColor(Qt::white)));
        pageLayout->insert(QStringLiteral("ForegroundColor"), colour("ForegroundColor", QColor(Qt::black)));
        pageLayout->insert(
            QStringLiteral("InvisiblesColor"), colour("InvisiblesColor", QColor::fromRgbF(0.5, 0.5, 0.5)));
        for (const auto& [attribute, fallback] :
            {std::pair {"TopMargin", 72.0}, {"BottomMargin", 72.0}, {"HeaderMargin", 36.0}, {"FooterMargin", 36.0}}) {
            const std::optional<QString> value = xml.attribute(QString::fromLatin1(attribute));
            // The default stands in for an absent attribute; a value that is present is used as
            // parsed, including 0.
            pageLayout->insert(QString::fromLatin1(attribute), value ? value->toDouble() : fallback);
        }
        const auto flag = [&](const char* attribute) {
            const std::optional<QString> value = xml.attribute(QString::fromLatin1(attribute));
            // Absent means on; a value other than "yes", in any case, means off.
            return !value || value->compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
        };
        pageLayout->insert(QStringLiteral("BreaksAtSentences"), flag("BreakDialogueAndActionAtSentences"));
        pageLayout->insert(QStringLiteral("UseSmartQuotes"), flag("UseSmartQuotes"));
    }

    // Called after the name was taken off the path, so parent() again names the containing
    // element. Results reach the converter here, which means that an element cut off by a read
    // failure leaves its property as it was.
    void endElement(const QString& name)
    {
        if (name == QLatin1String("FinalDraft")) {
            path.clear();
            // The element settings are gathered over the whole document and passed on once, at its
            // end. With none found, the converter keeps the elements it has.
            if (on(ElementSettingsPass) && elementSettings && !elementSettings->isEmpty())
                converter.setScriptElements(*elementSettings);
            elementSettings.reset();
        } else if (name == QLatin1String("Content")) {
            if (parent() == QLatin1String("FinalDraft") && on(ContentPass) && scriptText) {
                converter.m_text = AttributedString(scriptText->text);
                scriptText.reset();
            } else if (parent() == QLatin1String("TitlePage") && on(TitlePagePass) && titlePage) {
                converter.m_titlePage = AttributedString(titlePage->text);
                titlePage.reset();
            }
        } else if (name == QLatin1String("ScriptNote")) {
            if (note && !note->text.isEmpty()) {
                const AttributedString text(note->text);
                // With compatibility 1 the note stays where it was read: after the run "He" it
                // goes on the "e". Otherwise, or while the script is still empty, it waits for the
                // end of the paragraph, so with " runs" following it goes on the final "s".
                if (scriptText && !scriptText->text.isEmpty() && converter.m_fileFormatCompatibility == 1) {
                    assignNotes({text}, noteColor, false);
                } else {
                    if (!waitingNotes)
                        waitingNotes = WaitingNotes {{}, noteColor};
                    waitingNotes->texts.append(text);
                }
            }
            note.reset();
            noteColor = QColor();
        } else if (name == QLatin1String("Summary")) {
            // An empty summary is not stored, so the key is present only when there is text.
            if (on(ContentPass) && summary && !summary->text.isEmpty() && sceneProperties)
                sceneProperties->insert(
                    QStringLiteral("Summary"), QVariant::fromValue(AttributedString(summary->text)));
            summary.reset();
        } else if (name == QLatin1String("Paragraph")) {
            if (on(ContentPass) || on(TitlePagePass) || on(HeaderAndFooterPass))
                endParagraph();
        } else if (name == QLatin1String("Text")) {
            if (on(ContentPass) || on(TitlePagePass) || on(HeaderAndFooterPass))
                endRun();
        } else if (name == QLatin1String("ElementSettings")) {
            if (on(ElementSettingsPass) && currentElement && elementSettings)
                elementSettings->append(*currentElement);
            currentElement.reset();
            converter.m_readingElementSettings = false;
        } else if (name == QLatin1String("Revisions")) {
            // An empty Revisions element clears the converter's colours rather than storing an
            // empty list.
            if (on(RevisionColorsPass) && revisions)
                converter.m_revisionColors
                    = revisions->isEmpty() ? std::nullopt : std::optional<QList<QColor>>(*revisions);
            revisions.reset();
        } else if (name == QLatin1String("Character") || name == QLatin1String("Location")) {
            if (on(AutoCompleteListsPass) && buffer) {
                std::optional<QStringList>& list = name == QLatin1String("Character") ? characters : locations;
                // Repeated names are kept once, at the place of the first; the comparison is
                // exact, so "ANNA" and "Anna" are two entries.
                if (list && !list->contains(*buffer))
                    list->append(*buffer);
            }
            buffer.reset();
        } else if (name == QLatin1String("SmartType")) {
            if (on(AutoCompleteListsPass)) {
                if (characters)
                    converter.m_characterList = characters;
                if (locations)
                    converter.m_locationList = locations;
            }
            characters.reset();
            locations.reset();
        } else if (name == QLatin1String("HeaderAndFooter")) {
            if (on(HeaderAndFooterPass) && headerFooter && parent() != QLatin1String("TitlePage")) {
                converter.setHeaderFooterAttributes(*headerFooter);
                headerFooter.reset();
            }
        } else if (name == QLatin1String("Header") || name == QLatin1String("Footer")) {
            if (on(HeaderAndFooterPass) && headerOrFooter && headerFooter)
                headerFooter->insert(name, QVariant::fromValue(AttributedString(headerOrFooter->text)));
            headerOrFooter.reset();
        } else if (name == QLatin1String("PageLayout")) {
            if (on(PageLayoutPass) && pageLayout) {
                converter.setPageLayoutAttributes(*pageLayout);
                pageLayout.reset();
            }
        }
    }

    // Pulls events until the document ends or the reader fails. False does not undo anything:
    // properties already stored by then keep their new values.
    bool run()
    {
        using Event = platform::XMLStreamReader::Event;
        while (true) {
            switch (xml.next()) {
            case Event::StartElement: {
                const QString name = xml.name();
                // The handler has to run before the name is added here, and after it is removed at
                // the end event; the path tests in both handlers depend on this order.
                startElement(name);
                path.append(name);
                break;
            }
            case Event::EndElement: {
                const QString name = xml.name();
                if (!path.isEmpty())
                    path.removeLast();
                endElement(name);
                break;
            }
            case Event::Text:
                appendCharacters(xml.text());
                break;
            case Event::EndDocument:
                return true;
            case Event::Failed:
                return false;
            }
        }
    }
};

bool JXFDXConverter::readPasses(const QByteArray& data, unsigned passes)
{
    platform::XMLStreamReader xml(data);
    // Fills the first three members in the order they are declared, so a member added above them
    // would shift these values.
    Reader reader {*this, passes, xml};
    const bool read = reader.run();
    // A failed pass can stop inside an ElementSettings element, whose end would have lowered this
    // flag.
    m_readingElementSettings = false;
    return read;
}

// True means that the XML was read to its end, not that a script was found: without a script
// Content element the current text stays.
bool JXFDXConverter::setAttributedStringFromFDXData(const QByteArray& data)
{
    return readPasses(data, ContentPass);
}

bool JXFDXConverter::setTitlePageFromFDXData(const QByteArray& data)
{
    return readPasses(data, TitlePagePass);
}

// Both parts are collected in the same run, which saves a second parse of the data.
bool JXFDXConverter::setAttributedStringAndTitlePageFromFDXData(const QByteArray& data)
{
    return readPasses(data, ContentPass | TitlePagePass);
}

bool JXFDXConverter::setScriptElementsFromFDXData(const QByteArray& data)
{
    return readPasses(data, ElementSettingsPass);
}

bool JXFDXConverter::setRevisionColorsFromFDXData(const QByteArray& data)
{
    return readPasses(data, RevisionColorsPass);
}

bool JXFDXConverter::setAutoCompleteListsFromFDXData(const QByteArray& data)
{
    return readPasses(data, AutoCompleteListsPass);
}

bool JXFDXConverter::setHeaderFooterAttributesFromFDXData(const QByteArray& data)
{
    return readPasses(data, HeaderAndFooterPass);
}

bool JXFDXConverter::setPageLayoutAttributesFromFDXData(const QByteArray& data)
{
    return readPasses(data, PageLayoutPass);
}

// Parses the data once per step and stops at the first failure, leaving what earlier steps stored.
// The script elements are set before the text is read, as the text's styles and attributes are
// requested from the converter by element type.
bool JXFDXConverter::loadScriptFromFDXData(const QByteArray& data)
{
    for (const auto read : {&JXFDXConverter::setScriptElementsFromFDXData,
             &JXFDXConverter::setRevisionColorsFromFDXData, &JXFDXConverter::setAttributedStringAndTitlePageFromFDXData,
             &JXFDXConverter::setAutoCompleteListsFromFDXData, &JXFDXConverter::setHeaderFooterAttributesFromFDXData,
             &JXFDXConverter::setPageLayoutAttributesFromFDXData}) {
        if (!(this->*read)(data))
            return false;
    }
    return true;
}

// Removes blanks at both ends and keeps the attributes of the rest: "  Hi " has start 2 and end 4,
// which gives Range(2, 2).
AttributedString JXFDXConverter::textWithTrimmedWhitespace(const AttributedString& text)
{
    const QString& string = text.string();
    const auto blank
        = [](QChar c) { return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; };
    qsizetype start = 0;
    while (start < string.size() && blank(string.at(start)))
        ++start;
    // Text that is empty or all blank comes back unchanged, not as an empty string.
    if (start == string.size())
        return text;
    qsizetype end = string.size();
    while (end > start && blank(string.at(end - 1)))
        --end;
    return text.attributedSubstring(Range(start, end - start));
}

// Cuts the script in front of each run of the given type. With a length of 30 and matching runs at
// 5 and 20, the parts are 0 to 5, 5 to 20 and 20 to 30, each trimmed. The result is empty if there
// is no text.
QList<AttributedString> JXFDXConverter::scriptComponentsSeparatedByScriptElement(const QString& type) const
{
    QList<AttributedString> parts;
    if (!m_text)
        return parts;
    const AttributedString& text = *m_text;
    qsizetype cut = 0;
    text.enumerateAttribute(
        FDXElementTypeAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // A matching run at the very start is not a cut, since the part before it would be
            // empty.
            if (run.location > 0 && value.toString() == type) {
                parts.append(textWithTrimmedWhitespace(text.attributedSubstring(Range(cut, run.location - cut))));
                cut = run.location;
            }
        });
    // Adds what follows the last cut, or the whole text if the type never occurred.
    if (cut < text.length())
        parts.append(textWithTrimmedWhitespace(text.attributedSubstring(Range(cut, text.length() - cut))));
    return parts;
}
