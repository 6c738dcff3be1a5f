// The editor's text view commands that need the project: pasting screenplays, the Replace All guard of a
// joined text, scene breaks, revision colours and strikethrough, Copy as Fountain, document links in the
// link sheet, Make Formatting Default, images linked to image items, and completing item titles.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/ports/PLMWindowPort.h"
#include "app/textview/PLMTextView.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/StandardCommandIds.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMEditorTextAttributesPreference.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/textview/PLMTextViewProjectSupport.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

using platform::Range;

// These names are kept unlocalized. nameUndoAction passes them through platform::localized when an
// action is named, so each one doubles as the lookup key and has to match the key in the string
// tables.
const QString PLMTextView::PasteAsScreenplayActionName = QStringLiteral("Paste as Screenplay");
const QString PLMTextView::InsertSceneBreakActionName = QStringLiteral("Insert Scene Break");
const QString PLMTextView::MarkRevisedActionName = QStringLiteral("Mark Revised");
const QString PLMTextView::RemoveRevisionColorActionName = QStringLiteral("Remove Revision Color");
const QString PLMTextView::RemoveRevisionsActionName = QStringLiteral("Remove Revisions");
const QString PLMTextView::StrikethroughActionName = QStringLiteral("Strikethrough");

namespace plmtextviewcommands {

// Names the undo step just recorded, so call it after didChangeText. It does nothing in a view
// that doesn't allow undo or has no undo manager. While an undo is running the name is left alone
// too, unless evenWhileUndoing is true, as pasteScreenplayString passes it.
void nameUndoAction(platform::TextView& view, const QString& name, bool evenWhileUndoing = false)
{
    platform::UndoManager* undo = view.undoManager();
    if (view.allowsUndo() && undo && (evenWhileUndoing || !undo->isUndoing()))
        undo->setActionName(platform::localized(name));
}

// Splits at "\n" and drops one trailing "\r" from each piece, so Windows and Unix line ends give
// the same list. Empty paragraphs are kept because the callers read meaning from them:
// "a\r\n\r\nb" gives "a", "", "b", and a text that ends in a newline gives a last empty entry.
QStringList paragraphsOf(const QString& text)
{
    QStringList paragraphs = text.split(u'\n');
    for (QString& paragraph : paragraphs) {
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
    }
    return paragraphs;
}

// Guesses from the form of a line whether it names a speaker, which decides if the next line is
// dialogue. "JOHN" passes. "CUT TO:" fails by its colon, and "INT. KITCHEN" fails by its start
// although it is upper case.
bool isLikelyCharacterName(const QString& line)
{
    static const QStringList headingStarts {
        QStringLiteral("INT"), QStringLiteral("EXT"), QStringLiteral("EST"), QStringLiteral("I/E")};
    if (!JXStringUtilities::isUppercase(line) || line.endsWith(u':') || line.endsWith(u'.')
        || line.contains(QLatin1String("--")))
        return false;
    return std::none_of(
        headingStarts.begin(), headingStarts.end(), [&](const QString& start) { return line.startsWith(start); });
}

// The attributes in which a revision colour may sit: strikethroughWithRevisionColor puts it on the
// strikethrough line and markRevised on the text. removeColorsInRanges tests each name by itself,
// so one run can lose a colour from one attribute and keep another.
const QStringList& colorAttributeNames()
{
    static const QStringList names {platform::ForegroundColorAttributeName, platform::UnderlineColorAttributeName,
        platform::StrikethroughColorAttributeName};
    return names;
}

// Takes the colours off the ranges, run by run, putting back the colour the run's style gives the attribute.
void removeColorsInRanges(platform::TextStorage& storage, const QList<Range>& ranges, const QList<QColor>& colors,
    const JXStylesManager* styles)
{
    // An empty list of colours matches nothing, so the storage is left without even an editing
    // group.
    if (colors.isEmpty())
        return;
    struct Change {
        Range range;
        QString attribute;
        QVariant styleValue;
    };
    // The changes are gathered first and applied after the walk. Removing attributes during the
    // walk would alter the very runs that the loop steps through.
    QList<Change> changes;
    for (const Range& requested : ranges) {
        // Clipping to the storage keeps the index passed to attributesAtIndex valid. A range that
        // lies past the end becomes empty and its loop doesn't run.
        const Range range = platform::intersectionRange(requested, Range(0, storage.length()));
        qsizetype index = range.location;
        while (index < range.max()) {
            Range run;
            const platform::Attributes attributes = storage.attributesAtIndex(index, &run, range);
            // A run without length would leave index where it is and the loop would never end.
            if (run.length <= 0)
                break;
            platform::Attributes styleAttributes;
            if (styles) {
                // The paragraph style has precedence; the character style is looked up only when
                // the run has no paragraph style ID. An ID the styles manager doesn't know leaves
                // styleAttributes empty, and the colour is then simply removed.
                QString styleID = attributes.value(JXParagraphStyleIDAttributeName).toString();
                if (styleID.isEmpty())
                    styleID = attributes.value(JXCharacterStyleIDAttributeName).toString();
                if (const JXStyleRef style = styleID.isEmpty() ? nullptr : styles->styleWithID(styleID))
                    styleAttributes = style->attributes();
            }
            for (const QString& name : colorAttributeNames()) {
                // The comparison allows for the small shifts a colour can take when stored as RTF,
                // so an exact match isn't needed. A missing attribute or one that holds no valid
                // colour is passed over.
                const QVariant value = attributes.value(name);
                if (value.canConvert<QColor>() && value.value<QColor>().isValid()
                    && JXColorAdditions::isContainedInColorsAllowingForRTFStorage(value.value<QColor>(), colors))
                    changes.append({run, name, styleAttributes.value(name)});
            }
            index = run.max();
        }
    }
    // One editing group covers all changes. This function doesn't ask the view for permission or
    // report the change: both callers put shouldChangeTextInRanges before it and didChangeText
    // after it, and a new caller has to do the same.
    storage.beginEditing();
    for (const Change& change : changes) {
        storage.removeAttribute(change.attribute, change.range);
        // An invalid styleValue means the style sets no such colour, and the attribute stays
        // absent. For example, red revision text in a style with blue text turns blue again, while
        // in a style without a text colour it ends with no colour attribute.
        if (change.styleValue.isValid())
            storage.addAttribute(change.attribute, change.styleValue, change.range);
    }
    storage.endEditing();
}

// Gives null without a document, and its callers also test the result before they use it.
PLMWindowPort* mainWindowOf(PLMProjectPort* document)
{
    return document ? PLMWindowPort::of(PLMProjectMainWindowPort::of(document)->mainWindowController()) : nullptr;
}

// Judges the whole selection by its first character, so a selection of mixed colours counts as
// having the colour it starts with. The result is an invalid colour when nothing is selected, when
// the selection starts at or past the end, or when that character has no colour attribute.
QColor foregroundAtSelectionStart(const platform::TextView& view)
{
    const platform::TextStorage* storage = view.textStorage();
    const Range selected = view.selectedRange();
    if (!storage || selected.length == 0 || selected.location >= storage->length())
        return {};
    return storage->attribute(platform::ForegroundColorAttributeName, selected.location).value<QColor>();
}

// Two missing colours don't count as equal: both have to be valid. Without this rule, uncoloured
// text would seem to be marked already when there is no revision colour.
bool sameColor(const QColor& color, const QColor& other)
{
    return color.isValid() && other.isValid() && JXColorAdditions::isEqualToColorAllowingForRTFStorage(color, other);
}

} // namespace plmtextviewcommands

