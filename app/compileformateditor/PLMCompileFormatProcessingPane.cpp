/*
 * Builds the controls that choose what is run on a compiled file, and keeps them enabled or greyed
 * to match the options. The controls are made by option key with the base class's helpers, while
 * updateEnabledControls() reads the options back when a deciding key changes, when a format loads
 * and at the end of makeView(). The script text is also copied by hand: refreshScript() brings it
 * into the view on load and again before the popover opens. The popover's content is made together
 * with the pane and stays hidden inside it until it is asked for.
 */
#include "app/compileformateditor/PLMCompileFormatProcessingPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/controls/PLMOptionsController.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

PLMCompileFormatProcessingPane::PLMCompileFormatProcessingPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("MMDPROCESS"))
{
    QObject::connect(editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, editor.formatRecord().get(),
        [this](const QString& key) {
            // These two keys decide what is greyed out, so other changes are ignored. A change
            // that arrives before makeView() has no effect, because updateEnabledControls()
            // returns while m_root is null.
            if (key == PLMCompileFormatUsesPostProcessing || key == PLMCompileFormatPostProcessOption)
                updateEnabledControls();
        });
}

PLMCompileFormatProcessingPane::~PLMCompileFormatProcessingPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatProcessingPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* outer = new QVBoxLayout(root.get());
    // An empty widget above the form. fileTypeDidChange() sets its height, which moves the form up
    // or down without rebuilding it.
    m_spacer = new QWidget(root.get());
    m_spacer->setObjectName(QStringLiteral("postProcessingSpacer"));
    outer->addWidget(m_spacer);
    auto* body = new QWidget(root.get());
    outer->addWidget(body);
    outer->addStretch(1);
    auto* form = new QFormLayout(body);
    addCheckBox(*form, PLMCompileFormatUsesPostProcessing, platform::localized("Process the compiled file"));
    // The numbers are the stored values: updateEnabledControls() takes 1 as the program and any
    // other value, a missing one included, as the script.
    addPopUp(*form, PLMCompileFormatPostProcessOption, platform::localized("Run:"),
        {{0, platform::localized("Script")}, {1, platform::localized("Program at a path")}});
    // The button has no option key, so it is found by its object name, once to enable it and once
    // to anchor the popover. The name must be the same in all three places.
    auto* scriptButton = new QPushButton(platform::localized("Edit Script…"), body);
    scriptButton->setObjectName(QStringLiteral("mmdPostProcessingScriptButton"));
    QObject::connect(
        scriptButton, &QPushButton::clicked, scriptButton, [this] { showMMDPostProcessingScriptPopover(); });
    form->addRow(scriptButton);
    addLineEdit(*form, PLMCompileFormatPostProcessPath, platform::localized("Path:"));
    addLineEdit(*form, PLMCompileFormatPostProcessArguments, platform::localized("Arguments:"));
    addLineEdit(*form, PLMCompileFormatPostProcessEnvironment, platform::localized("Environment:"));
    addCheckBox(*form, PLMCompileFormatPostProcessDeleteTextFileAfter,
        platform::localized("Delete the compiled text file afterwards"));
    addCheckBox(*form, PLMCompileFormatPostProcessDeleteSupportingFilesAfter,
        platform::localized("Delete the supporting files afterwards"));
    auto* warning
        = new QLabel(platform::localized("The first compile with a changed command asks before running it."), body);
    warning->setWordWrap(true);
    form->addRow(warning);
    form->addRow(helpButton(*body, QStringLiteral("mmdPostProcessingHelp"), [this] {
        showHelp(QStringLiteral("mmdPostProcessingHelp"),
            platform::localized("After compiling, the script is run by the shell, or the program at the path "
                                "with the arguments and environment settings given. <$inputfile> stands for the "
                                "path of the compiled file."));
    }));

    // The script popover's content lives with the pane; the popover shows it.
    // Until the popover is first shown it is kept with the pane.
    auto* script = new QWidget(root.get());
    // The widget is a child of root but sits in none of its layouts, so without this it would
    // appear on top of the form as soon as the pane is shown.
    script->hide();
    script->setObjectName(QStringLiteral("mmdPostProcessingScriptPopoverView"));
    auto* scriptForm = new QFormLayout(script);
    auto* shell = new QLineEdit(script);
    shell->setObjectName(PLMCompileFormatPostProcessShellLine);
    shell->setPlaceholderText(QStringLiteral("/bin/sh"));
    m_editor.formatController().bindLineEdit(
        shell, QStringLiteral("selection.") + PLMCompileFormatPostProcessShellLine);
    scriptForm->addRow(platform::localized("Shell:"), shell);
    QPlainTextEdit* text = addTextView(*script, PLMCompileFormatPostProcessScript, false, true);
    text->document()->setDocumentMargin(5);
    text->setMinimumSize(420, 240);
    scriptForm->addRow(text);
    m_scriptView = script;
    m_scriptText = text;
    // Both calls act on widgets made above, so they come last; they give a new view the state that
    // earlier notifications could not set.
    updateEnabledControls();
    fileTypeDidChange();
    return root;
}

