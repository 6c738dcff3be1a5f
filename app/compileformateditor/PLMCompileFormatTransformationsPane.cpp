/*
 * Offers text conversions in groups and shows the groups that suit the output type. makeView
 * creates the widgets of every group once, hidden, and stores them in m_groups at the index of
 * their Group value. updateTransformationsStackViewForCurrentFileFormat then asks
 * groupsForFileType which ones apply and rebuilds the stack from the existing widgets, so
 * switching types moves widgets about and does not create new ones. The two conversions between
 * italics and underlining exclude each other, which changeItalicUnderlineConversionOptions
 * enforces after a click.
 */
#include "app/compileformateditor/PLMCompileFormatTransformationsPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

PLMCompileFormatTransformationsPane::PLMCompileFormatTransformationsPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("TRANSFORMATIONS"))
{
}

PLMCompileFormatTransformationsPane::~PLMCompileFormatTransformationsPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatTransformationsPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* layout = new QVBoxLayout(root.get());
    m_stack = new QWidget(root.get());
    m_stack->setObjectName(QStringLiteral("transformationsStackView"));
    auto* stackLayout = new QVBoxLayout(m_stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    // Keeps the shown groups together at the top when the pane is taller than they are.
    stackLayout->setAlignment(Qt::AlignTop);
    layout->addWidget(m_stack, 1);
    // Indexed by the group number, so the names must stay in the order of the Group enum, with one
    // for each value before GroupCount.
    const char* names[] = {"transformationOptionsAllViews", "transformationOptionsRichTextViews",
        "transformationOptionsUnderlineLinksViews", "transformationOptionsPrintPDFViews",
        "transformationOptionsPlainTextViews", "transformationOptionsAddIndentsViews"};
    for (int group = 0; group < GroupCount; ++group) {
        auto* view = new QWidget(m_stack);
        view->setObjectName(QString::fromLatin1(names[group]));
        auto* form = new QFormLayout(view);
        form->setContentsMargins(0, 0, 0, 0);
        switch (Group(group)) {
        case AllFormats:
            addCheckBox(*form, PLMCompileFormatRemoveSmartPunctuation,
                platform::localized("Convert typographic quotes and dashes to plain characters"));
            break;
        case RichText: {
            QCheckBox* toUnderline = addCheckBox(*form, PLMCompileFormatConvertItalicsToUnderline,
                platform::localized("Convert italics to underlining"));
            QCheckBox* toItalics = addCheckBox(*form, PLMCompileFormatConvertUnderlineToItalics,
                platform::localized("Convert underlining to italics"));
            // clicked comes from the user and not from a change made in code, so clearing the
            // opposite option does not set off the other box's handler in turn.
            QObject::connect(
                toUnderline, &QCheckBox::clicked, toUnderline, [this] { changeItalicUnderlineConversionOptions(0); });
            QObject::connect(
                toItalics, &QCheckBox::clicked, toItalics, [this] { changeItalicUnderlineConversionOptions(1); });
            addCheckBox(*form, PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas,
                platform::localized("Set ordinal suffixes as superscript (1st, 2nd...)"));
            break;
        }
        case UnderlineLinks:
            addCheckBox(*form, PLMCompileFormatUnderlineHTMLAndPrintedLinks, platform::localized("Underline links"));
            break;
        case PrintPDF:
            // This group has no options of its own yet still takes its place in m_groups, which
            // keeps the indexes of the groups after it right.
            form->addRow(new QWidget(view));
            break;
        case PlainText:
            addCheckBox(*form, PLMCompileFormatConvertSpacingToPlainText,
                platform::localized("Convert paragraph spacing and indents to plain-text spacing"));
            addPopUp(*form, PLMCompileFormatPlainTextConversionType, platform::localized("Conversion:"),
                {{0, platform::localized("Paragraph spacing only")}, {1, platform::localized("Spacing and indents")},
                    {2, platform::localized("Script")}, {3, platform::localized("Script with margins")}});
            break;
        case AddIndents:
            addCheckBox(*form, PLMCompileFormatAddIndentPerOutlineLevel,
                platform::localized("Indent text by its outline level"));
            addSpinBox(*form, PLMCompileFormatOutlineIndentWidth, platform::localized("Indent per level:"), 0, 288,
                platform::localized(" pt"));
            break;
        // Not reached by the loop, which stops before this value; it completes the switch over the
        // enum.
        case GroupCount:
            break;
        }
        view->hide();
        // Appending in loop order is what makes the index equal to the Group value, and both
        // groupView and the stack update look widgets up that way.
        m_groups << view;
    }
    updateTransformationsStackViewForCurrentFileFormat();
    return root;
}

QList<PLMCompileFormatTransformationsPane::Group> PLMCompileFormatTransformationsPane::groupsForFileType(
    quint64 type, bool htmlStyling)
{
    // The order of the list is the order on screen. Print, if not counted as plain text, gives
    // AllFormats, RichText, UnderlineLinks, PrintPDF and AddIndents. EPub3 gets neither
    // UnderlineLinks nor AddIndents. HTML gets UnderlineLinks when htmlStyling is false. Fountain
    // goes without PlainText even where it counts as plain text.
    const bool printOrPDF = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
    const bool plain = PLMCompileDraftHelper::isPlainTextFormat(type);
    const bool html5 = type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::KindleKF8;
    QList<Group> groups {AllFormats};
    if (!plain)
        groups << RichText;
    if (printOrPDF)
        groups << UnderlineLinks << PrintPDF;
    else if (type == PLMCompileOutputType::EPub2 || (type == PLMCompileOutputType::HTML && !htmlStyling))
        groups << UnderlineLinks;
    if (!html5)
        groups << AddIndents;
    if (plain && type != PLMCompileOutputType::Fountain)
        groups << PlainText;
    return groups;
}

void PLMCompileFormatTransformationsPane::updateTransformationsStackViewForCurrentFileFormat()
{
    // Set before the test for the view, so shownGroups answers correctly even when no view has
    // been built.
    m_shown = groupsForFileType(m_editor.selectedFileType(),
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMHTMLExportStyling")));
    if (!m_stack)
        return;
    auto* layout = static_cast<QVBoxLayout*>(m_stack->layout());
    // Everything is taken out first, because addWidget appends: leaving a group in place would
    // break the order of m_shown. Removing a widget from the layout neither deletes it nor changes
    // its parent, so it can come back later.
    for (const QPointer<QWidget>& each : std::as_const(m_groups)) {
        layout->removeWidget(each);
        each->hide();
    }
    for (Group group : std::as_const(m_shown)) {
        layout->addWidget(m_groups.at(group));
        m_groups.at(group)->show();
    }
}

QWidget* PLMCompileFormatTransformationsPane::groupView(Group group) const
{
    // Before makeView the list is empty and the answer is null.
    return group < m_groups.size() ? m_groups.at(group).data() : nullptr;
}

void PLMCompileFormatTransformationsPane::changeItalicUnderlineConversionOptions(int tag)
{
    const QVariantMap& options = m_editor.formatCompileOptions();
    // Reads the stored option and not the box, so the clicked value must already be in the format
    // options. Switching one conversion on switches the other off; switching one off changes
    // nothing else, so both may be off together.
    if (tag == 0 && options.value(PLMCompileFormatConvertItalicsToUnderline).toBool())
        m_editor.setOption(PLMCompileFormatConvertUnderlineToItalics, false);
    else if (tag == 1 && options.value(PLMCompileFormatConvertUnderlineToItalics).toBool())
        m_editor.setOption(PLMCompileFormatConvertItalicsToUnderline, false);
}
