/*
 * Ties five pop-ups to the styles of the format being edited and stores the chosen style's
 * identifier under the pop-up's option key. A rebuild reads the options, refills the pop-ups from
 * the styles pane's sorted list, drops identifiers that matched nothing and then sets the
 * selections. It runs when the view is made and again on load, on show and when the styles change.
 * A user's choice takes the other direction, through changeStyle into the options.
 */
#include "app/compileformateditor/PLMCompileFormatMarkupElementsPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>
#include <map>

namespace compileformatmarkupelementspane {

// The style kind each entry stands for, under this role, so that the icon follows the kind.
constexpr int IconNameRole = Qt::UserRole + 1;

// The object name is the sole link between a key and its pop-up, as stylePopUp searches by it. A
// key without a branch of its own gets the page title name, so a sixth style key needs a new
// branch here or its lookup would find the wrong pop-up.
QString popUpName(const QString& key)
{
    if (key == PLMCompileFormatMMDBlockQuoteStyleID)
        return QStringLiteral("mmdBlockQuoteStylePopUp");
    if (key == PLMCompileFormatMMDCodeBlockStyleID)
        return QStringLiteral("mmdCodeBlockStylePopUp");
    if (key == PLMCompileFormatMMDCodeSpanStyleID)
        return QStringLiteral("mmdCodeSpanStylePopUp");
    if (key == PLMCompileFormatMMDCaptionStyleID)
        return QStringLiteral("mmdCaptionStylePopUp");
    return QStringLiteral("pageTitleStyleIDPopUp");
}

} // namespace compileformatmarkupelementspane

using namespace compileformatmarkupelementspane;

const QStringList& PLMCompileFormatMarkupElementsPane::styleKeys()
{
    static const QStringList keys {PLMCompileFormatMMDBlockQuoteStyleID, PLMCompileFormatMMDCodeBlockStyleID,
        PLMCompileFormatMMDCodeSpanStyleID, PLMCompileFormatMMDCaptionStyleID, PLMCompileFormatPageTitleStyleID};
    return keys;
}

bool PLMCompileFormatMarkupElementsPane::takesCharacterStyles(const QString& key)
{
    return key == PLMCompileFormatMMDCodeSpanStyleID;
}

PLMCompileFormatMarkupElementsPane::PLMCompileFormatMarkupElementsPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("MMDSETTINGS"))
{
}

PLMCompileFormatMarkupElementsPane::~PLMCompileFormatMarkupElementsPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatMarkupElementsPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    auto* intro = new QLabel(platform::localized("Text in these styles is written as the markup element."), root.get());
    intro->setWordWrap(true);
    form->addRow(intro);
    const QStringList labels {platform::localized("Block quotes:"), platform::localized("Code blocks:"),
        platform::localized("Code spans:"), platform::localized("Captions:"), platform::localized("Page titles:")};
    // Labels and keys are matched by index, so both lists must keep the same order and length.
    for (qsizetype i = 0; i < styleKeys().size(); ++i) {
        const QString key = styleKeys().at(i);
        auto* popUp = new QComboBox(root.get());
        popUp->setObjectName(popUpName(key));
        // This first entry carries no identifier, which is what makes changeStyle remove the key
        // when it is chosen.
        popUp->addItem(platform::localized("None"));
        // The activated signal comes from a user's choice and not from setCurrentIndex, so
        // selecting entries in code does not store them again.
        QObject::connect(popUp, &QComboBox::activated, popUp, [this, key](int index) { changeStyle(key, index); });
        form->addRow(labels.at(i), popUp);
    }
    form->addRow(helpButton(*root, QStringLiteral("mmdStylesHelp"), [this] {
        showHelp(QStringLiteral("mmdStylesHelp"),
            platform::localized("Paragraphs in the chosen paragraph styles become block quotes, code blocks, "
                                "captions or page titles; text in the chosen character style becomes inline "
                                "code. Styles are added in the Styles pane."));
    }));
    addCheckBox(
        *form, PLMCompileFormatMMDAddClosingHashesToTitles, platform::localized("Add closing hash marks to titles"));
    addCheckBox(
        *form, PLMCompileFormatMMDUsesHTMLMarkdownCompatibility, platform::localized("Use HTML-compatible Markdown"));
    addCheckBox(
        *form, PLMCompileFormatMMDUsesPandocSyntax, platform::localized("Compile MultiMarkdown with Pandoc syntax"));
    updateMMDStylePopUps();
    return root;
}

