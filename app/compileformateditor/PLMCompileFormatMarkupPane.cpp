/*
 * Builds one form in which the rows are line edits and check boxes, each tied to an option key by
 * a base class helper. The code here neither reads nor writes option values itself; it decides
 * which keys appear, under which label and in what order.
 */
#include "app/compileformateditor/PLMCompileFormatMarkupPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

PLMCompileFormatMarkupPane::PLMCompileFormatMarkupPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("PLAINTEXT"))
{
}

PLMCompileFormatMarkupPane::~PLMCompileFormatMarkupPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatMarkupPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    // m_root merely refers to the widget. Ownership goes to the caller with the returned pointer,
    // and the controls placed in the form are children of the widget and are destroyed with it.
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    auto* intro = new QLabel(
        platform::localized("Plain text can carry its own markup: these texts are written around links and "
                            "italic text, and in place of images."),
        root.get());
    intro->setWordWrap(true);
    form->addRow(intro);
    addLineEdit(*form, PLMCompileFormatPlainTextImageReplacementString, platform::localized("In place of images:"));
    addCheckBox(
        *form, PLMCompileFormatPlainTextExportImages, platform::localized("Write images as files beside the text"));
    // Web links and links to items have separate pairs of keys, so the text around one kind can
    // change without touching the other.
    addLineEdit(*form, PLMCompileFormatPlainTextExternalLinkPrefixString, platform::localized("Before web links:"));
    addLineEdit(*form, PLMCompileFormatPlainTextExternalLinkSuffixString, platform::localized("After web links:"));
    addLineEdit(
        *form, PLMCompileFormatPlainTextInternalLinkPrefixString, platform::localized("Before links to items:"));
    addLineEdit(*form, PLMCompileFormatPlainTextInternalLinkSuffixString, platform::localized("After links to items:"));
    addLineEdit(*form, PLMCompileFormatPlainTextItalicsPrefixString, platform::localized("Before italics:"));
    addLineEdit(*form, PLMCompileFormatPlainTextItalicsSuffixString, platform::localized("After italics:"));
    addCheckBox(*form, PLMCompileFormatPlainTextMakeXMLFriendly,
        platform::localized("Escape the characters that XML reserves"));
    addLineEdit(*form, PLMCompileFormatPlainTextExtension, platform::localized("File extension:"));
    return root;
}
