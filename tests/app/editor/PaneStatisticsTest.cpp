// The pane's footer shows its text editor's statistics against the shown item's target and its zoom pop-up,
// and its target bar moves with every edit.

#include "EditorPaneTestSupport.h"

#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/controls/JXPopoverTextField.h"
#include "framework/controls/JXProgressBar.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <cmath>

TEST_F(EditorPaneTest, FooterStatisticsAndTargetBarFollowTheText)
{
    platform::NumberFormatter& formatter = PLMTextEditorController::statisticsNumberFormatter();
    const QLocale saved = formatter.locale();
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    PLMTextEditorController* editor = pane->writingTextEditor();
    ASSERT_TRUE(editor);
    editor->setShowsLiveWordCount(true);
    editor->setShowsLiveCharacterCount(false);
    editor->setShowsLivePageCount(false);

    const PLMBinderDocumentPointer loose = item(QStringLiteral("Loose 1"));
    loose->setTargetCount(1000);
    loose->setTargetMinimum(3);
    pane->setBinderDocuments({loose});
    // The field sits in the footer of the text.
    auto* field = pane->view()->findChild<JXPopoverTextField*>(QStringLiteral("statisticsTextField"));
    ASSERT_EQ(field, editor->statisticsTextField());
    // So do the zoom pop-up and the page controls, which show only with pages.
    EXPECT_EQ(pane->view()->findChild<QComboBox*>(QStringLiteral("textScalePopup")), editor->textScalePopup());
    ASSERT_EQ(pane->view()->findChild<QToolButton*>(QStringLiteral("nextPageButton")), editor->nextPageButton());
    EXPECT_TRUE(editor->nextPageButton()->isHidden());
    EXPECT_EQ(editor->statisticsFooterText().string(), QStringLiteral("(2)/1,000 words"));

    platform::TextStorage* text = editor->layoutManager()->textStorage();
    ASSERT_TRUE(text);
    text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" and three more"));
    editor->finishPendingStatistics();
    EXPECT_EQ(editor->statisticsFooterText().string(), QStringLiteral("5/1,000 words"));
    // 5 of 1,000 words on the bar's percentage scale.
    EXPECT_DOUBLE_EQ(pane->targetProgressBar()->maxValue(), 100);
    EXPECT_DOUBLE_EQ(pane->targetProgressBar()->doubleValue(), 0.5);
    loose->setTargetCount(0);
    loose->setTargetMinimum(0);
    formatter.setLocale(saved);
}

namespace panestatisticstest {

// WCAG's relative luminance of an opaque colour.
double luminance(QColor colour)
{
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The contrast ratio of the drawn text in the rectangle of the picture: the commonest colour there is the
// ground, the pixel farthest from it in luminance the ink.
double inkContrastRatio(const QImage& picture, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), ground = it.key();
    const double groundLuminance = luminance(QColor(ground));
    double ratio = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ink = luminance(QColor(it.key()));
        ratio = std::max(ratio, (std::max(ink, groundLuminance) + 0.05) / (std::min(ink, groundLuminance) + 0.05));
    }
    return ratio;
}

} // namespace panestatisticstest

// The word count in the footer reads in the dark appearance: chosen before the pane opens, or while it shows.
TEST_F(EditorPaneTest, TheFooterWordCountReadsInTheDarkAppearance)
{
    PLMTextEditorController* editor = pane->writingTextEditor();
    ASSERT_TRUE(editor);
    editor->setShowsLiveWordCount(true);
    const QPalette saved = QApplication::palette();
    for (const bool darkBeforeLoading : {true, false}) {
        SCOPED_TRACE(darkBeforeLoading ? "dark before the text loads" : "dark while it shows");
        PLMAppAppearanceOverride::apply(darkBeforeLoading ? PLMAppAppearanceOverride::Appearance::Dark
                                                          : PLMAppAppearanceOverride::Appearance::Light);
        PLMPreferencesPanelController::updatePreferencesForCurrentAppearance();
        pane->setBinderDocuments({item(darkBeforeLoading ? QStringLiteral("Loose 1") : QStringLiteral("Loose 2"))});
        pane->view()->show();
        if (!darkBeforeLoading) {
            PLMAppAppearanceOverride::apply(PLMAppAppearanceOverride::Appearance::Dark);
            PLMPreferencesPanelController::updatePreferencesForCurrentAppearance();
        }
        QTest::qWait(50);
        auto* field = pane->view()->findChild<JXPopoverTextField*>(QStringLiteral("statisticsTextField"));
        ASSERT_TRUE(field && field->isVisible());
        ASSERT_FALSE(editor->statisticsFooterText().string().isEmpty());
        const QImage picture = pane->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area = QRect(field->mapTo(pane->view(), QPoint(0, 0)), field->size()) & picture.rect();
        ASSERT_FALSE(area.isEmpty());
        EXPECT_LT(panestatisticstest::luminance(QColor(picture.pixel(area.center()))), 0.2) << "a dark footer";
        EXPECT_GE(panestatisticstest::inkContrastRatio(picture, area), 4.5);
        pane->view()->hide();
    }
    PLMAppAppearanceOverride::apply(PLMAppAppearanceOverride::Appearance::System);
    PLMPreferencesPanelController::updatePreferencesForCurrentAppearance();
    QApplication::setPalette(saved);
}