namespace plmcmd = plmtextviewcommands;

// --- Paste as Screenplay

bool PLMTextView::isPlainTextScreenplayString(const QString& text)
{
    // One indented line that isn't blank is enough to treat the text as a screenplay laid out with
    // spaces or tabs. Lines holding only white space don't count, since they say nothing about the
    // layout.
    const QStringList paragraphs = plmcmd::paragraphsOf(text);
    return std::any_of(paragraphs.begin(), paragraphs.end(), [](const QString& paragraph) {
        return !paragraph.trimmed().isEmpty() && (paragraph.startsWith(u' ') || paragraph.startsWith(u'\t'));
    });
}

// Rebuilds the text with the blank lines Fountain needs between elements, but keeps a speaker, a
// parenthetical and the speech together. "JOHN\n(quietly)\nHello.\nMary nods." becomes
// "JOHN\n(quietly)\nHello.\n\nMary nods.": only the last break is doubled, because "Hello." is
// neither a name nor in brackets.
QString PLMTextView::fountainFormOfScreenplayString(const QString& text)
{
    QString built;
    bool previousEmpty = true;
    bool singleBreakNext = false;
    for (const QString& paragraph : plmcmd::paragraphsOf(text)) {
        if (paragraph.isEmpty()) {
            // Two empty paragraphs in a row, or an empty first one (previousEmpty starts as true),
            // mean the spacing is taken as deliberate, and the text is returned untouched.
            // Anything built so far is dropped. Single empty paragraphs are skipped and the breaks
            // are made afresh.
            if (previousEmpty)
                return text;
        } else {
            // A parenthetical needs a single break on both sides: this flag gives the one before
            // it, and singleBreakNext carries the one after it to the next paragraph.
            const bool parenthetical = paragraph.startsWith(u'(') && paragraph.endsWith(u')');
            if (!built.isEmpty())
                built += singleBreakNext || parenthetical ? QStringLiteral("\n") : QStringLiteral("\n\n");
            built += paragraph;
            singleBreakNext = parenthetical || plmcmd::isLikelyCharacterName(paragraph);
        }
        previousEmpty = paragraph.isEmpty();
    }
    return built;
}

// Beeps both when the clipboard has no text and when pasteScreenplayString returns false, so its
// early returns need no signal of their own.
void PLMTextView::pasteAsScreenplay()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    if (text.isEmpty() || !pasteScreenplayString(text))
        platform::beep();
}

