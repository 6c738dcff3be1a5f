/*
 * Builds the options for the wording of links to titled sections and enables them in two steps.
 * The first step decides whether the choice of using the prefix alone is open, from the output
 * type, the compile engine or the main update option. The second opens the remaining suffix and
 * separator options, unless the prefix alone was chosen. updatePrefixAndSuffixOptionsEnabled
 * computes both, writes them to the UI-state record and applies them to the controls; it runs when
 * the view is built, the pane is listed, a format loads or one of the two deciding options
 * changes.
 */
#include "app/compileformateditor/PLMCompileFormatTitleLinksPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace compileformattitlelinkspane {

// The options that need the prefix and suffix of rewritten links.
const QStringList& allPrefixAndSuffixKeys()
{
    // The two deciding options are not in this list. The main update box is not disabled by this
    // pane, and the prefix-only box follows a weaker condition of its own.
    static const QStringList keys {PLMCompileFormatInlineLinksExcludeTitleSuffix,
        PLMCompileFormatOverridePrefixSeparatorInInlineLinks,
        PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly, PLMCompileFormatInlinePrefixSeparator,
        PLMCompileFormatInlineLinksSuffixOpeningMarker, PLMCompileFormatInlineLinksSuffixClosingMarker};
    return keys;
}

} // namespace compileformattitlelinkspane

PLMCompileFormatTitleLinksPane::PLMCompileFormatTitleLinksPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("TITLELINKS"))
{
    QObject::connect(editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, editor.formatRecord().get(),
        [this](const QString& key) {
            // These are the two format options that updatePrefixAndSuffixOptionsEnabled reads
            // directly, so other keys need no new pass.
            if (key == PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix
                || key == PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks)
                changeDocumentTitleLinkSettings();
        });
}

PLMCompileFormatTitleLinksPane::~PLMCompileFormatTitleLinksPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatTitleLinksPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    auto* intro = new QLabel(platform::localized("Section titles of this format get a prefix or suffix. These options "
                                                 "decide how links in the text to such sections are written."),
        root.get());
    intro->setWordWrap(true);
    form->addRow(intro);
    addCheckBox(*form, PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix,
        platform::localized("Update the text of links to other sections with their title prefix and suffix"));
    addCheckBox(
        *form, PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks, platform::localized("Use the title prefix only"));
    addCheckBox(*form, PLMCompileFormatInlineLinksExcludeTitleSuffix,
        platform::localized("Leave out the title suffix in links inside running text"));
    addCheckBox(*form, PLMCompileFormatOverridePrefixSeparatorInInlineLinks,
        platform::localized("Use a separator of their own between prefix and title in links inside running text"));
    addCheckBox(*form, PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly,
        platform::localized("Only replace a separator that is a line break"));
    addLineEdit(*form, PLMCompileFormatInlinePrefixSeparator, platform::localized("Separator:"));
    addLineEdit(*form, PLMCompileFormatInlineLinksSuffixOpeningMarker, platform::localized("Before the suffix:"));
    addLineEdit(*form, PLMCompileFormatInlineLinksSuffixClosingMarker, platform::localized("After the suffix:"));
    // Comes after the controls are added, so that they start out with the right enabled state.
    updatePrefixAndSuffixOptionsEnabled();
    return root;
}

void PLMCompileFormatTitleLinksPane::updatePrefixAndSuffixOptionsEnabled()
{
    const quint64 type = m_editor.selectedFileType();
    const QVariantMap& options = m_editor.formatCompileOptions();
    // Despite its name this does not say that the prefix alone is used. It says whether the
    // prefix-only box may be operated, which is also the condition for everything below it.
    bool prefixOnly = false;
    // For these two types the choice is open whatever the main update option says.
    if (type == PLMCompileOutputType::EPub2 || type == PLMCompileOutputType::KindleMobi) {
        prefixOnly = true;
    } else if (PLMCompileDraftHelper* engine = m_editor.compileDraftHelper();
               engine && engine->supportsEndnotesGroupedByChapterForFileType_formatCompileOptions(type, options)) {
        // The same holds when the engine groups endnotes by chapter for this type and these
        // options. With no engine, the test fails and the main update option decides instead.
        prefixOnly = true;
    } else {
        prefixOnly = options.value(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix).toBool();
    }
    // With the update option on and prefix-only off, both flags are true and every control is
    // open. Ticking prefix-only keeps the first flag true, so the box can be unticked, and makes
    // this one false, which greys out the six suffix and separator controls.
    const bool all = prefixOnly && !options.value(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks).toBool();
    m_editor.uiStateRecord()->setValue(QStringLiteral("allowsTitlePrefixOnlyOption"), prefixOnly);
    m_editor.uiStateRecord()->setValue(QStringLiteral("allowsAllPrefixAndSuffixOptions"), all);
    if (QWidget* box = control(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks))
        box->setEnabled(prefixOnly);
    for (const QString& key : compileformattitlelinkspane::allPrefixAndSuffixKeys()) {
        if (QWidget* each = control(key))
            each->setEnabled(all);
    }
}
