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
    if (!storage || selected.length == 0 || selected.location >= storage->length())
        return view.typingAttributes();
    return storage->attributesAtIndex(selected.location);
}

bool hasSelectedCharacters(const QList<Range>& ranges)
{
    return std::any_of(ranges.cbegin(), ranges.cend(), [](const Range& range) { return range.length > 0; });
}

bool clipboardHasContents()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && !data->formats().isEmpty();
}

// Show Fonts: the panel opens on the font at the selection; what the user picks there comes back as
// "changeFont".
void orderFrontFontPanelForSelection(const TextView& view)
{
    const QVariant font = attributesAtSelectionStart(view).value(FontAttributeName);
    FontPanel& panel = FontPanel::shared();
    panel.setPanelFont(font.canConvert<QFont>() ? font.value<QFont>() : FontManager::userFont(), false);
    panel.orderFront();
}

} // namespace textviewresponder

using namespace textviewresponder;

bool TextView::handlesAction(const QString& action) const
{
    static const QList<CommandId> actions {command::undo, command::redo, command::cut, command::copy, command::paste,
        command::pasteAsPlainText, command::deleteSelection, command::selectAll, command::underline,
        command::changeColor, command::startSpeaking, command::stopSpeaking, command::copyFont, command::pasteFont,
        command::copyRuler, command::pasteRuler, command::checkSpelling, command::showGuessPanel,
        command::orderFrontFontPanel};
    return actions.contains(action);
}

void TextView::performAction(const QString& action, QObject* sender)
{
    if (action == command::undo)
        undo();
    else if (action == command::redo)
        redo();
    else if (action == command::cut)
        cut();
    else if (action == command::copy)
        copy();
    else if (action == command::paste)
        paste();
    else if (action == command::pasteAsPlainText)
        pasteAsPlainText();
    else if (action == command::deleteSelection)
        deleteSelection();
    else if (action == command::selectAll)
        selectAll();
    else if (action == command::underline)
        underline();
    else if (action == command::changeColor && sender)
        changeColor(sender->property("color").value<QColor>());
    else if (action == command::startSpeaking)
        startSpeaking();
    else if (action == command::stopSpeaking)
        stopSpeaking();
    else if (action == command::copyFont)
        copyFont();
    else if (action == command::pasteFont)
        pasteFont();
    else if (action == command::copyRuler)
        copyRuler();
    else if (action == command::pasteRuler)
        pasteRuler();
    else if (action == command::checkSpelling)
        checkSpelling();
    else if (action == command::showGuessPanel)
        showGuessPanel();
    else if (action == command::orderFrontFontPanel)
        orderFrontFontPanelForSelection(*this);
}

bool TextView::validateAction(const QString& action, MenuItemState& item)
{
    const bool selection = hasSelectedCharacters(selectedRanges());
    if (action == command::undo || action == command::redo) {
        UndoManager* manager = undoManager();
        const bool undoing = action == command::undo;
        item.title = undoing ? manager->undoMenuItemTitle() : manager->redoMenuItemTitle();
        return m_allowsUndo && (undoing ? manager->canUndo() : manager->canRedo());
    }
    if (action == command::cut || action == command::deleteSelection)
        return m_editable && selection;
    if (action == command::copy)
        return selection;
    if (action == command::paste || action == command::pasteAsPlainText)
        return m_editable && clipboardHasContents();
    if (action == command::selectAll)
        return m_selectable && !string().isEmpty();
    if (action == command::underline) {
        const Attributes attributes = typingAttributes();
        item.state = attributes.value(UnderlineStyleAttributeName).toInt() != 0 ? ControlState::On : ControlState::Off;
        return m_editable && m_richText;
    }
    if (action == command::changeColor)
        return m_editable && m_richText;
    if (action == command::startSpeaking)
        return !string().isEmpty();
    if (action == command::stopSpeaking)
        return true;
    if (action == command::copyFont || action == command::copyRuler)
        return m_richText;
    if (action == command::pasteFont)
        return m_editable && m_richText && hasCopiedFont();
    if (action == command::pasteRuler)
        return m_editable && m_richText && hasCopiedRuler();
    if (action == command::checkSpelling)
        return !string().isEmpty();
    if (action == command::orderFrontFontPanel)
        return m_richText;
    return true;
}

void TextView::copyFont()
{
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
        Attributes result = *copied;
        for (const QString& kept : {ParagraphStyleAttributeName, AttachmentAttributeName, LinkAttributeName}) {
            if (old.contains(kept))
                result.insert(kept, old.value(kept));
        }
        return result;
    };
    changeCharacterAttributes(
        [&](TextStorage& storage, Range range) {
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
    changeSelectedParagraphStyles(
        [&style](ParagraphStyle& paragraph) { paragraph = style; }, QStringLiteral("Paste Ruler"));
}

bool TextView::hasCopiedFont()
{
    return copiedFontAttributes().has_value();
}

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
    if (!hasSelectedCharacters(ranges) || !shouldChangeTextInRanges(ranges, QStringList(ranges.size(), QString())))
        return;
    TextStorage* storage = textStorage();
    storage->beginEditing();
    for (qsizetype i = ranges.size() - 1; i >= 0; --i)
        storage->deleteCharacters(ranges[i]);
    storage->endEditing();
    if (m_allowsUndo)
        undoManager()->setActionName(localized(actionName));
    setSelectedRange(Range(ranges.first().location, 0));
    didChangeText();
}

bool TextView::changeCharacterAttributes(const std::function<void(TextStorage& storage, Range range)>& change,
    const std::function<void(Attributes& typingAttributes)>& typingChange, const QString& actionName)
{
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (ranges.isEmpty())
        return false;
    TextStorage* storage = textStorage();
    if (hasSelectedCharacters(ranges)) {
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
    Attributes typing = typingAttributes();
    typingChange(typing);
    setTypingAttributes(typing);
    return true;
}

void TextView::changeFont(const std::function<QFont(const QFont&)>& conversion)
{
    const QFont defaultFont = layoutManager() ? layoutManager()->defaultFont() : QFont();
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
    const QVariant current = first.length > 0 && storage
        ? storage->attribute(UnderlineStyleAttributeName, first.location)
        : typingAttributes().value(UnderlineStyleAttributeName);
    setCharacterAttribute(UnderlineStyleAttributeName,
        current.toInt() != 0 ? QVariant() : QVariant(UnderlineStyle::Single), QStringLiteral("Underline"));
}

void TextView::changeColor(const QColor& color)
{
    const bool removes = !color.isValid() || color.alpha() == 0;
    setCharacterAttribute(
        ForegroundColorAttributeName, removes ? QVariant() : QVariant(color), QStringLiteral("Set Color"));
}

void TextView::setCharacterAttribute(const QString& name, const QVariant& value, const QString& actionName)
{
    changeCharacterAttributes(
        [&](TextStorage& storage, Range range) {
            if (value.isValid())
                storage.addAttribute(name, value, range);
            else
                storage.removeAttribute(name, range);
        },
        [&](Attributes& typing) { typing.insert(name, value); }, actionName);
}

} // namespace platform
