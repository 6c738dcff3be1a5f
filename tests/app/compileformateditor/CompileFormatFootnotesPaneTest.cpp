// The format editor's footnotes pane on the fixture novel: the option views chosen per output type, the
// states that enable controls in them and the footnote style pop-ups.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatFootnotesPane.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

// The identifier by which the editor is opened on the format that SetUp writes.
const QString NotesFormat = QStringLiteral("P-NOTES");

} // namespace

// The fixture's format allows every type that these tests show, so paneFor can switch to any of
// them without first changing the allowed types.
class CompileFormatFootnotesPane : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        writeFormat(projectFormats() + QStringLiteral("/Notes.plmformat"), NotesFormat, QStringLiteral("Notes"),
            types({0, 1, 2, 5, 7, 8, 9, 10, 11, 12, 30, 31, 52}),
            {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        writeSettings(2, {{2, NotesFormat}});
    }

    // Tests set options through one returned reference and then call paneFor, which comes through
    // here again. Both calls must reach the same editor with its edits kept.
    PLMCompileFormatEditorController& editor() { return compilesheettest::formatEditorOn(openSheet(), NotesFormat, 2); }
    // Shows the given type and then the footnotes pane, and returns that pane. The type comes
    // first because the list of panes depends on it.
    PLMCompileFormatFootnotesPane& paneFor(quint64 type)
    {
        PLMCompileFormatEditorController& shown = editor();
        shown.setSelectedFileType(type);
        auto& pane = dynamic_cast<PLMCompileFormatFootnotesPane&>(*shown.pane(QStringLiteral("FOOTNOTES")));
        // Script outputs do not list the pane; its views are still chosen for them.
        if (type == 9 || type == 10)
            pane.updateAvailableFootnoteAndAnnotationViewsForCurrentFormat();
        else
            EXPECT_TRUE(shown.selectPane(QStringLiteral("FOOTNOTES"))) << type;
        return pane;
    }
};

TEST_F(CompileFormatFootnotesPane, TheViewsFollowTheOutputType)
{
    PLMCompileFormatEditorController& shown = editor();
    // The two flags are options set before the type is shown, and views lists the expected views
    // in order. A bottomSpacing of -1 marks a row without the plain-text footnote view.
    struct Case {
        quint64 type;
        bool flattened;
        bool inlineFootnotes;
        QStringList views;
        int bottomSpacing; // of the plain-text footnote view, when it is shown
    };
    const QString general = QStringLiteral("annotationOptionsGeneralView");
    const QString rtfd = QStringLiteral("footnotePlainTextRTFDView");
    // The first two rows differ only in flattening, which swaps all three RTF views for the
    // plain-text footnote view and the general annotation view. The two type 7 rows do the same
    // for inline footnotes.
    const Case cases[] = {
        {2, false, false,
            {QStringLiteral("footnotePrintRTFSettingsView"), QStringLiteral("footnoteRTFView"),
                QStringLiteral("annotationOptionsRTFView")},
            -1},
        {2, true, false, {rtfd, general}, 134},
        {1, false, false,
            {QStringLiteral("footnotePrintRTFSettingsView"), QStringLiteral("footnotePrintTabViewHolder"), general},
            -1},
        {7, false, false,
            {QStringLiteral("footnotePlainTextInlineCheckboxView"), rtfd,
                QStringLiteral("annotationOptionsPlainTextView")},
            5},
        {7, false, true,
            {QStringLiteral("footnotePlainTextInlineCheckboxView"),
                QStringLiteral("footnotePlainTextInlineOptionsView"), QStringLiteral("annotationOptionsPlainTextView")},
            -1},
        {10, false, false, {rtfd, general}, 5}, // Fountain
        {9, false, false, {rtfd, general}, 134}, // FDX
        {52, false, false, {QStringLiteral("annotationOptionsMMDView")}, -1}, // Pandoc ePub
        {31, false, false, {QStringLiteral("annotationOptionsPlainTextView")}, -1},
        {11, false, false, {QStringLiteral("footnoteStyledEbookView"), general}, -1},
        {12, false, false, {QStringLiteral("footnoteEbookHTMLView"), general}, -1},
        {8, false, false, {QStringLiteral("footnoteEbookHTMLView"), general}, -1},
    };
    for (const Case& each : cases) {
        // Both options are set in every round, also when false, so nothing from the row before
        // carries over.
        shown.setOption(PLMCompileFormatRTFFlattenFootnotesAndComments, each.flattened);
        shown.setOption(PLMCompileFormatPlainTextUseInlineFootnotes, each.inlineFootnotes);
        PLMCompileFormatFootnotesPane& pane = paneFor(each.type);
        EXPECT_EQ(pane.shownViews(), each.views) << each.type << " " << each.flattened << " " << each.inlineFootnotes;
        // Skips the rows marked -1. The others show that one view is spaced by type: 5 for types 7
        // and 10, 134 for type 9 and for flattened type 2.
        if (each.bottomSpacing >= 0)
            EXPECT_EQ(pane.plainTextRTFDBottomSpacing(), each.bottomSpacing) << each.type;
        // Compares two truth values, so the sentence must be there when flattening is on and must
        // not be there when it is off.
        if (each.type == 2)
            EXPECT_EQ(pane.footnotesBecomeEndnotesText()
                    == QStringLiteral("Footnotes become flattened to endnotes for compatibility."),
                each.flattened);
    }
    // Switching inline footnotes on refills the plain-text views at once.
    shown.setOption(PLMCompileFormatPlainTextUseInlineFootnotes, false);
    PLMCompileFormatFootnotesPane& plain = paneFor(7);
    // The controls carry their option's key as object name, which is how the tests find them.
    auto* box = shown.view()->findChild<QCheckBox*>(PLMCompileFormatPlainTextUseInlineFootnotes);
    ASSERT_TRUE(box);
    // click() toggles the box and emits its signals as a user's click would. The option was set to
    // false above, so this turns it on, and the views must follow without another paneFor call.
    box->click();
    EXPECT_TRUE(plain.shownViews().contains(QStringLiteral("footnotePlainTextInlineOptionsView")));
    EXPECT_EQ(box->isVisibleTo(shown.view()), true);
    // The period-and-space box is titled for the plain-text family.
    auto* period = shown.view()->findChild<QCheckBox*>(PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle);
    ASSERT_TRUE(period);
    EXPECT_EQ(period->text(), QStringLiteral("Use period and space style"));
    // Called for its effect only: the box found above stays the same object and has to get its
    // longer title when type 2 is shown.
    paneFor(2);
    EXPECT_EQ(period->text(), QStringLiteral("Use period and space style instead of superscript in markers"));
}

