// The commands a text view answers on the responder chain, and the character-attribute commands behind them.

#include "TextView.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SpeechSynthesizer.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace textviewresponder {

// The font and ruler "pasteboards": stores of this process, as nothing outside reads them.
std::optional<Attributes>& copiedFontAttributes()
{
    // Built on the first call and handed out by reference, so copyFont() fills it by assigning
    // through the result. It is shared by the text views of the process. The optional keeps
    // "nothing copied yet" apart from "copied, but with no attributes".
    static std::optional<Attributes> attributes;
    return attributes;
}

std::optional<ParagraphStyle>& copiedParagraphStyle()
{
    static std::optional<ParagraphStyle> style;
    return style;
}

// The attributes at the selection's start: the typing attributes at an insertion point or in an empty text.
Attributes attributesAtSelectionStart(const TextView& view)
{
    const TextStorage* storage = view.textStorage();
    const Range selected = view.selectedRange();
    // An insertion point has no character of its own, and a location at or past the end has none
    // to ask for, so both fall back to the typing attributes before the storage is read.
    if (!storage || selected.length == 0 || selected.location >= storage->length())
        return view.typingAttributes();
    return storage->attributesAtIndex(selected.location);
}

bool hasSelectedCharacters(const QList<Range>& ranges)
{
    // False for a list of insertion points only; one non-empty range among several is enough.
    return std::any_of(ranges.cbegin(), ranges.cend(), [](const Range& range) { return range.length > 0; });
}

bool clipboardHasContents()
{
    // The clipboard may give no data object at all. Only the presence of some format counts here,
    // not whether paste can read it.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && !data->formats().isEmpty();
}

// Show Fonts: the panel opens on the font at the selection; what the user picks there comes back as
// "changeFont".
void orderFrontFontPanelForSelection(const TextView& view)
{
    const QVariant font = attributesAtSelectionStart(view).value(FontAttributeName);
    FontPanel& panel = FontPanel::shared();
    // Text without a font attribute shows the user font in the panel.
    panel.setPanelFont(font.canConvert<QFont>() ? font.value<QFont>() : FontManager::userFont(), false);
    panel.orderFront();
}

} // namespace textviewresponder

using namespace textviewresponder;