// Converts first and touches the text only once the conversion has worked and the view has agreed
// to the change. A false result therefore means that the text is as it was.
bool PLMTextView::pasteScreenplayString(const QString& text)
{
    PLMProjectPort* document = mainDocument();
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserTextChange();
    if (text.isEmpty() || !document || !storage || ranges.isEmpty())
        return false;
    PLMTextViewProjectSupport& services = PLMTextViewProjectSupport::shared();
    std::optional<platform::MutableAttributedString> converted;
    // Indented text goes to the plain text converter, which reads the layout, so its leading white
    // space must not be altered beforehand. Other text is read as Fountain, after
    // fountainFormOfScreenplayString has set its breaks.
    if (isPlainTextScreenplayString(text))
        converted = JXAttributedStringPlainTextScreenplay::initWithPlainTextScreenplayString_scriptElementAttributes(
            text, services.plainTextScreenplayAttributes(*document));
    else
        converted = services.attributedStringWithFountainString(
            fountainFormOfScreenplayString(text), *document, typingAttributes());
    if (!converted)
        return false;
    // Only the first range is replaced; with several selected ranges the others stay as they are.
    const Range range = ranges.first();
    // The order matters: the view is asked before the storage changes and told afterwards with
    // didChangeText. A refusal here returns false, which pasteAsScreenplay turns into a beep.
    if (!shouldChangeTextInRange(range, converted->string()))
        return false;
    storage->replaceCharacters(range, *converted);
    // Puts the caret behind the pasted text. With the range at 10, 4 characters selected and 25
    // pasted, the caret lands at 35, whatever the length of the text that was replaced.
    setSelectedRange(Range(range.location + converted->length(), 0));
    didChangeText();
    plmcmd::nameUndoAction(*this, PasteAsScreenplayActionName, true);
    return true;
}

// --- Find panel

void PLMTextView::performFindPanelAction(QObject* sender)
{
    // The cast succeeds only for a joined text, so the same sender in a single text goes on to the
    // view below. The alert takes the place of the command, and nothing is replaced.
    if (platform::senderTag(sender) == 4 && dynamic_cast<JXAggregateTextStorage*>(textStorage())) {
        JXRunAlertPanel(platform::localized(QStringLiteral("Cannot Replace All.")),
            platform::localized(QStringLiteral(
                "Replace All is not supported for multiple plumenings. Please use Find & Replace instead.")),
            platform::localized(QStringLiteral("OK")), QString(), QString(), QString());
        return;
    }
    // Goes to the view below, not through this view's registry, where the same command id leads
    // back to this method.
    performAsViewBelow(jxcommand::performCustomFindPanelAction, sender);
}

// --- Scene breaks

void PLMTextView::insertSceneBreak()
{
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserTextChange();
    if (!storage || ranges.isEmpty()) {
        platform::beep();
        return;
    }
    // Kept so that it can be put back at the end. Otherwise text typed after the break could take
    // on the break's centring.
    const platform::Attributes previousTypingAttributes = typingAttributes();
    platform::Attributes attributes = previousTypingAttributes;
    // With no paragraph style among the typing attributes this yields a default one. Only the
    // alignment is then changed, so the break keeps the other paragraph settings of the text
    // around it.
    platform::ParagraphStyle style
        = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    style.setAlignment(platform::TextAlignment::Center);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    const Range range = ranges.first();
    const QString& text = storage->string();
    // Looks at the character before the range, so a break inserted at the start of a line doesn't
    // get an extra empty line above it. The test on location keeps text.at from reading before the
    // start; at 0 the result is false and the longer form is used.
    const bool afterNewline = range.location > 0
        && (text.at(range.location - 1) == u'\n' || text.at(range.location - 1) == QChar::ParagraphSeparator);
    // The "#" ends up on a line of its own in both cases. After "End.\n" with the caret at 5,
    // "#\n" is inserted; after "End." with the caret at 4, "\n#\n" is inserted. The caret ends at
    // 7 both times.
    const QString sceneBreak = afterNewline ? QStringLiteral("#\n") : QStringLiteral("\n#\n");
    if (shouldChangeTextInRange(range, sceneBreak)) {
        storage->replaceCharacters(range, platform::AttributedString(sceneBreak, attributes));
        setSelectedRange(Range(range.location + sceneBreak.size(), 0));
        didChangeText();
        plmcmd::nameUndoAction(*this, InsertSceneBreakActionName);
    }
    // Runs also when the view refused the change, so the typing attributes are the same after the
    // command whatever happened.
    setTypingAttributes(previousTypingAttributes);
}

// --- Revision colours

