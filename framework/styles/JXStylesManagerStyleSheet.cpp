// The style sheet: new styles made from the selection's formatting, and styles redefined from it.

#include "JXStyleSheet.h"
#include "JXStylesManager.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace stylessheet {

const QString ErrorSavingStyleTitle = QStringLiteral("Error Saving Style");
const QString ErrorSavingStyleText = QStringLiteral(
    "There was a problem saving the style. Check that you have permissions to save to the Application Support "
    "folder and that you are not out of disk space.");

// The system blue blended nine parts with white: the box colour a sheet offers first.
QColor defaultHighlightBoxColor()
{
    // With the blue at (0, 122, 255), red comes to 0 * 0.1 + 0.9 = 0.9, green to 0.478 * 0.1 +
    // 0.9, about 0.948, and blue to 1.0, which gives a very pale blue.
    const QColor blue(0, 122, 255);
    return QColor::fromRgbF(blue.redF() * 0.1 + 0.9, blue.greenF() * 0.1 + 0.9, blue.blueF() * 0.1 + 0.9);
}

void showErrorSavingStyle()
{
    JXRunAlertPanel(platform::localized(ErrorSavingStyleTitle), platform::localized(ErrorSavingStyleText),
        platform::localized("OK"), QString(), QString(), QString());
}

// The override text colour of the view's layout manager, when it has one that is not the standard.
QColor overrideTextColor(JXBaseTextView* view)
{
    // A null view, or a view whose layout manager is not a JXLayoutManager, gives an invalid
    // QColor. Callers have to test isValid() before they treat the result as a colour.
    auto* layout = view ? dynamic_cast<JXLayoutManager*>(view->layoutManager()) : nullptr;
    return layout ? layout->overrideTextColor() : QColor();
}

// The preview of the box in the dark appearance: shown only there and with an override text colour.
void updateDarkPreview(JXStyleSheet& sheet, JXBaseTextView* view, bool enabled)
{
    const QColor textColor = overrideTextColor(view);
    sheet.darkModeHighlightPreviewView->setEnabled(enabled);
    sheet.darkModeHighlightPreviewView->setVisible(JXApplicationAdditions::usesDarkMode() && textColor.isValid());
    sheet.setPreviewColor(JXColorAdditions::backgroundColorForTextColor(sheet.highlightBoxColor(), textColor));
}

// The style list as it stands, contents included, so that a failed save can put it back.
struct StylesSnapshot {
    // The list holds shared references, so copying it alone would not protect the styles from
    // later edits. The values are therefore copied as well, one map per style and in the same
    // order.
    JXStyleList styles;
    QList<QVariantMap> values;

    explicit StylesSnapshot(const JXStyleList& list)
        : styles(list)
    {
        for (const JXStyleRef& style : list)
            values.append(style->values());
    }
    // The old list is put back first, which undoes replaced and appended entries. Then the saved
    // values are written into the same style objects, so other holders of those references see the
    // old contents too.
    void restore(JXStyleList& list) const
    {
        list = styles;
        for (qsizetype index = 0; index < styles.size(); ++index)
            *styles.at(index) = JXStyle(values.at(index));
    }
};

// The font flags, the box colour and the shortcut chosen in the sheet; the shortcut is taken from every
// other style first, so that it belongs to one style only.
void takeSheetSettings(JXStylesManager& manager, const JXStyleSheet& sheet, JXStyle& style)
{
    // The target is expected to be a newly created style: a setting that is off in the sheet, such
    // as the highlight box or the shortcut, is simply not written here rather than cleared.
    style.setAffectsFont(sheet.saveFontButton->isChecked());
    style.setAffectsFontSize(sheet.saveFontSizeButton->isChecked());
    if (sheet.drawHighlightBoxButton->isChecked())
        style.setHighlightBoxColor(sheet.highlightBoxColor());
    const qint64 shortcut = JXStyleSheet::selectedTag(*sheet.shortcutPopUp);
    // Tag 0 stands for no shortcut and leaves the other styles alone. For a positive tag the
    // manager's own styles are changed at once, before anything is saved, so a caller that may
    // have to back out needs its StylesSnapshot before this call.
    if (shortcut > 0) {
        manager.removeShortcutFromAllStyles(QString::number(shortcut));
        style.setShortcut(QString::number(shortcut));
    }
}

