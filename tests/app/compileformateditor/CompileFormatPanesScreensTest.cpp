// The option panes of the format editor on a display, for RTF, ePub 3 and plain text: each pane the type
// lists is shown in the compile window, drawn and pictured.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "support/DisplayRun.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

// Opens a format for RTF, ePub 3 and plain text in the editor and saves a picture of each listed
// pane that the chosen type offers. The fixture writes the format with two section layouts; the
// test then adds styles and replacements on the open editor, so those panes have rows to show. For
// each type it tries the same identifiers in turn and skips those selectPane() refuses. The final
// count of pictures catches a pane that drops out of a type's list, which the skipping would
// otherwise hide.
const QString PanesFormat = QStringLiteral("P-PANES");

// Makes a style whose identifier is its name in capitals, so "Block Quote" gets "BLOCK QUOTE".
// Type 1 has a 12 point italic font, the other types a 15 point upright one. The font is stored
// inside platform::Attributes, themselves wrapped in a QVariant.
QVariantMap styled(const QString& name, qint64 type)
{
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(type == 1 ? 12 : 15);
    font.setItalic(type == 1);
    return {{PLMCompileFormatStyleName, name}, {PLMCompileFormatStyleType, type},
        {PLMCompileFormatStyleIdentifier, name.toUpper()}, {PLMCompileFormatStyleAffectsFont, true},
        {PLMCompileFormatStyleAffectsFontSize, true},
        {PLMCompileFormatStyleAttributes,
            QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)}})}};
}

} // namespace

class CompileFormatPanesScreens : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        QVariantMap chapter = compiletest::sectionLayout(QStringLiteral("L-CHAPTER"), true, true, 3, 2);
        chapter.insert(PLMSectionLayoutName, QStringLiteral("Chapter Heading"));
        // This prefix makes the title links pane available, so without it the count of pictures at
        // the end would fall short.
        chapter.insert(PLMTitlePrefixString, QStringLiteral("Chapter <$n>: "));
        QVariantMap scene = compiletest::sectionLayout(QStringLiteral("L-SCENE"), false, true, 2, 2);
        scene.insert(PLMSectionLayoutName, QStringLiteral("Scene Text"));
        writeFormat(projectFormats() + QStringLiteral("/Panes.plmformat"), PanesFormat, QStringLiteral("Panes"),
            types({2, 7, 11}), {chapter, scene});
        writeSettings(2, {{2, PanesFormat}});
    }
};

TEST_F(CompileFormatPanesScreens, EveryPaneOfRTFEPubAndPlainText)
{
    REQUIRE_DISPLAY_RUN();
    PLMCompileDraftSheetController& sheet = openSheet();
    ASSERT_NO_FATAL_FAILURE(compilesheettest::showFormatEditor(sheet, QSize(1100, 760), PanesFormat, 2));
    QWidget* window = sheet.window();
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    editor.stylesPane().setStyles(QVariantList {styled(QStringLiteral("Block Quote"), 2),
        styled(QStringLiteral("Epigraph"), 0), styled(QStringLiteral("Emphasis"), 1)});
    // The second entry is a regular expression: its doubled backslashes reach the option as single
    // ones, so it matches "teh" as a whole word and not inside a longer one.
    editor.setOption(PLMCompileFormatReplacements,
        QVariantList {QVariantMap {{QStringLiteral("variable"), QStringLiteral("--")},
                          {QStringLiteral("replacement"), QStringLiteral("—")}},
            QVariantMap {{QStringLiteral("variable"), QStringLiteral("\\bteh\\b")},
                {QStringLiteral("replacement"), QStringLiteral("the")}, {QStringLiteral("regEx"), true}}});
    editor.pane(QStringLiteral("REPLACEMENTS"))->formatDidLoad();
    const QStringList panes {QStringLiteral("SEPARATORS"), QStringLiteral("STYLES"), QStringLiteral("TEXTLAYOUT"),
        QStringLiteral("CSS"), QStringLiteral("TITLELINKS"), QStringLiteral("TRANSFORMATIONS"),
        QStringLiteral("REPLACEMENTS"), QStringLiteral("STATISTICS"), QStringLiteral("TABLES"),
        QStringLiteral("EBOOKTABLES")};
    int pictures = 0;
    for (const auto& [type, name] :
        {std::pair {quint64(2), "rtf"}, std::pair {quint64(11), "epub3"}, std::pair {quint64(7), "txt"}}) {
        // Chosen as the user chooses it, so that the type pop-up shows it.
        editor.fileTypePopUp()->setCurrentIndex(editor.fileTypePopUp()->findData(type));
        editor.changeFileType();
        ASSERT_EQ(editor.selectedFileType(), type);
        for (const QString& identifier : panes) {
            // False means that the current type does not list this pane.
            if (!editor.selectPane(identifier))
                continue;
            // A row is selected so that the picture shows a style's settings too; plain text takes
            // the third row, the other types the first.
            if (identifier == QLatin1String("STYLES"))
                editor.stylesPane().selectRow(type == 7 ? 2 : 0);
            QTest::qWait(150);
            QWidget* page = editor.paneTabView()->currentWidget();
            ASSERT_TRUE(page);
            // Pages carry their pane's identifier as object name, so a switch that left the
            // previous page in place fails here.
            EXPECT_EQ(page->objectName(), identifier);
            EXPECT_TRUE(page->isVisible());
            // A pane that collapsed to a strip would still count as visible, hence the least
            // height.
            EXPECT_GT(page->height(), 200) << identifier.toStdString();
            const QImage image = window->grab().toImage();
            EXPECT_TRUE(image.save(testtools::screenshotPath(
                QStringLiteral("format-panes-%1-%2.png").arg(QString::fromLatin1(name), identifier.toLower()))));
            ++pictures;
        }
    }
    // RTF lists 8 of the panes, ePub 3 9, plain text 7 (title links with the chapter's prefix in all three).
    EXPECT_EQ(pictures, 24);
}