void PLMCompileFormatProcessingPane::refreshScript()
{
    if (!m_scriptText)
        return;
    const QString text = m_editor.formatCompileOptions().value(PLMCompileFormatPostProcessScript).toString();
    // setPlainText() resets the cursor and the undo history, so a view that already shows the text
    // is left alone.
    if (m_scriptText->toPlainText() == text)
        return;
    // The view writes what it shows into the options; a refresh writes nothing back.
    m_scriptText->setProperty("refreshing", true);
    m_scriptText->setPlainText(text);
    m_scriptText->setProperty("refreshing", false);
}

void PLMCompileFormatProcessingPane::formatDidLoad()
{
    refreshScript();
    updateEnabledControls();
}

void PLMCompileFormatProcessingPane::fileTypeDidChange()
{
    // The file type can change before the view exists, when there is no spacer yet; makeView()
    // calls this again once there is one.
    if (m_spacer)
        m_spacer->setFixedHeight(m_editor.selectedFileType() == PLMCompileOutputType::MultiMarkdown ? 46 : 0);
}

void PLMCompileFormatProcessingPane::updateEnabledControls()
{
    if (!m_root)
        return;
    const QVariantMap& options = m_editor.formatCompileOptions();
    const bool on = options.value(PLMCompileFormatUsesPostProcessing).toBool();
    // With processing on and a stored 1, path, arguments and environment are enabled and the
    // script button is greyed. With 0 it is the other way round, and with processing off all of
    // them are greyed.
    const bool program = options.value(PLMCompileFormatPostProcessOption).toLongLong() == 1;
    for (const QString& key : {PLMCompileFormatPostProcessOption, PLMCompileFormatPostProcessDeleteTextFileAfter,
             PLMCompileFormatPostProcessDeleteSupportingFilesAfter})
        if (QWidget* control = this->control(key))
            control->setEnabled(on);
    for (const QString& key :
        {PLMCompileFormatPostProcessPath, PLMCompileFormatPostProcessArguments, PLMCompileFormatPostProcessEnvironment})
        if (QWidget* control = this->control(key))
            control->setEnabled(on && program);
    if (auto* button = m_root->findChild<QPushButton*>(QStringLiteral("mmdPostProcessingScriptButton")))
        button->setEnabled(on && !program);
}

void PLMCompileFormatProcessingPane::showMMDPostProcessingScriptPopover()
{
    if (!m_scriptView || !m_root)
        return;
    // The option may have changed since the last load, so the text is fetched again before it is
    // seen.
    refreshScript();
    // Undoes the hide() of makeView(), which would otherwise keep the content invisible inside the
    // popover.
    m_scriptView->show();
    m_editor.showPopoverWithContent(QStringLiteral("mmdPostProcessingScript"), m_scriptView,
        m_root->findChild<QPushButton*>(QStringLiteral("mmdPostProcessingScriptButton")), platform::RectEdge::MaxX);
}