void PLMTextView::markRevised()
{
    platform::TextStorage* storage = textStorage();
    PLMProjectPort* document = mainDocument();
    if (!storage)
        return;
    const QColor revision = document ? PLMTextViewProjectSupport::shared().currentRevisionColor(*document) : QColor();
    const Range selected = selectedRange();
    const QColor current = plmcmd::foregroundAtSelectionStart(*this);
    if (selected.length > 0 && revision.isValid() && !plmcmd::sameColor(current, revision)) {
        const QList<Range> ranges = rangesForUserTextChange();
        // No replacement string is passed, because only attributes change and the characters stay.
        // All ranges are asked about in one call, so a refusal leaves every one of them unchanged.
        if (ranges.isEmpty() || !shouldChangeTextInRanges(ranges, std::nullopt))
            return;
        storage->beginEditing();
        for (const Range& range : ranges)
            storage->addAttribute(platform::ForegroundColorAttributeName, revision, range);
        storage->endEditing();
        didChangeText();
        plmcmd::nameUndoAction(*this, MarkRevisedActionName);
        return;
    }
    // A caret stands for the whole text here. The menu title set in registerCommands depends on
    // the same test of the selection length, so the two have to be changed together.
    const QList<Range> ranges
        = selected.length == 0 ? QList<Range> {Range(0, storage->length())} : rangesForUserTextChange();
    if (ranges.isEmpty() || !shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    plmcmd::removeColorsInRanges(
        *storage, ranges, revision.isValid() ? QList<QColor> {revision} : QList<QColor>(), stylesManager());
    didChangeText();
    plmcmd::nameUndoAction(*this, RemoveRevisionColorActionName);
}

// Unlike markRevised, which removes only the current colour, this removes every revision colour in
// the user defaults, from the selection or, with only a caret, from the whole text.
void PLMTextView::unmarkAllRevisionsInSelection()
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    QList<QColor> colors;
    // The colours are read on each call, so the match is against the values stored now. Keys
    // without a valid colour are left out of the list.
    for (const QString& key : PLMRevisionColorKeys) {
        if (const QColor color = platform::UserDefaults::standard().colorForKey(key); color.isValid())
            colors.append(color);
    }
    const QList<Range> ranges
        = selectedRange().length == 0 ? QList<Range> {Range(0, storage->length())} : rangesForUserTextChange();
    if (ranges.isEmpty() || !shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    plmcmd::removeColorsInRanges(*storage, ranges, colors, stylesManager());
    didChangeText();
    plmcmd::nameUndoAction(*this, RemoveRevisionsActionName);
}

// Strikes out in the current revision colour, or falls back to the framework's plain strikethrough
// when there is no project or no valid colour. The beep for plain text or an empty selection
// belongs to the coloured case only.
void PLMTextView::strikethroughWithRevisionColor()
{
    PLMProjectPort* document = mainDocument();
    const QColor revision = document ? PLMTextViewProjectSupport::shared().currentRevisionColor(*document) : QColor();
    if (!revision.isValid()) {
        strikethrough();
        return;
    }
    platform::TextStorage* storage = textStorage();
    if (!storage || !isRichText() || selectedRange().length == 0) {
        platform::beep();
        return;
    }
    // Each range is asked about, changed and reported by itself, so one that is refused doesn't
    // stop the rest. The bounds test comes first because the next step reads the attribute at
    // range.location.
    for (const Range& range : rangesForUserCharacterAttributeChange()) {
        if (range.length == 0 || range.location >= storage->length() || !shouldChangeTextInRange(range, std::nullopt))
            continue;
        // The first character of each range decides whether that range is struck or cleared. Two
        // selected ranges can thus go opposite ways in a single call.
        const bool struck = storage->attribute(platform::StrikethroughStyleAttributeName, range.location).toInt() != 0;
        storage->beginEditing();
        if (struck) {
            storage->removeAttribute(platform::StrikethroughStyleAttributeName, range);
        } else {
            storage->addAttribute(platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single, range);
            storage->addAttribute(platform::StrikethroughColorAttributeName, revision, range);
        }
        storage->endEditing();
        didChangeText();
        plmcmd::nameUndoAction(*this, StrikethroughActionName);
    }
}

// --- Copy as Fountain

void PLMTextView::copyAsMarkdownOrFountain()
{
    if (!isInScriptMode()) {
        copyAsMarkdown();
        return;
    }
    PLMProjectPort* document = mainDocument();
    if (!document) {
        platform::beep();
        return;
    }
    // The source is the attributed text the view would copy, not its plain string, since the
    // script elements have to be told from its attributes.
    const QString fountain = PLMTextViewProjectSupport::shared().fountainStringFromScriptText(
        attributedStringForPasteboardCopy(), *document);
    auto data = std::make_unique<QMimeData>();
    data->setText(fountain);
    // The clipboard takes ownership of the mime data, hence release(). Keeping the unique_ptr as
    // owner would delete the object twice.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// --- Document links

bool PLMTextView::isDocumentLink(const QVariant& link)
{
    return !JXURLAdditions::plumenerLinkUniqueID(link).isEmpty();
}

// Returns true only if it has opened the sheet; orderFrontLinkPanel relies on false to fall back
// to the ordinary link panel. The text view is a parameter, so views of other classes can use it
// as well.
bool PLMTextView::orderFrontPlumenerLinkSheetForTextView(
    JXBaseTextView& textView, PLMProjectPort* document, const PLMBinderDocumentPointer& currentItem)
{
    Range linkRange;
    const QVariant link = JXTextViewAdditions::linkAttributeAtSelectionWithEffectiveRange(textView, &linkRange);
    if (!document || !isDocumentLink(link))
        return false;
    // Widens the selection to the whole link before the sheet opens, so that a caret inside the
    // link is enough to edit all of it. This has to follow the checks above: without a link,
    // linkRange has no useful value and the user's selection must stay.
    textView.setSelectedRange(linkRange);
    PLMTextViewProjectSupport::shared().orderFrontEditPlumenerLinkSheet(*document, textView, currentItem,
        PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(JXURLAdditions::plumenerLinkUniqueID(link)));
    return true;
}

void PLMTextView::orderFrontLinkPanel()
{
    if (!orderFrontPlumenerLinkSheetForTextView(*this, mainDocument(), currentBinderDocument()))
        performAsViewBelow(jxcommand::orderFrontLinkPanel, nullptr);
}

// Adds document links to those the framework already accepts. orderFrontLinkPanel can open a sheet
// for them, so the contextual menu has to offer the edit.
bool PLMTextView::canEditLinkFromContextualMenu(const QVariant& link) const
{
    return ZRTTextView::canEditLinkFromContextualMenu(link) || isDocumentLink(link);
}

bool PLMTextView::canRemoveLinkFromContextualMenu(const QVariant& link) const
{
    return ZRTTextView::canRemoveLinkFromContextualMenu(link) || isDocumentLink(link);
}

// Validates the link command. It needs rich text, a selection whose attributes may be edited in a
// joined text, and no comment that the edit would affect.
bool PLMTextView::canOrderFrontLinkPanel(const JXBaseTextView& textView)
{
    auto& view = const_cast<JXBaseTextView&>(textView);
    if (!view.isRichText() || !JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(view)
        || JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(view))
        return false;
    const QVariant link = JXTextViewAdditions::linkAttributeAtSelectionWithEffectiveRange(view);
    // No link at all is accepted, since the panel can then create one, and so is a link stored as
    // a string. A QUrl passes only if it carries no comment ID, because such a link anchors a
    // comment. Links of any other type are refused.
    if (!link.isValid() || link.metaType() == QMetaType::fromType<QString>())
        return true;
    return link.metaType() == QMetaType::fromType<QUrl>() && JXURLAdditions::commentUniqueID(link).isEmpty();
}

// --- Make Formatting Default

platform::Attributes PLMTextView::attributesForDefaultFormatting() const
{
    const platform::TextStorage* storage = textStorage();
    const qsizetype start = selectedRange().location;
    const platform::Attributes attributes = storage && storage->length() > 0 && start < storage->length()
        ? storage->attributesAtIndex(start)
        : typingAttributes();
    return JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(attributes);
}

void PLMTextView::makeFormattingDefault()
{
    platform::Alert alert;
    alert.messageText = platform::localized(QStringLiteral("Make formatting default?"));
    alert.informativeText = platform::localized(QStringLiteral(
        "This will make the currently-selected formatting in the editor the default formatting for all new "
        "documents. This setting can also be changed via the Preferences or Project Settings (in the Project "
        "menu).\n\nTo convert existing documents to use the new default formatting, select them in the binder "
        "and then choose Documents > Convert > Formatting to Default Text Style.\n\nPlease choose whether you "
        "would like to affect the formatting only for this project, or for all projects."));
    // The handler below tells the buttons apart by position: first for all projects, second for
    // this project, third to cancel. Changing the order of these calls means changing the response
    // tests as well.
    alert.addButtonWithTitle(platform::localized(QStringLiteral("All Projects")));
    alert.addButtonWithTitle(platform::localized(QStringLiteral("This Project Only")));
    alert.addButtonWithTitle(platform::localized(QStringLiteral("Cancel")));
    // The answer comes later, and the view may have been closed by then. The QPointer turns null
    // in that case and the handler returns, where a captured this would dangle.
    QPointer<PLMTextView> view(this);
    alert.beginSheetModalForWindow(window(), [view](const platform::Alert::Response& response) {
        if (!view || response.code == platform::AlertThirdButtonReturn)
            return;
        // The formatting and the project are read when the user answers, not when the sheet opens.
        const platform::Attributes attributes = view->attributesForDefaultFormatting();
        PLMProjectPort* document = view->mainDocument();
        PLMTextViewProjectSupport& services = PLMTextViewProjectSupport::shared();
        if (response.code == platform::AlertSecondButtonReturn) {
            if (!document)
                return;
            // Loads the project's present preferences and changes two fields, so that the others
            // are written back unchanged.
            PLMProjectPreferences preferences = services.projectPreferences(*document);
            preferences.overrideFormattingPreferences = true;
            preferences.textAttributes = attributes;
            services.saveProjectPreferences(preferences, *document);
            return;
        }
        // The attributes are stored before the change is announced, so whoever reacts to the
        // announcement reads the new values.
        PLMEditorTextAttributesPreference::setAttributes(attributes);
        services.editorTextAttributesDidChange();
        // A project with its own formatting would go on using it and ignore the new general
        // default. Its override is switched off, but its stored textAttributes are left in place.
        if (document && services.isTextFormattingOverridden(*document)) {
            PLMProjectPreferences preferences = services.projectPreferences(*document);
            preferences.overrideFormattingPreferences = false;
            services.saveProjectPreferences(preferences, *document);
        }
    });
}

// --- Images linked to image items

bool PLMTextView::insertImageLinkedToFile(JXBaseTextView& textView, const QVariant& representedObject)
{
    const QVariantMap info = representedObject.toMap();
    const QString path = info.value(QStringLiteral("Filepath")).toString();
    const QList<Range> ranges = textView.rangesForUserTextChange();
    if (!textView.isRichText() || path.isEmpty() || ranges.isEmpty())
        return false;
    return textView.insertSymbolicImageWithDestinationURL_range_preferredFilename(
        QUrl::fromLocalFile(path), ranges.first(), info.value(QStringLiteral("PreferredFilename")).toString());
}

void PLMTextView::insertImageLinkedToFileFromMenu(QObject* sender)
{
    const QVariant represented = platform::senderRepresentedObject(sender);
    if (!insertImageLinkedToFile(*this, represented)) {
        platform::beep();
        return;
    }
    // Reached only after a successful insert. The UUID may be missing from the map:
    // addImageBackLink ignores an empty one, so the image is still linked but gets no bookmark.
    addBackLinkIfNecessaryToImageDocumentWithUUID(represented.toMap().value(QStringLiteral("BinderUUID")).toString());
}

// Gives the image's item a bookmark back to the item being edited. It quietly does nothing if
// either item is missing or the user default for image back links is off, since the image itself
// is already in the text.
void PLMTextView::addImageBackLink(
    PLMProjectPort* document, const QString& uniqueID, const PLMBinderDocumentPointer& currentItem)
{
    const PLMBinderDocumentPointer item = document && !uniqueID.isEmpty()
        ? PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uniqueID)
        : nullptr;
    if (!item || !currentItem || !platform::UserDefaults::standard().boolForKey(PLMImageLinksCreateBackLinkBookmarks))
        return;
    // The last argument tells the window to disregard the general back link preference, because
    // the setting for images has just been tested in its place.
    if (PLMWindowPort* window = plmcmd::mainWindowOf(document))
        window->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
            item, currentItem, true);
}