// The formatting at the view's selection as the style's attributes (style IDs, links, tables and lists
// never enter a style; comments only from a selection of one run), with the selection's text lists.
void takeSelectionFormatting(JXBaseTextView& view, JXStyle& style)
{
    bool singleRun = false;
    QList<std::shared_ptr<platform::TextList>> lists;
    const platform::Attributes attributes
        = JXStylesManager::attributesForNewStyleAtSelectionInTextView_selectionContainsSingleStyle_textLists(
            view, &singleRun, &lists);
    // The flag filled in by the call above decides about comments: a selection of several runs
    // leaves singleRun false, and comments are then filtered out.
    style.setAttributes(JXStylesManager::validStyleAttributesFromAttributes_allowComments(attributes, singleRun));
    if (!lists.isEmpty())
        style.setTextLists(lists);
}

} // namespace stylessheet

using namespace stylessheet;

// The sheet is built on first use and then shared by the new-style and redefine paths, so each
// path sets up the controls it depends on before showing it. The connections use the sheet as
// their context object and therefore end with it; if the held pointer is null again, a new sheet
// is built and wired in the same way.
JXStyleSheet& JXStylesManager::styleSheet()
{
    if (!m_styleSheet) {
        m_styleSheet = new JXStyleSheet();
        JXStyleSheet* sheet = m_styleSheet.data();
        QObject::connect(sheet, &JXStyleSheet::buttonClicked, sheet, [this](qint64 tag) { closeStylesSheet(tag); });
        QObject::connect(sheet, &JXStyleSheet::styleTypeChanged, sheet, [this] { updateStyleType(); });
        QObject::connect(sheet, &JXStyleSheet::shortcutChanged, sheet, [this] { updateShortcut(); });
        QObject::connect(
            sheet, &JXStyleSheet::highlightBoxSettingChanged, sheet, [this] { updateHighlightBoxSetting(); });
        QObject::connect(
            sheet, &JXStyleSheet::highlightBoxColorChanged, sheet, [this] { updateDarkHighlightPreviewColor(); });
    }
    return *m_styleSheet;
}

// The tag of the clicked button becomes the sheet's return code. Both completion methods take 0 as
// cancel and other codes as consent.
void JXStylesManager::closeStylesSheet(qint64 returnCode)
{
    if (m_styleSheet)
        platform::Sheets::endSheet(m_styleSheet.data(), returnCode);
}

void JXStylesManager::updateStyleType()
{
    JXStyleSheet& sheet = styleSheet();
    // The new-style and redefine tabs have separate type pop-ups, and m_redefining tells which one
    // counts. A character style has no next style, so that choice is disabled for it.
    const QComboBox* popUp = m_redefining ? sheet.redefineStyleTypePopUp : sheet.addStyleTypePopUp;
    sheet.nextStylePopUp->setEnabled(JXStyleSheet::selectedTag(*popUp) != JXStyleType::Character);
}

// Checks a newly chosen shortcut while the sheet is still open. Agreeing to the reassignment
// changes nothing yet: the other style loses its shortcut only when the sheet is confirmed and
// takeSheetSettings runs.
void JXStylesManager::updateShortcut()
{
    JXStyleSheet& sheet = styleSheet();
    const qint64 tag = JXStyleSheet::selectedTag(*sheet.shortcutPopUp);
    if (tag == 0)
        return;
    const QString shortcut = QString::number(tag);
    // Choosing the shortcut that the style already had is no conflict, although the manager's list
    // still shows it as used by that very style.
    if (m_redefining && m_redefineOldStyle && m_redefineOldStyle->shortcut() == shortcut)
        return;
    const QString name = nameOfStyleUsingShortcut(shortcut);
    // Only a null name means that the shortcut is free. An empty name that is not null still
    // counts as a user of it and leads to the question.
    if (name.isNull())
        return;
    const QString key = keyEquivalentForShortcut(shortcut).toString(QKeySequence::NativeText);
    const qint64 answer = JXRunAlertPanel(
        platform::localized("The shortcut %1 is in use by another style. Do you want to reassign it?").arg(key),
        platform::localized("The shortcut is already being used by the \"%1\" style.").arg(name),
        platform::localized("Change"), platform::localized("Don't Change"), QString(), QString());
    // Refusing sets the pop-up to tag 0, not to the shortcut that was chosen before.
    if (answer == platform::AlertSecondButtonReturn)
        JXStyleSheet::selectItemWithTag(*sheet.shortcutPopUp, 0);
}