TEST_F(CompileFormatFootnotesPane, PlacementAndCommentConversionEnableTheirOptions)
{
    PLMCompileFormatEditorController& shown = editor();
    // Reads the state info afresh on each call, so the same flag can be checked before and after a
    // change.
    const auto flag = [&](const char* name) { return shown.uiStateInfo().value(QString::fromLatin1(name)).toBool(); };
    // With flattening on, type 2 would show the plain-text views instead of the RTF ones that are
    // tested here.
    shown.setOption(PLMCompileFormatRTFFlattenFootnotesAndComments, false);
    paneFor(2);
    for (qint64 placement : {0, 1, 2, 3}) {
        // Of the four placements only 1 rules out grouping. The option is changed while the pane
        // is up, so the box has to follow without the pane being selected again.
        shown.setOption(PLMCompileFormatEndnotesPlacementType, placement);
        EXPECT_EQ(flag("canGroupBySubheadings"), placement != 1) << placement;
        auto* group = shown.view()->findChild<QCheckBox*>(PLMCompileFormatGroupEndnotesByChapter);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->isEnabled(), placement != 1);
    }
    // RTF: comments (0) keep the markers off, inline (1) uses them; print always uses them.
    shown.setOption(PLMCompileFormatAnnotationsRTFConversionType, 0);
    EXPECT_FALSE(flag("annotationMarkersUsed"));
    auto* marker = shown.view()->findChild<QLineEdit*>(PLMCompileFormatInlineAnnotationOpeningMarker);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->isEnabled());
    shown.setOption(PLMCompileFormatAnnotationsRTFConversionType, 1);
    EXPECT_TRUE(flag("annotationMarkersUsed"));
    EXPECT_TRUE(marker->isEnabled());
    // Back to 0, the value that kept the markers off for RTF. If the flag is true for type 1 now,
    // it is because of the type and not because of this option.
    shown.setOption(PLMCompileFormatAnnotationsRTFConversionType, 0);
    paneFor(1);
    EXPECT_TRUE(flag("annotationMarkersUsed"));
    // MultiMarkdown: styled HTML annotations need no markers.
    shown.setOption(PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText, true);
    paneFor(30);
    EXPECT_FALSE(flag("annotationMarkersUsed"));
}

TEST_F(CompileFormatFootnotesPane, StylePopUpsOfferParagraphStylesAndDropStaleOnes)
{
    PLMCompileFormatEditorController& shown = editor();
    // The style types are 2 for notes, 1 for the character style Emphasis and 0 for Block. Block
    // is given last but expected before notes, so the pop-up cannot simply keep the given order.
    shown.stylesPane().setStyles(
        QVariantList {QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-N")},
                          {PLMCompileFormatStyleName, QStringLiteral("notes")}, {PLMCompileFormatStyleType, 2}},
            QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-E")},
                {PLMCompileFormatStyleName, QStringLiteral("Emphasis")}, {PLMCompileFormatStyleType, 1}},
            QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-B")},
                {PLMCompileFormatStyleName, QStringLiteral("Block")}, {PLMCompileFormatStyleType, 0}}});
    // Both choices are stored before the pane is shown: S-N is one the pop-up can offer and S-E is
    // not, so the first must survive and the second must be dropped.
    shown.setOption(PLMCompileFormatFootnotesStyleIdentifier, QStringLiteral("S-N"));
    shown.setOption(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier, QStringLiteral("S-E"));
    PLMCompileFormatFootnotesPane& pane = paneFor(2);
    QComboBox* footnotes = pane.stylePopUp(PLMCompileFormatFootnotesStyleIdentifier);
    QComboBox* subheadings = pane.stylePopUp(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier);
    ASSERT_TRUE(footnotes && subheadings);
    QStringList titles;
    for (int i = 0; i < footnotes->count(); ++i)
        titles << footnotes->itemText(i);
    // The character style is never offered.
    EXPECT_EQ(titles, (QStringList {QStringLiteral("None"), QStringLiteral("Block"), QStringLiteral("notes")}));
    EXPECT_EQ(footnotes->currentText(), QStringLiteral("notes"));
    // A character style's identifier counts as stale.
    EXPECT_FALSE(shown.formatCompileOptions().contains(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier));
    // With the stale choice gone, the pop-up falls back to its first row, None.
    EXPECT_EQ(subheadings->currentIndex(), 0);
    subheadings->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand as if the user had
    // picked the row. Row 1 is Block, hence S-B below.
    subheadings->activated(1);
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier).toString(),
        QStringLiteral("S-B"));
    footnotes->setCurrentIndex(0);
    footnotes->activated(0);
    // Choosing None takes the key out of the options and does not store an empty identifier.
    EXPECT_FALSE(shown.formatCompileOptions().contains(PLMCompileFormatFootnotesStyleIdentifier));
}