void PLMTextView::addBackLinkIfNecessaryToImageDocumentWithUUID(const QString& uniqueID)
{
    addImageBackLink(mainDocument(), uniqueID, currentBinderDocument());
}

// Finds the item behind a linked image from its path alone. For
// "/p/Novel/Files/Data/ABC/content.png" the package is "/p/Novel" and the item ID is "ABC". Null
// means that the link has no local destination, leads outside this project, or names no known
// item.
PLMBinderDocumentPointer PLMTextView::imageItemForSymbolicImage(
    const platform::FileWrapper& fileWrapper, const PLMProjectPort* document)
{
    const QString destination = fileWrapper.symbolicLinkDestinationURL().toLocalFile();
    if (!document || destination.isEmpty())
        return nullptr;
    // file, item folder, "Data", "Files": what is left is the package.
    QString package = destination;
    // Takes off four path components by count, without comparing the folder names. A path that is
    // too short becomes empty and stays so, which the next check catches.
    for (int level = 0; level < 4; ++level) {
        const qsizetype slash = package.lastIndexOf(u'/');
        package = slash > 0 ? package.left(slash) : QString();
    }
    // The package has to be this project's own. An image in another project can have the same
    // folder layout, and its ID must not be looked up here.
    if (package.isEmpty()
        || !JXFileManagerExtensions::fileURL_isEqualToFileURL(
            QUrl::fromLocalFile(package), QUrl::fromLocalFile(PLMProjectPathPort::of(document)->projectPath())))
        return nullptr;
    return PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(QFileInfo(destination).dir().dirName());
}