void JXStylesManager::updateHighlightBoxSetting()
{
    JXStyleSheet& sheet = styleSheet();
    const bool on = sheet.drawHighlightBoxButton->isChecked();
    // Only the enabled state follows the check box. The colour in the well is kept, so switching
    // the box off and on again brings back the same colour.
    sheet.highlightBoxColorWell->setEnabled(on);
    sheet.darkModeHighlightPreviewView->setEnabled(on);
}

void JXStylesManager::updateDarkHighlightPreviewColor()
{
    JXStyleSheet& sheet = styleSheet();
    QColor textColor = overrideTextColor(firstTextView());
    // Without an override text colour the preview is computed against white text.
    // updateDarkPreview needs no such fallback, because it hides the preview in that case.
    if (!textColor.isValid())
        textColor = Qt::white;
    sheet.setPreviewColor(JXColorAdditions::backgroundColorForTextColor(sheet.highlightBoxColor(), textColor));
}

void JXStylesManager::updateShortcutsPopUpWithCurrentShortcut(const QString& shortcut)
{
    JXStyleSheet& sheet = styleSheet();
    // The menu is only a temporary source: its titles and tags are copied into the combo box,
    // where the tag becomes the item data that selectedTag and selectItemWithTag work with. No
    // item is chosen here, so callers select one afterwards.
    platform::Menu menu;
    updateShortcutsMenu_withCurrentShortcut_action_target_tickSelectedItem(menu, shortcut, {}, nullptr, false);
    sheet.shortcutPopUp->clear();
    for (const platform::MenuItem* item : menu.items())
        sheet.shortcutPopUp->addItem(item->title(), item->tag());
}

