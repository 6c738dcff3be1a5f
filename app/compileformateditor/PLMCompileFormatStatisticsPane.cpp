/*
 * Builds the controls that choose what enters the statistics, and keeps a pair of radio buttons in
 * step with one stored option. A click on a radio button stores its tag through the editor. When
 * the format record reports that key as changed, updateKindsEnabled reads the option back and sets
 * the buttons and the boxes for the single kinds. The stored option is thus the source of what the
 * view shows, wherever the change came from.
 */
#include "app/compileformateditor/PLMCompileFormatStatisticsPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "platform/foundation/Localized.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

namespace compileformatstatisticspane {

// Options that matter only while not all text is counted; updateKindsEnabled switches their boxes
// together.
const QStringList& kindKeys()
{
    static const QStringList keys {PLMCompileFormatStatisticsCountMainText, PLMCompileFormatStatisticsCountNotesText,
        PLMCompileFormatStatisticsCountSynopsesText};
    return keys;
}

} // namespace compileformatstatisticspane

PLMCompileFormatStatisticsPane::PLMCompileFormatStatisticsPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("STATISTICS"))
{
    QObject::connect(editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, editor.formatRecord().get(),
        [this](const QString& key) {
            if (key == PLMCompileFormatStatisticsCountAllText)
                updateKindsEnabled();
        });
}

PLMCompileFormatStatisticsPane::~PLMCompileFormatStatisticsPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatStatisticsPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    addCheckBox(*form, PLMCompileFormatStatisticsExcludeFrontMatter, platform::localized("Leave out the front matter"));
    addCheckBox(*form, PLMCompileFormatStatisticsExcludeBackMatter, platform::localized("Leave out the back matter"));
    // The radio group stores its selected tag: 1 counts all text, 0 only the kinds ticked below.
    auto* all = new QRadioButton(platform::localized("Count all text"), root.get());
    all->setObjectName(PLMCompileFormatStatisticsCountAllText);
    auto* some = new QRadioButton(platform::localized("Count only:"), root.get());
    some->setObjectName(PLMCompileFormatStatisticsCountAllText + QStringLiteral("-0"));
    auto* group = new QButtonGroup(root.get());
    group->addButton(all, 1);
    group->addButton(some, 0);
    QObject::connect(group, &QButtonGroup::idClicked, group,
        [this](int tag) { m_editor.setOption(PLMCompileFormatStatisticsCountAllText, qint64(tag)); });
    form->addRow(all);
    form->addRow(some);
    addCheckBox(*form, PLMCompileFormatStatisticsCountMainText, platform::localized("Main text"));
    addCheckBox(*form, PLMCompileFormatStatisticsCountNotesText, platform::localized("Notes"));
    addCheckBox(*form, PLMCompileFormatStatisticsCountSynopsesText, platform::localized("Synopses"));
    addCheckBox(*form, PLMCompileFormatStatisticsCharacterCountExcludesWhitespace,
        platform::localized("Character counts leave out spaces"));
    addCheckBox(*form, PLMCompileFormatIncludeFootnotesInStatistics, platform::localized("Count footnotes"));
    addCheckBox(*form, PLMCompileFormatIncludeAnnotationsInStatistics, platform::localized("Count inline notes"));
    // valueChanged reports later changes only, so the state already stored is shown here, once
    // m_root and the controls exist.
    updateKindsEnabled();
    return root;
}

void PLMCompileFormatStatisticsPane::updateKindsEnabled()
{
    if (!m_root)
        return;
    const QVariant stored = m_editor.formatCompileOptions().value(PLMCompileFormatStatisticsCountAllText);
    // A missing option means the same as 1: all text counts and the kind boxes are greyed out.
    // Only a stored 0 enables them.
    const bool all = !stored.isValid() || stored.toLongLong() != 0;
    if (auto* button = m_root->findChild<QRadioButton*>(PLMCompileFormatStatisticsCountAllText))
        button->setChecked(all);
    // The checked button of an exclusive group cannot be unchecked directly. When the option goes
    // from 1 to 0, the call above therefore has no effect, and checking this button clears the
    // other. setChecked does not emit idClicked, so nothing is stored again from here.
    if (auto* button = m_root->findChild<QRadioButton*>(PLMCompileFormatStatisticsCountAllText + QStringLiteral("-0")))
        button->setChecked(!all);
    for (const QString& key : compileformatstatisticspane::kindKeys()) {
        if (QWidget* box = control(key))
            box->setEnabled(!all);
    }
}