// Tells the image editor whether to show its own text and button for this image. Both out
// parameters may be null, and both are cleared first so that they don't keep old text when the
// answer is false.
std::optional<bool> PLMTextView::imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
    const platform::FileWrapper& fileWrapper, QString* stringValue, QString* customButtonTitle)
{
    if (stringValue)
        stringValue->clear();
    if (customButtonTitle)
        customButtonTitle->clear();
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentPointer item = imageItemForSymbolicImage(fileWrapper, document);
    if (!item)
        return false;
    // The binder controller can be null, for which the path stays empty. The general label below
    // then stands in, so the editor has some text to show.
    const QString path = PLMProjectBinderPort::of(document)->binderController()
        ? PLMProjectBinderPort::of(document)->binderController()->pathOfBinderDocument(item)
        : QString();
    if (stringValue)
        *stringValue = path.isEmpty() ? platform::localized(QStringLiteral("Binder Image")) : path;
    if (customButtonTitle)
        *customButtonTitle = platform::localized(QStringLiteral("Reveal in Binder"));
    return true;
}

// Looks the item up again at the time of the click, since it may have gone since the button was
// shown; then it beeps.
void PLMTextView::revealImageItemForSymbolicImage(const platform::FileWrapper& fileWrapper, PLMProjectPort* document)
{
    const PLMBinderDocumentPointer item = imageItemForSymbolicImage(fileWrapper, document);
    PLMWindowPort* window = plmcmd::mainWindowOf(document);
    if (!item || !window) {
        platform::beep();
        return;
    }
    window->revealBinderDocumentsInBinder({item});
}