void JXStylesManager::updateNextStylesPopUpWithSelectedStyleID_isRedefiningStyle(const QString& uuid, bool redefining)
{
    QComboBox& popUp = *styleSheet().nextStylePopUp;
    popUp.clear();
    // This item has no data, so currentData() is an invalid QVariant when it is chosen. The
    // completion methods read that as having no next style.
    popUp.addItem(platform::localized("None"));
    // A new style has no UUID while the sheet is open, so a marker stands in for it and is
    // exchanged for the real UUID on completion. A style being redefined already has its entry in
    // the list below.
    if (!redefining)
        popUp.addItem(platform::localized("This Style"), JXNextStyleIsCurrentMarker);
    JXStyleList paragraphStyles;
    for (const JXStyleRef& style : m_styles) {
        // The UUID is what a next-style choice stores, so a style without one could not be
        // referred to and is left out.
        if (style->isParagraphStyle() && !style->uuid().isEmpty())
            paragraphStyles.append(style);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorting works on a separate list, so the order of m_styles stays as it is. The sort is
    // stable: names that differ only in case, such as \"Body\" and \"body\", keep their order from
    // m_styles. Unnamed styles sort by their empty name, not by the label shown for them.
    std::stable_sort(paragraphStyles.begin(), paragraphStyles.end(),
        [&](const JXStyleRef& a, const JXStyleRef& b) { return collator.compare(a->name(), b->name()) < 0; });
    for (const JXStyleRef& style : paragraphStyles) {
        const QString name = style->name().isEmpty() ? platform::localized("Unnamed Style") : style->name();
        const platform::Image image = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(
            style->type() == JXStyleType::Paragraph ? QStringLiteral("JXStyleParagraph")
                                                    : QStringLiteral("JXStyleCharacterAndParagraph"));
        if (image.isNull())
            popUp.addItem(name, style->uuid());
        else
            popUp.addItem(QIcon(QPixmap::fromImage(image.rasterised(QSize(16, 16)))), name, style->uuid());
    }
    // If the UUID is empty or no longer in the list, for example because the next style was
    // deleted, the selection falls back to index 0, \"None\".
    const int selected = uuid.isEmpty() ? -1 : popUp.findData(uuid);
    popUp.setCurrentIndex(selected < 0 ? 0 : selected);
}

void JXStylesManager::setNextStyleInfoCollapsed(bool collapsed)
{
    styleSheet().setNextStyleInfoCollapsed(collapsed);
}

bool JXStylesManager::addAndSaveStyle(const JXStyleRef& style)
{
    m_styles.append(style);
    return saveStylesToDisk(m_styles);
}

void JXStylesManager::orderFrontNewStyleFromSelectionSheet()
{
    JXBaseTextView* view = firstTextView();
    if (!view) {
        platform::beep();
        return;
    }
    orderFrontNewStyleFromSelectionSheetWithTextView(view);
}

void JXStylesManager::orderFrontNewStyleFromSelectionSheetWithTextView(JXBaseTextView* textView)
{
    if (!textView) {
        platform::beep();
        return;
    }
    JXStyleSheet& sheet = styleSheet();
    // A sheet that is still open is ended with 0 before its controls are reused, so the completion
    // of the earlier run gets the code that it treats as cancel.
    if (QWidget* parent = sheet.parentWidget(); parent && sheet.isVisible())
        platform::Sheets::endSheet(&sheet, 0);
    // The mode is reset before the controls are filled, because updateStyleType and updateShortcut
    // consult these two fields when the controls change.
    m_redefining = false;
    m_redefineOldStyle.reset();
    sheet.titleTextField->setText(platform::localized("New style:"));
    sheet.styleNameTextField->clear();
    sheet.styleTypeTabView->selectTabViewItemWithIdentifier(QStringLiteral("NEWSTYLE"));
    updateShortcutsPopUpWithCurrentShortcut(QString());
    sheet.shortcutPopUp->setCurrentIndex(0);
    sheet.drawHighlightBoxButton->setChecked(false);
    sheet.highlightBoxColorWell->setEnabled(false);
    sheet.setHighlightBoxColor(defaultHighlightBoxColor());
    updateDarkPreview(sheet, textView, false);
    setNextStyleInfoCollapsed(false);
    updateNextStylesPopUpWithSelectedStyleID_isRedefiningStyle(QString(), false);
    sheet.nextStylePopUp->setEnabled(JXStyleSheet::selectedTag(*sheet.addStyleTypePopUp) != JXStyleType::Character);
    // The text view can be destroyed while the sheet is open. The guarded pointer then yields null
    // and completeNewStyleSheet returns without creating a style.
    QPointer<JXBaseTextView> view(textView);
    platform::Sheets::beginSheet(textView->window(), &sheet,
        [this, view](qint64 returnCode) { completeNewStyleSheet(returnCode, view.data()); });
}

void JXStylesManager::completeNewStyleSheet(qint64 returnCode, JXBaseTextView* textView)
{
    if (returnCode == 0 || !textView)
        return;
    JXStyleSheet& sheet = styleSheet();
    const QString name = sheet.styleNameTextField->text();
    if (name.isEmpty()) {
        platform::beep();
        return;
    }
    // A name already taken replaces that style: the new one takes its UUID and place, so the text that
    // carries it follows the new definition.
    const JXStyleRef replaced = styleWithName(name);
    if (replaced
        && JXRunAlertPanel(platform::localized("Style Name Already Taken"),
               platform::localized("There is already a style with that name. Do you wish to replace it?"),
               platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            != platform::AlertFirstButtonReturn)
        return;
    // Taken before takeSheetSettings, which may already strip the chosen shortcut from existing
    // styles. A later snapshot could not give it back.
    const StylesSnapshot before(m_styles);

    JXStyleRef style = JXStyle::create();
    // The UUID has to be set before the next style is handled below, because \"This Style\" is
    // resolved to style->uuid().
    style->setUUID(replaced && !replaced->uuid().isEmpty() ? replaced->uuid() : JXStringUtilities::uniqueString());
    style->setName(QString(name));
    const qint64 type = JXStyleSheet::selectedTag(*sheet.addStyleTypePopUp);
    style->setType(type);
    takeSheetSettings(*this, sheet, *style);
    const QVariant next = sheet.nextStylePopUp->currentData();
    if (type != JXStyleType::Character && next.isValid())
        style->setNextStyleUUID(next.toString() == JXNextStyleIsCurrentMarker ? style->uuid() : next.toString());

    takeSelectionFormatting(*textView, *style);

    JXStyle oldDefinition;
    bool saved;
    if (replaced) {
        // The old definition is copied by value before the entry is replaced, since the delegate
        // needs it later to compare with the new one.
        oldDefinition = JXStyle(replaced->values());
        m_styles[m_styles.indexOf(replaced)] = style;
        saved = saveStylesToDisk(m_styles);
        // After a failed save the old list is restored in memory and written once more, in an
        // attempt to make the file agree with it again.
        if (!saved) {
            before.restore(m_styles);
            saveStylesToDisk(m_styles);
        }
    } else {
        saved = addAndSaveStyle(style);
    }

    if (saved) {
        const QStringList ignored = textView->attributesToIgnoreForStylesManager(*this);
        // The style is applied to the text only after it has been saved, so the document does not
        // refer to a definition that failed to reach the disk.
        applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(style, textView, {}, ignored);
        if (platform::UndoManager* undo = textView->undoManager())
            undo->setActionName(platform::localized("Apply New Style"));
        // Only a replaced style can already be in use elsewhere in the text, so only then is the
        // delegate told, with the old definition keyed by UUID. The selection is saved around the
        // call and put back in case the update moves it.
        if (replaced && m_delegate) {
            const QList<platform::Range> selection = textView->selectedRanges();
            m_delegate->stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(
                *this, {style->uuid()}, textView, {{style->uuid(), std::make_shared<JXStyle>(oldDefinition)}});
            textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
        }
    } else {
        showErrorSavingStyle();
    }
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateStyleDefinitionsNotification, this);
}

void JXStylesManager::redefineStyleFromSelection(const QString& uuid)
{
    JXBaseTextView* view = firstTextView();
    if (!view) {
        platform::beep();
        return;
    }
    // An unknown UUID ends here without a beep; only a missing text view is signalled.
    if (const JXStyleRef style = styleWithID(uuid))
        redefineStyle_textView(style, view);
}

void JXStylesManager::redefineStyle_textView(const JXStyleRef& style, JXBaseTextView* textView)
{
    if (!style || !textView) {
        platform::beep();
        return;
    }
    JXStyleSheet& sheet = styleSheet();
    if (sheet.parentWidget() && sheet.isVisible())
        platform::Sheets::endSheet(&sheet, 0);
    sheet.titleTextField->setText(platform::localized("Redefine style:"));
    sheet.styleNameTextField->setText(style->name());
    const bool character = style->isCharacterStyle();
    // Character styles get a tab of their own, and completeRedefineSheet keeps their type fixed.
    // The type pop-up is filled only for the other tab.
    sheet.styleTypeTabView->selectTabViewItemWithIdentifier(
        character ? QStringLiteral("RECHARSTYLE") : QStringLiteral("REPARASTYLE"));
    if (!character)
        JXStyleSheet::selectItemWithTag(*sheet.redefineStyleTypePopUp, style->type());
    updateShortcutsPopUpWithCurrentShortcut(style->shortcut());
    // An empty shortcut converts to 0, the tag for no shortcut. If no item has the wanted tag, the
    // first item is chosen.
    if (!JXStyleSheet::selectItemWithTag(*sheet.shortcutPopUp, style->shortcut().toInt()))
        sheet.shortcutPopUp->setCurrentIndex(0);
    const QColor box = style->highlightBoxColor();
    sheet.drawHighlightBoxButton->setChecked(box.isValid());
    sheet.highlightBoxColorWell->setEnabled(box.isValid());
    sheet.setHighlightBoxColor(box.isValid() ? box : defaultHighlightBoxColor());
    updateDarkPreview(sheet, textView, box.isValid());
    // The redefinition starts before the pop-ups are filled: they list the style under its own name.
    m_redefining = true;
    if (character) {
        setNextStyleInfoCollapsed(true);
    } else {
        setNextStyleInfoCollapsed(false);
        updateNextStylesPopUpWithSelectedStyleID_isRedefiningStyle(style->nextStyleUUID(), true);
        sheet.nextStylePopUp->setEnabled(true);
    }
    sheet.saveFontButton->setChecked(style->affectsFont());
    sheet.saveFontSizeButton->setChecked(style->affectsFontSize());
    m_redefineTextView = textView;
    // This is a copy by value, because the style in m_styles can change before the comparison in
    // completeRedefineSheet, for instance when takeSheetSettings removes its shortcut.
    m_redefineOldStyle = std::make_shared<JXStyle>(style->values());
    platform::Sheets::beginSheet(
        textView->window(), &sheet, [this](qint64 returnCode) { completeRedefineSheet(returnCode); });
}

void JXStylesManager::completeRedefineSheet(qint64 returnCode)
{
    // Local copies are taken because clear() resets the fields. The shared reference keeps the old
    // definition alive until the method ends.
    const JXStyleRef oldStyle = m_redefineOldStyle;
    JXBaseTextView* textView = m_redefineTextView.data();
    const auto clear = [this] {
        m_redefining = false;
        m_redefineOldStyle.reset();
        m_redefineTextView.clear();
    };
    if (returnCode == 0 || !oldStyle || !textView) {
        clear();
        return;
    }
    JXStyleSheet& sheet = styleSheet();
    const QString uuid = oldStyle->uuid().isEmpty() ? JXStringUtilities::uniqueString() : oldStyle->uuid();
    JXStyleRef current = styleWithID(oldStyle->uuid());
    // This has to come before the next-style references and shortcuts of other styles are touched
    // below, so that a refusal or a failed save can undo those changes as well.
    const StylesSnapshot before(m_styles);

    JXStyleRef style = JXStyle::create();
    style->setUUID(uuid);
    style->setName(QString(sheet.styleNameTextField->text()));
    qint64 type = JXStyleType::Character;
    if (!oldStyle->isCharacterStyle()) {
        type = JXStyleSheet::selectedTag(*sheet.redefineStyleTypePopUp);
        // A character style cannot follow a paragraph, so when a paragraph style turns into one,
        // the other styles stop naming it as their next style.
        if (type == JXStyleType::Character)
            removeNextStyleIDFromAllStyles_saveStyles(uuid, true);
    }
    style->setType(type);
    takeSheetSettings(*this, sheet, *style);
    const QVariant next = sheet.nextStylePopUp->currentData();
    // While the next-style part of the sheet is collapsed, its pop-up may still hold a choice from
    // an earlier use, so its value is ignored.
    if (type != JXStyleType::Character && !sheet.isNextStyleInfoCollapsed() && next.isValid())
        style->setNextStyleUUID(next.toString());
    takeSelectionFormatting(*textView, *style);

    const bool formattingChanged = !formattingSettingsOfStyle_areEqualToStyle(*style, *oldStyle);
    if (formattingChanged && m_delegate) {
        const std::optional<bool> allowed
            = m_delegate->stylesManager_shouldAllowRedefinitionOfStyleWithName(*this, style->name());
        // Only an explicit false refuses the redefinition; a delegate that gives no answer counts
        // as agreeing. On refusal the shortcut and next-style changes already made to the list are
        // taken back.
        if (allowed && !*allowed) {
            before.restore(m_styles);
            clear();
            return;
        }
    }

    // The style is looked up again by UUID because it may have been deleted while the sheet was
    // open. The index is then -1, nothing is written and the error alert appears.
    const qsizetype index = current ? m_styles.indexOf(current) : -1;
    bool saved = false;
    if (index >= 0) {
        m_styles[index] = style;
        saved = saveStylesToDisk(m_styles);
        if (!saved) {
            before.restore(m_styles);
            saveStylesToDisk(m_styles);
        }
    }
    if (!saved) {
        // If the save succeeds but the formatting is equal, as after a mere change of name,
        // neither branch runs and the text stays untouched, with no undo step.
        showErrorSavingStyle();
    } else if (formattingChanged) {
        const bool characterRange = oldStyle->isCharacterStyle();
        platform::UndoManager* undo = textView->undoManager();
        // Removing the old style ID and applying the new definition go into one group, so a single
        // undo takes back both.
        if (undo)
            undo->beginUndoGrouping();
        // The two kinds of style are stored under different attribute names. If a paragraph style
        // becomes a character style, applying it would leave the old paragraph style ID behind, so
        // that one is removed first, over the whole paragraphs that the selection touches.
        if (oldStyle->type() != type) {
            const platform::Range range = characterRange
                ? textView->selectedRange()
                : platform::paragraphRange(textView->string(), textView->selectedRange());
            // There is no replacement string because only attributes change. If the view refuses
            // the edit, the removal is skipped; didChangeText closes an edit that was allowed.
            if (textView->shouldChangeTextInRange(range, std::nullopt)) {
                textView->textStorage()->removeAttribute(
                    characterRange ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName, range);
                textView->didChangeText();
            }
        }
        applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(
            style, textView, {}, textView->attributesToIgnoreForStylesManager(*this));
        if (undo) {
            undo->endUndoGrouping();
            undo->setActionName(platform::localized("Apply Redefined Style"));
        }
        if (m_delegate) {
            const QList<platform::Range> selection = textView->selectedRanges();
            // Here the selection is put back only when the delegate returns true.
            if (m_delegate->stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(
                    *this, {uuid}, textView, {{uuid, oldStyle}}))
                textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
        }
    }
    // The redefinition state is emptied before the notification goes out, so observers that call
    // back into the manager find no redefinition in progress.
    clear();
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateStyleDefinitionsNotification, this);
}