// Works with two registries. The view's own one holds the actions and their validators; the loop
// at the end puts a forwarding entry for each into commands(), the one the responder chain asks. A
// validator returns whether the item is enabled and may also set its title or state.
void TextView::registerStandardCommands()
{
    CommandRegistry& own = m_standardCommands;
    // Undo and Redo carry the undo manager's titles ("Undo Typing").
    own.add(
        command::undo, [this] { undo(); },
        [this](MenuItemState& item) {
            // The title is set before the answer is known, so a disabled item also gets the
            // manager's current title.
            UndoManager* manager = undoManager();
            item.title = manager->undoMenuItemTitle();
            return m_allowsUndo && manager->canUndo();
        });
    own.add(
        command::redo, [this] { redo(); },
        [this](MenuItemState& item) {
            UndoManager* manager = undoManager();
            item.title = manager->redoMenuItemTitle();
            return m_allowsUndo && manager->canRedo();
        });
    // Shared by Cut and Delete. It captures only the view, so editability and selection are read
    // afresh at each validation.
    const auto editableSelection
        = [this](MenuItemState&) { return m_editable && hasSelectedCharacters(selectedRanges()); };
    own.add(
        command::cut, [this] { cut(); }, editableSelection);
    own.add(
        command::deleteSelection, [this] { deleteSelection(); }, editableSelection);
    own.add(
        command::copy, [this] { copy(); }, [this](MenuItemState&) { return hasSelectedCharacters(selectedRanges()); });
    const auto editableWithClipboard = [this](MenuItemState&) { return m_editable && clipboardHasContents(); };
    own.add(
        command::paste, [this] { paste(); }, editableWithClipboard);
    own.add(
        command::pasteAsPlainText, [this] { pasteAsPlainText(); }, editableWithClipboard);
    // Needs a selectable text, not an editable one: selecting changes nothing in the storage.
    own.add(
        command::selectAll, [this] { selectAll(); },
        [this](MenuItemState&) { return m_selectable && !string().isEmpty(); });
    const auto editableRichText = [this](MenuItemState&) { return m_editable && m_richText; };
    own.add(
        command::underline, [this] { underline(); },
        [this](MenuItemState& item) {
            const Attributes attributes = typingAttributes();
            // With no underline attribute the lookup gives an invalid variant, whose toInt() is 0,
            // so the item shows Off.
            item.state
                = attributes.value(UnderlineStyleAttributeName).toInt() != 0 ? ControlState::On : ControlState::Off;
            return m_editable && m_richText;
        });
    // The colour panel sends its colour as the sender's "color".
    own.add(
        command::changeColor,
        [this](QObject* sender) {
            // A sender without a "color" property yields an invalid colour, which changeColor()
            // takes as removing the colour. With no sender nothing happens.
            if (sender)
                changeColor(sender->property("color").value<QColor>());
        },
        editableRichText);
    const auto hasText = [this](MenuItemState&) { return !string().isEmpty(); };
    own.add(
        command::startSpeaking, [this] { startSpeaking(); }, hasText);
    own.add(command::stopSpeaking, [this] { stopSpeaking(); });
    // Copying a font or ruler only reads the text, so a rich text that can't be edited still
    // allows it; the paste commands below ask for m_editable as well.
    const auto richText = [this](MenuItemState&) { return m_richText; };
    own.add(
        command::copyFont, [this] { copyFont(); }, richText);
    own.add(
        command::copyRuler, [this] { copyRuler(); }, richText);
    own.add(
        command::pasteFont, [this] { pasteFont(); },
        [this](MenuItemState&) { return m_editable && m_richText && hasCopiedFont(); });
    own.add(
        command::pasteRuler, [this] { pasteRuler(); },
        [this](MenuItemState&) { return m_editable && m_richText && hasCopiedRuler(); });
    own.add(
        command::checkSpelling, [this] { checkSpelling(); }, hasText);
    own.add(command::showGuessPanel, [this] { showGuessPanel(); });
    own.add(
        command::orderFrontFontPanel, [this] { orderFrontFontPanelForSelection(*this); }, richText);

    // The chain asks the registry; a subclass may register its own form of any of them over these.
    for (const CommandId& id : own.ids()) {
        // The id is captured by value because the lambdas outlive the loop. They look the command
        // up in m_standardCommands when they run, and a validation that gives no verdict counts as
        // enabled.
        commands().add(
            id, [this, id](QObject* sender) { m_standardCommands.perform(id, sender); },
            [this, id](MenuItemState& item) { return m_standardCommands.validate(id, item).value_or(true); });
    }
}

void TextView::copyFont()
{
    // What is removed here belongs to the text or the paragraph rather than to the look of the
    // characters: copying from a bold red link keeps bold and red but not the link.
    Attributes attributes = attributesAtSelectionStart(*this);
    attributes.remove(AttachmentAttributeName);
    attributes.remove(LinkAttributeName);
    attributes.remove(ParagraphStyleAttributeName);
    copiedFontAttributes() = attributes;
}