void PLMTextView::performImageEditorCustomActionForSymbolicImageFileWrapper(
    const std::shared_ptr<platform::FileWrapper>& fileWrapper)
{
    if (!fileWrapper) {
        platform::beep();
        return;
    }
    revealImageItemForSymbolicImage(*fileWrapper, mainDocument());
}

// --- Completing item titles

QStringList PLMTextView::itemTitleCompletions(const PLMProjectPort* document, const QString& partialWord)
{
    QStringList titles;
    if (!document)
        return titles;
    const QString partial = partialWord.toLower();
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allBinderDocuments()) {
        const QString title = item->title();
        if (title.size() > partialWord.size() && title.toLower().startsWith(partial) && !titles.contains(title))
            titles.append(title);
    }
    return titles;
}

void PLMTextView::completeDocumentTitle()
{
    // The flag reaches completionsForPartialWordRange, which complete() leads to, and holds for
    // this one call. It works as long as the words are asked for before complete() returns; if
    // left set, ordinary completion would offer titles too.
    setCompleteUsesTitles(true);
    complete();
    setCompleteUsesTitles(false);
}

// Picks one source of words, in this order: item titles if completeDocumentTitle asked for them,
// placeholder tags, and then the framework's words, joined with the project's own list outside
// script mode.
QStringList PLMTextView::completionsForPartialWordRange(Range partialWordRange, qsizetype* indexOfSelectedItem)
{
    const platform::TextStorage* storage = textStorage();
    if (!storage)
        return ZRTTextView::completionsForPartialWordRange(partialWordRange, indexOfSelectedItem);
    // The clipped range serves only to cut out the partial word. The helpers and the base class
    // get the range as it was passed in.
    const Range range = platform::intersectionRange(partialWordRange, Range(0, storage->length()));
    const QString partialWord = storage->string().mid(range.location, range.length);
    if (completeUsesTitles())
        return itemTitleCompletions(mainDocument(), partialWord);
    // Inside a partly typed placeholder tag the tags of document text are the only sensible words.
    if (const std::optional<QStringList> tags
        = PLMTextViewTagsAutoComplete::placeholderTagCompletionsForTextView_type_defaultCompletions_forPartialWordRange(
            *this, PLMTextViewTagsAutoComplete::DocumentText, {}, partialWordRange)) {
        // Preselects the first tag. The base class isn't called on this path, so the index has to
        // be set here.
        if (indexOfSelectedItem)
            *indexOfSelectedItem = 0;
        return *tags;
    }
    const QStringList defaults = ZRTTextView::completionsForPartialWordRange(partialWordRange, indexOfSelectedItem);
    PLMProjectPort* project = mainDocument();
    // In a script the screenplay helper answered already, with the project's words for the element.
    if (!project || isInScriptMode())
        return defaults;
    // The project's own words lead; while typing they may be the only ones offered.
    return PLMProjectCommands::completions(PLMProjectObjectsPort::of(project)->projectCommands().autoCompleteList(),
        partialWord, defaults, -1, PLMProjectCommands::offersOnlyProjectWords());
}

// --- The view's commands in its registry

namespace plmtextviewcommands {

// Commands that change the characters of a joined text at the selection (the platform's and framework's names).
const QList<platform::CommandId>& joinedTextEditingCommands()
{
    static const QList<platform::CommandId> commands {platform::command::cut, platform::command::deleteSelection,
        platform::command::paste, platform::command::pasteRuler, platform::command::pasteAsPlainText,
        jxcommand::insertImageFromFile, jxcommand::insertNoBreakSpace, jxcommand::insertWordJoinerCharacter};
    return commands;
}

} // namespace plmtextviewcommands

QColor PLMTextView::currentRevisionColor() const
{
    PLMProjectPort* document = mainDocument();
    return document ? PLMTextViewProjectSupport::shared().currentRevisionColor(*document) : QColor();
}

