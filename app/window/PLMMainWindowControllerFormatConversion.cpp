// Converting the main text of items to the project's default formatting, keeping what the options ask for.

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Ties a user-defaults key to the check box title that stands for it. The title is stored
// untranslated and goes through platform::localized when the sheet is built.
struct ConversionOption {
    const char* key;
    const char* title;
};

// The sheet shows its boxes in this order. The same keys are spelled out again in
// convertFormatOfBinderDocuments, which reads them back from the defaults, so a key renamed here
// has to be renamed there too or its box stops having an effect.
const ConversionOption conversionOptions[] = {
    {"PLMConvertFormatConvertFontOnly", "Convert font only"},
    {"PLMConvertFormatPreserveFontSize", "Preserve font size"},
    {"PLMConvertFormatPreserveAlignment", "Preserve alignment"},
    {"PLMConvertFormatPreserveTabsAndIndents", "Preserve tabs and indents"},
    {"PLMConvertFormatPreserveLineSpacing", "Preserve line spacing"},
    {"PLMConvertFormatRemoveStyles", "Remove paragraph and character styles"},
};

// Reads the modifiers of the event being handled, so it has to be called while the command's own
// event is still current. Without an application object it answers false.
bool optionHeld()
{
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

bool defaultFlag(const char* key)
{
    return platform::UserDefaults::standard().boolForKey(QString::fromLatin1(key));
}

// The options sheet: one check box per stored option, then Cancel (0) and Convert (1).
QDialog* makeConvertFormatSheet(QWidget* window, PLMMainWindowController& controller)
{
    auto* sheet = new QDialog(window);
    sheet->setObjectName(QStringLiteral("convertFormatSheet"));
    sheet->setWindowTitle(platform::localized("Convert to Default Formatting"));
    auto* layout = new QVBoxLayout(sheet);
    for (const ConversionOption& option : conversionOptions) {
        auto* box = new QCheckBox(platform::localized(option.title), sheet);
        const QString key = QString::fromLatin1(option.key);
        box->setObjectName(key);
        box->setChecked(defaultFlag(option.key));
        // Each toggle is stored at once, not when Convert is pressed. Cancel therefore skips the
        // conversion but keeps the changed choices for the next time. The key is captured by value
        // because the lambda outlives this loop iteration.
        QObject::connect(
            box, &QCheckBox::toggled, [key](bool on) { platform::UserDefaults::standard().setObject(key, on); });
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(platform::localized("Cancel"), sheet);
    auto* convert = new QPushButton(platform::localized("Convert"), sheet);
    convert->setDefault(true);
    // The sheet is the context object, so both button connections end with it. The controller is
    // held by reference and must stay alive as long as the sheet can be clicked.
    QObject::connect(cancel, &QPushButton::clicked, sheet, [&controller] { controller.endConvertFormatSheet(0); });
    QObject::connect(convert, &QPushButton::clicked, sheet, [&controller] { controller.endConvertFormatSheet(1); });
    buttons->addWidget(cancel);
    buttons->addWidget(convert);
    layout->addLayout(buttons);
    return sheet;
}

} // namespace

// One text item is enough: a folder and a text document together give true, and the conversion
// loop later skips the folder. An empty list, or one holding just null pointers, gives false.
bool PLMMainWindowController::canConvertFormatOfBinderDocuments(const PLMBinderDocumentList& items)
{
    return std::any_of(items.cbegin(), items.cend(), [](const auto& item) { return item && item->isTextType(); });
}

// Picks the items from where the user is working. With focus in a visible text editor, these are
// the documents behind that text view; otherwise, or with no editor at all, it is the current
// selection. Holding Option skips the sheet and converts with the stored options.
void PLMMainWindowController::convertFormatOfSelectedDocuments()
{
    PLMDocumentViewController* editor = currentEditor();
    const JXBaseTextView* text = editor ? editor->firstTextView() : nullptr;
    const bool textHasFocus = text && text->hasFocus() && editor->isTextDocumentVisible();
    const PLMBinderDocumentList items = textHasFocus ? editor->currentTextViewDocuments() : currentSelection();
    convertFormatOfBinderDocuments_showOptions_forWindow(items, !optionHeld(), isWindowLoaded() ? window() : nullptr);
}

// Converts at once when no options are wanted or there is no window to carry the sheet. Otherwise
// the call returns with the sheet up, and the conversion waits for its answer.
void PLMMainWindowController::convertFormatOfBinderDocuments_showOptions_forWindow(
    const PLMBinderDocumentList& items, bool showOptions, QWidget* window)
{
    if (!canConvertFormatOfBinderDocuments(items)) {
        platform::beep();
        return;
    }
    if (!showOptions || !window) {
        convertFormatOfBinderDocuments(items);
        return;
    }
    // One sheet at a time: a second request while one is up is dropped, along with its items.
    if (m_convertFormatSheet)
        return;
    QDialog* sheet = makeConvertFormatSheet(window, *this);
    m_convertFormatSheet = sheet;
    // The items are captured by value, so a selection changed while the sheet is up does not alter
    // what gets converted.
    const bool shown = platform::Sheets::beginSheet(window, sheet, [this, items, sheet](qint64 returnCode) {
        // Deletion is deferred because the sheet can be ended from the clicked signal of one of
        // its own buttons, and deleting it there would destroy the sender in mid-signal.
        sheet->deleteLater();
        if (returnCode == 1)
            convertFormatOfBinderDocuments(items);
    });
    if (!shown) {
        m_convertFormatSheet = nullptr;
        delete sheet;
    }
}

void PLMMainWindowController::endConvertFormatSheet(qint64 returnCode)
{
    if (QDialog* sheet = m_convertFormatSheet) {
        // Cleared before the sheet ends, so a repeated call finds nothing to end and the
        // completion handler already sees the controller without a sheet.
        m_convertFormatSheet = nullptr;
        platform::Sheets::endSheet(sheet, returnCode);
    }
}

// Settles the attributes and options once for the whole batch, then rewrites each text item in
// place and brings its undo state, change mark and open views in line with the new text.
void PLMMainWindowController::convertFormatOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    platform::Attributes attributes = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(document);
    const QFont font = attributes.value<QFont>(platform::FontAttributeName);
    if (platform::FontManager::traits(font) & platform::BoldFontMask) {
        const QString place = PLMProjectPreferencesController::isTextFormattingOverriddenForMainDocument(document)
            ? platform::localized(" (The bold formatting is set in the Project Settings panel, available from the "
                                  "Project menu.)")
            : platform::localized(" (The bold formatting is set in the \"Editing\" pane of the Preferences.)");
        const qint64 answer = JXRunAlertPanel(
            platform::localized("Are you sure you want all the text to use a bold font?"),
            platform::localized("The default text formatting for this project is set to use a bold typeface. Would you "
                                "like to convert all existing text for the selected documents to use bold? This "
                                "action cannot be undone.")
                + place,
            platform::localized("Don't Use Bold"), platform::localized("Use Bold"), platform::localized("Cancel"),
            QStringLiteral("PLMSuppressBoldConversionWarning"));
        // Cancel leaves before any item has been touched. The first button strips bold from the
        // attributes, and the second lets them through unchanged.
        if (answer == platform::AlertThirdButtonReturn)
            return;
        if (answer == platform::AlertFirstButtonReturn)
            attributes.insert(platform::FontAttributeName,
                QVariant::fromValue(platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask)));
    }

    JXAttributedStringAttributesConverter converter;
    converter.setConversionAttributes(attributes);
    converter.avoidsOverwritingStyles = true;
    converter.convertsFontOnly = defaultFlag("PLMConvertFormatConvertFontOnly");
    converter.preservesFontSize = defaultFlag("PLMConvertFormatPreserveFontSize");
    converter.preservesAlignment = defaultFlag("PLMConvertFormatPreserveAlignment");
    converter.preservesIndents = defaultFlag("PLMConvertFormatPreserveTabsAndIndents");
    converter.preservesLineSpacing = defaultFlag("PLMConvertFormatPreserveLineSpacing");
    const bool removeStyles = defaultFlag("PLMConvertFormatRemoveStyles");
    // Empty when the custom footnote font is switched off or when the preferences supply none;
    // footnotes then keep whatever the conversion gave them.
    const std::optional<QFont> footnotesFont = defaultFlag("PLMUsesCustomFootnotesFont")
        ? PLMProjectPreferencesController::defaultFootnotesFontForMainDocument(document)
        : std::nullopt;

    for (const PLMBinderDocumentPointer& item : items) {
        if (!item || !item->isTextType())
            continue;
        const std::shared_ptr<JXTextStorage> text
            = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item);
        if (!text)
            continue;
        const platform::Range whole {0, text->length()};
        text->beginEditing();
        // The style IDs come off before the converter runs, because it is told to avoid
        // overwriting styles and should no longer find any here.
        if (removeStyles) {
            text->removeAttribute(JXParagraphStyleIDAttributeName, whole);
            text->removeAttribute(JXCharacterStyleIDAttributeName, whole);
        }
        text->endEditing();
        converter.convertTextStorage(*text);
        if (footnotesFont) {
            text->beginEditing();
            // Runs after the converter so that the default font cannot replace the footnote font.
            // Ranges without the footnote attribute arrive with an invalid value and are passed
            // over.
            text->enumerateAttribute(JXFootnoteAttributeName, {0, text->length()}, {},
                [&](const QVariant& value, platform::Range range, bool&) {
                    if (value.isValid())
                        text->addAttribute(platform::FontAttributeName, QVariant::fromValue(*footnotesFont), range);
                });
            text->endEditing();
        }
        // Needed just when the style IDs were kept; with them removed there is nothing left to
        // match against the project's styles.
        if (!removeStyles)
            PLMProjectModelsPort::of(document)->stylesManager().resetTextToUseDefaultStyles(*text);
        // The conversion cannot be undone: the undo actions recorded on this text no longer fit it.
        if (platform::UndoManager* undo = PLMItemEditsPort::of(document)->undoManagerForBinderDocument(item))
            undo->removeAllActions();
        // The project's undo manager also serves other work, so just the actions targeting this
        // text are dropped, whereas the item's own manager above is emptied.
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager())
            undo->removeAllActions(text.get());
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, 1, false);
        // A text can be open in several views, one per layout manager. Each is reached through its
        // first text container, and layouts without a container or view are skipped.
        for (const std::shared_ptr<platform::LayoutManager>& layout : text->layoutManagers()) {
            platform::TextView* view
                = layout && !layout->textContainers().empty() ? layout->textContainers().front()->textView() : nullptr;
            if (!view)
                continue;
            const qsizetype caret = view->selectedRange().location;
            if (view->undoManager())
                view->undoManager()->removeAllActions(text.get());
            // Typing continues with the formatting of the character before the caret. Caret 5
            // reads index 4; caret 0 would give -1 and is clamped to 0; a caret of 10 in a text of
            // length 3 reads index 2. An empty text has no character to read, so the default
            // attributes are used, including any bold removed above.
            view->setTypingAttributes(text->length() == 0
                    ? attributes
                    : text->attributesAtIndex(std::clamp<qsizetype>(caret - 1, 0, text->length() - 1), nullptr));
        }
    }
}
