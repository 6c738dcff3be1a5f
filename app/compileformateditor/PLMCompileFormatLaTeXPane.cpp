/*
 * Builds a form with one pop-up and three text boxes, each tied to an option key through the base
 * class helpers. makeView creates the controls and formatDidLoad later refreshes the texts by key,
 * so a text added to the array in makeView also needs its key in the list of formatDidLoad.
 */
#include "app/compileformateditor/PLMCompileFormatLaTeXPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

PLMCompileFormatLaTeXPane::PLMCompileFormatLaTeXPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("LATEX"))
{
}

PLMCompileFormatLaTeXPane::~PLMCompileFormatLaTeXPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatLaTeXPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    // The number paired with a title is not its place in the list: "None" comes first with 1,
    // while "Custom" comes last with 0. Reordering the titles must leave these pairs intact.
    addPopUp(*form, PLMCompileFormatMMDLaTeXDocumentClass, platform::localized("Document class:"),
        {{1, platform::localized("None")}, {2, platform::localized("Article")}, {3, platform::localized("Memoir")},
            {4, platform::localized("Manuscript")}, {5, platform::localized("Tufte Book")},
            {0, platform::localized("Custom")}});
    const std::pair<QString, QString> texts[]
        = {{PLMCompileFormatMMDLaTeXHeaderString, platform::localized("Header (before \\begin{document}):")},
            {PLMCompileFormatMMDLaTeXBeginDocumentString, platform::localized("After \\begin{document}:")},
            {PLMCompileFormatMMDLaTeXFooterString, platform::localized("Footer:")}};
    for (const auto& [key, label] : texts) {
        form->addRow(new QLabel(label, root.get()));
        form->addRow(addTextView(*root, key, false, true));
    }
    return root;
}

void PLMCompileFormatLaTeXPane::formatDidLoad()
{
    for (const QString& key : {PLMCompileFormatMMDLaTeXHeaderString, PLMCompileFormatMMDLaTeXBeginDocumentString,
             PLMCompileFormatMMDLaTeXFooterString})
        refreshTextView(key);
}