void TextView::pasteFont()
{
    const std::optional<Attributes>& copied = copiedFontAttributes();
    if (!copied || !m_editable || !m_richText) {
        beep();
        return;
    }
    // The copied attributes replace the character attributes; what belongs to the paragraph or the text
    // (paragraph style, attachments, links) stays.
    const auto merged = [&copied](const Attributes& old) {
        // Starting from the copied set drops old attributes that it lacks: pasting a plain font
        // over underlined text also removes the underline.
        Attributes result = *copied;
        for (const QString& kept : {ParagraphStyleAttributeName, AttachmentAttributeName, LinkAttributeName}) {
            if (old.contains(kept))
                result.insert(kept, old.value(kept));
        }
        return result;
    };
    changeCharacterAttributes(
        [&](TextStorage& storage, Range range) {
            // Each run is merged on its own because its link, attachment or paragraph style may
            // differ from its neighbour's. setAttributes() replaces a run's whole set, so these
            // must already be in the merged one.
            QList<std::pair<Range, Attributes>> runs;
            storage.enumerateAttributes(range, {}, [&](const Attributes& attributes, Range run, bool&) {
                runs.append({run, merged(attributes)});
            });
            for (const auto& [run, attributes] : runs)
                storage.setAttributes(attributes, run);
        },
        [&](Attributes& typing) { typing = merged(typing); }, QStringLiteral("Paste Font"));
}

void TextView::copyRuler()
{
    const QVariant value = attributesAtSelectionStart(*this).value(ParagraphStyleAttributeName);
    // Text without a paragraph style copies the default one, so after this call hasCopiedRuler()
    // is true in either case.
    copiedParagraphStyle() = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
}

void TextView::pasteRuler()
{
    const std::optional<ParagraphStyle>& copied = copiedParagraphStyle();
    if (!copied || !m_editable || !m_richText) {
        beep();
        return;
    }
    const ParagraphStyle style = *copied;
    // The whole style is assigned, not merged field by field.
    changeSelectedParagraphStyles(
        [&style](ParagraphStyle& paragraph) { paragraph = style; }, QStringLiteral("Paste Ruler"));
}

bool TextView::hasCopiedFont()
{
    return copiedFontAttributes().has_value();
}

// Can be empty even when hasCopiedFont() is true: the copied characters may have carried
// attributes but no font.
std::optional<QFont> TextView::copiedFont()
{
    const std::optional<Attributes>& copied = copiedFontAttributes();
    if (!copied || !copied->contains(FontAttributeName))
        return std::nullopt;
    return copied->value(FontAttributeName).value<QFont>();
}

bool TextView::hasCopiedRuler()
{
    return copiedParagraphStyle().has_value();
}

void TextView::startSpeaking()
{
    const QString text = string();
    const Range selection = clampRange(selectedRange(), text.size());
    // With nothing selected the whole text is spoken.
    const QString spoken = selection.length > 0 ? text.mid(selection.location, selection.length) : text;
    if (!SpeechSynthesizer::shared().startSpeakingString(spoken))
        beep();
}

void TextView::stopSpeaking()
{
    SpeechSynthesizer::shared().stopSpeaking();
}

void TextView::deleteSelection()
{
    deleteSelectedCharacters(QStringLiteral("Delete"));
}

void TextView::deleteSelectedCharacters(const QString& actionName)
{
    const QList<Range> ranges = rangesForUserTextChange();
    // One empty replacement string goes with each range. The call comes before any edit because it
    // registers the undo, and a refusal leaves the text as it was.
    if (!hasSelectedCharacters(ranges) || !shouldChangeTextInRanges(ranges, QStringList(ranges.size(), QString())))
        return;
    TextStorage* storage = textStorage();
    storage->beginEditing();
    // Last range first, so that the locations still to be used stay valid. With ranges (2, 3) and
    // (10, 4), deleting at 2 first would move the second range to 7. This relies on the ranges
    // being in ascending order.
    for (qsizetype i = ranges.size() - 1; i >= 0; --i)
        storage->deleteCharacters(ranges[i]);
    storage->endEditing();
    if (m_allowsUndo)
        undoManager()->setActionName(localized(actionName));
    // No deletion happened before the first range, so its location still holds and becomes the
    // insertion point.
    setSelectedRange(Range(ranges.first().location, 0));
    didChangeText();
}