// Adds this class's commands to the view's registry, each with its action and a validator that
// returns whether it is enabled and may set the menu title. The lambdas capture this, so they must
// not be run after the view is gone.
void PLMTextView::registerCommands()
{
    using Item = platform::MenuItemState;
    platform::CommandRegistry& registry = commands();
    // Commands the view below also answers are validated there; the others need an editable text.
    // The view below answers by name.
    const auto editableUnlessViewBelowAnswers = [this](const platform::CommandId& id) {
        // The inner lambda copies id because it outlives this call, in which id is only a
        // reference. The view below is asked at each validation, not once at registration.
        return [this, id](Item& item) {
            if (viewBelowAnswers(id))
                return validateAsViewBelow(id, item);
            return isEditable();
        };
    };
    const auto asViewBelow = [this](const platform::CommandId& id) {
        return [this, id](Item& item) { return validateAsViewBelow(id, item); };
    };
    registry.add(
        plmcommand::pasteAsScreenplay, [this] { pasteAsScreenplay(); },
        [](Item&) {
            // Enabled by the clipboard alone. The remaining conditions are tested by
            // pasteScreenplayString when the command runs, and a failure there ends in a beep.
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return data && data->hasText();
        });
    registry.add(
        plmcommand::insertSceneBreak, [this] { insertSceneBreak(); },
        editableUnlessViewBelowAnswers(plmcommand::insertSceneBreak));
    registry.add(
        plmcommand::markRevised, [this] { markRevised(); },
        [this](Item& item) {
            const QColor revision = currentRevisionColor();
            const bool hasSelection = selectedRange().length > 0;
            const QColor current = plmcmd::foregroundAtSelectionStart(*this);
            // Has to agree with the choice markRevised makes, or the title would promise the
            // opposite of what happens. With red as the revision colour, selected black text shows
            // "Mark Revised", while selected red text or a bare caret shows the removal title.
            const bool removes
                = !hasSelection || (!revision.isValid() && current.isValid()) || plmcmd::sameColor(current, revision);
            item.title = platform::localized(
                removes ? QStringLiteral("Remove Current Revision Color") : QStringLiteral("Mark Revised"));
            if (!isEditable())
                return false;
            // Without a selection the command can only take the current revision colour off the
            // whole text, so there has to be one.
            return hasSelection ? revision.isValid() || current.isValid() : revision.isValid();
        });
    registry.add(
        plmcommand::unmarkAllRevisionsInSelection, [this] { unmarkAllRevisionsInSelection(); },
        [this](Item& item) {
            // Follows the same test as the action, which treats a caret as the whole text.
            item.title = platform::localized(selectedRange().length > 0 ? QStringLiteral("Remove Revisions")
                                                                        : QStringLiteral("Remove All Revisions"));
            const platform::TextStorage* storage = textStorage();
            return storage && storage->length() > 0;
        });
    // The framework's strikethrough, in the revision colour.
    registry.add(
        jxcommand::strikethrough, [this] { strikethroughWithRevisionColor(); }, asViewBelow(jxcommand::strikethrough));
    registry.add(
        jxcommand::copyAsMarkdown, [this] { copyAsMarkdownOrFountain(); },
        [this](Item& item) {
            // The title is set at each validation, so it follows the view into and out of script
            // mode. Whether the command is enabled is still left to the view below.
            item.title = platform::localized(
                isInScriptMode() ? QStringLiteral("Copy as Fountain") : QStringLiteral("Copy as Markdown"));
            return validateAsViewBelow(jxcommand::copyAsMarkdown, item);
        });
    registry.add(
        jxcommand::orderFrontLinkPanel, [this] { orderFrontLinkPanel(); },
        [this](Item&) { return PLMTextView::canOrderFrontLinkPanel(*this); });
    // Setting the default formatting changes no text, so a read-only view may do it.
    registry.add(
        plmcommand::makeFormattingDefault, [this] { makeFormattingDefault(); },
        [this](Item& item) {
            return !viewBelowAnswers(plmcommand::makeFormattingDefault)
                || validateAsViewBelow(plmcommand::makeFormattingDefault, item);
        });
    registry.add(
        plmcommand::insertImageLinkedToFileFromMenu,
        [this](QObject* sender) { insertImageLinkedToFileFromMenu(sender); },
        editableUnlessViewBelowAnswers(plmcommand::insertImageLinkedToFileFromMenu));
    registry.add(
        plmcommand::completeDocumentTitle, [this] { completeDocumentTitle(); },
        editableUnlessViewBelowAnswers(plmcommand::completeDocumentTitle));
    // The find command is performed here (a Replace All in a joined text asks first) and validated as the
    // view below validates it.
    registry.add(
        jxcommand::performCustomFindPanelAction, [this](QObject* sender) { performFindPanelAction(sender); },
        asViewBelow(jxcommand::performCustomFindPanelAction));
    // Editing a joined text at the selection must stay inside one of its texts; the view below does the work.
    for (const platform::CommandId& id : plmcmd::joinedTextEditingCommands()) {
        // Commands the view below doesn't answer get no entry, since the action would have nowhere
        // to go. The question is asked once, at registration.
        if (!viewBelowAnswers(id))
            continue;
        registry.add(
            id, [this, id](QObject* sender) { performAsViewBelow(id, sender); },
            [this, id](Item& item) {
                // In a joined text the selection has to be editable as a whole; a text that isn't
                // joined skips this test. Passing it isn't enough by itself, as the view below
                // still has the last word.
                if (const auto* joined = dynamic_cast<const JXAggregateTextStorage*>(textStorage())) {
                    if (!isEditable() || !joined->rangeIsEditable_replacementString(selectedRange(), QString()))
                        return false;
                }
                return validateAsViewBelow(id, item);
            });
    }
}