QComboBox* PLMCompileFormatMarkupElementsPane::stylePopUp(const QString& key) const
{
    return m_root ? m_root->findChild<QComboBox*>(popUpName(key)) : nullptr;
}

void PLMCompileFormatMarkupElementsPane::updateMMDStylePopUps()
{
    // Should setOption below lead back here, the nested call returns at once instead of refilling
    // pop-ups that are still being worked on.
    if (m_updating)
        return;
    m_updating = true;
    const QVariantMap& options = m_editor.formatCompileOptions();
    // -1: a stored identifier not yet found among the styles offered.
    std::map<QString, int> indexes;
    // An empty option starts at 0, the "None" entry, and so can never be taken for a stale
    // identifier.
    for (const QString& key : styleKeys())
        indexes[key] = options.value(key).toString().isEmpty() ? 0 : -1;
    for (const QString& key : styleKeys()) {
        if (QComboBox* popUp = stylePopUp(key)) {
            const QSignalBlocker blocker(popUp);
            // Removal stops at one entry, which keeps "None" at index 0.
            while (popUp->count() > 1)
                popUp->removeItem(popUp->count() - 1);
        }
    }
    const QVariantList styles = m_editor.stylesPane().stylesSortedByName();
    int paragraphCount = 0;
    int characterCount = 0;
    for (const QVariant& each : std::as_const(styles)) {
        const QVariantMap style = each.toMap();
        const QString identifier = style.value(PLMCompileFormatStyleIdentifier).toString();
        const QString name = style.value(PLMCompileFormatStyleName).toString();
        const qint64 type = style.value(PLMCompileFormatStyleType).toLongLong();
        const bool character = type == 1;
        // Each kind has its own counter because a pop-up lists a single kind, and counting from 1
        // leaves room for "None". With paragraph style A, character style B and paragraph style C,
        // the positions are 1, 1 and 2.
        const int position = character ? ++characterCount : ++paragraphCount;
        // Styles of any type other than 1 count as paragraph styles here, so those with the
        // combined icon are offered in the paragraph pop-ups.
        const QString icon = character ? QStringLiteral("JXStyleCharacter")
            : type == 2                ? QStringLiteral("JXStyleParagraph")
                                       : QStringLiteral("JXStyleCharacterAndParagraph");
        for (const QString& key : styleKeys()) {
            if (takesCharacterStyles(key) != character)
                continue;
            // Without the check for an empty identifier, a style lacking one would match a key
            // that has nothing stored.
            if (!identifier.isEmpty() && options.value(key).toString() == identifier)
                indexes[key] = position;
            if (QComboBox* popUp = stylePopUp(key)) {
                const QSignalBlocker blocker(popUp);
                popUp->addItem(name, identifier);
                popUp->setItemData(popUp->count() - 1, icon, IconNameRole);
            }
        }
    }
    for (const QString& key : styleKeys()) {
        // This works without pop-ups too: the positions are counted from the styles alone, so
        // stale identifiers are dropped even before the view exists.
        if (indexes[key] < 0) {
            m_editor.setOption(key, QVariant());
            indexes[key] = 0;
        }
        if (QComboBox* popUp = stylePopUp(key)) {
            const QSignalBlocker blocker(popUp);
            popUp->setCurrentIndex(indexes[key]);
        }
    }
    m_updating = false;
}

void PLMCompileFormatMarkupElementsPane::changeStyle(const QString& key, int index)
{
    QComboBox* popUp = stylePopUp(key);
    // A missing pop-up or a negative index gives an empty identifier and so has the same effect as
    // choosing "None".
    const QVariant identifier = popUp && index >= 0 ? popUp->itemData(index) : QVariant();
    m_editor.setOption(key, identifier.toString().isEmpty() ? QVariant() : QVariant(identifier.toString()));
}