// Applies one change in two places: "change" to each non-empty range of the storage,
// "typingChange" to the typing attributes. Returns false when there is nothing to change or the
// change is refused, and then the typing attributes stay as they were too. With only an insertion
// point it skips the storage and still returns true.
bool TextView::changeCharacterAttributes(const std::function<void(TextStorage& storage, Range range)>& change,
    const std::function<void(Attributes& typingAttributes)>& typingChange, const QString& actionName)
{
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (ranges.isEmpty())
        return false;
    TextStorage* storage = textStorage();
    if (hasSelectedCharacters(ranges)) {
        // No replacement strings are passed, since the characters stay the same and only their
        // attributes change; deleteSelectedCharacters() passes empty strings instead.
        if (!storage || !shouldChangeTextInRanges(ranges, std::nullopt))
            return false;
        storage->beginEditing();
        for (const Range& range : ranges) {
            if (range.length > 0)
                change(*storage, range);
        }
        storage->endEditing();
        if (m_allowsUndo && !actionName.isEmpty())
            undoManager()->setActionName(localized(actionName));
        didChangeText();
    }
    // Done with a selection as well, so that the typing attributes follow the change made to the
    // text.
    Attributes typing = typingAttributes();
    typingChange(typing);
    setTypingAttributes(typing);
    return true;
}

// The conversion is applied to the font of each run, not to one font for the whole selection, so
// differences survive: a conversion that adds one point turns runs of 12 and 18 points into 13 and
// 19.
void TextView::changeFont(const std::function<QFont(const QFont&)>& conversion)
{
    const QFont defaultFont = layoutManager() ? layoutManager()->defaultFont() : QFont();
    // Runs without a font attribute are converted from the layout manager's default font, so they
    // too end up with an explicit font.
    auto fontOf = [&](const QVariant& value) { return value.canConvert<QFont>() ? value.value<QFont>() : defaultFont; };
    changeCharacterAttributes(
        [&](TextStorage& storage, Range range) {
            // The runs first, then the changes, so that no change moves the walk.
            QList<std::pair<Range, QFont>> runs;
            storage.enumerateAttribute(FontAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
                runs.append({run, conversion(fontOf(value))});
            });
            for (const auto& [run, font] : runs)
                storage.addAttribute(FontAttributeName, font, run);
        },
        [&](Attributes& typing) {
            typing.insert(FontAttributeName, conversion(fontOf(typing.value(FontAttributeName))));
        },
        QStringLiteral("Set Font"));
}

void TextView::underline()
{
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (ranges.isEmpty())
        return;
    const Range first = ranges.first();
    TextStorage* storage = textStorage();
    // The first character of the first range decides for the whole selection. If "ab" is
    // underlined and "cd" is not, selecting "abcd" removes the underline throughout; starting the
    // selection at "cd" would add it.
    const QVariant current = first.length > 0 && storage
        ? storage->attribute(UnderlineStyleAttributeName, first.location)
        : typingAttributes().value(UnderlineStyleAttributeName);
    setCharacterAttribute(UnderlineStyleAttributeName,
        current.toInt() != 0 ? QVariant() : QVariant(UnderlineStyle::Single), QStringLiteral("Underline"));
}

void TextView::changeColor(const QColor& color)
{
    // A fully transparent colour counts as no colour and removes the attribute; one with alpha 128
    // is set as it is.
    const bool removes = !color.isValid() || color.alpha() == 0;
    setCharacterAttribute(
        ForegroundColorAttributeName, removes ? QVariant() : QVariant(color), QStringLiteral("Set Color"));
}

void TextView::setCharacterAttribute(const QString& name, const QVariant& value, const QString& actionName)
{
    changeCharacterAttributes(
        [&](TextStorage& storage, Range range) {
            // An invalid variant is the signal to remove the attribute, which is how underline()
            // and changeColor() switch theirs off through this one method.
            if (value.isValid())
                storage.addAttribute(name, value, range);
            else
                storage.removeAttribute(name, range);
        },
        [&](Attributes& typing) { typing.insert(name, value); }, actionName);
}

} // namespace platform
