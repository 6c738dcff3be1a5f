// The compile progress bar driven by the engine's item notifications: the capped maximum and percentage steps
// of long drafts, a step per item for short ones, and the spinning phases.

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compilesheet/PLMCompileProgress.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

void postItemDone(const void* engine)
{
    platform::NotificationCenter::defaultCenter().post(PLMCompileDraftDidProcessBinderDocumentNotification, engine);
}

} // namespace

TEST(CompileProgress, CountsItemsInAtMostAHundredStepsThenSpins)
{
    struct Case {
        qsizetype items;
        int maximum;
        int afterFirst;
        int afterSecond;
        int moves; // how often the bar moved (each move repaints)
        qsizetype fullAt; // the item that fills the bar (249 of 250 rounds to 100 per cent)
    };
    const Case cases[] = {{37, 37, 1, 2, 37, 37}, {250, 100, 0, 1, 100, 249}, {100, 100, 1, 2, 100, 100}};
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.items);
        const int engine = 0; // any object: the notifications of other engines do not count
        const int otherEngine = 0;
        QProgressBar bar;
        QLabel label;
        PLMCompileProgress progress(&bar, &label, &engine);
        progress.start(sample.items, false);
        EXPECT_FALSE(bar.isHidden());
        EXPECT_EQ(progress.maximum(), sample.maximum);
        EXPECT_EQ(bar.maximum(), sample.maximum);
        postItemDone(&otherEngine);
        EXPECT_EQ(progress.numberOfDocsCompiled(), 0);
        postItemDone(&engine);
        EXPECT_EQ(progress.value(), sample.afterFirst);
        postItemDone(&engine);
        EXPECT_EQ(progress.value(), sample.afterSecond);
        EXPECT_EQ(bar.value(), sample.afterSecond);
        for (qsizetype item = 2; item < sample.fullAt - 1; ++item)
            postItemDone(&engine);
        EXPECT_FALSE(progress.isIndeterminate());
        postItemDone(&engine); // full, then spinning for the writing phase
        EXPECT_EQ(progress.value(), sample.maximum);
        EXPECT_TRUE(progress.isIndeterminate());
        EXPECT_EQ(bar.maximum(), 0); // a spinning bar
        EXPECT_EQ(progress.updates(), sample.moves);
        EXPECT_TRUE(label.isHidden()); // no outside converter writes the file
        postItemDone(&engine); // no longer observed
        EXPECT_EQ(progress.updates(), sample.moves);
        progress.finishUpAndHide();
        EXPECT_TRUE(bar.isHidden());
        EXPECT_FALSE(progress.isIndeterminate());
    }
}

TEST(CompileProgress, SpinsWhileMultiMarkdownIsConvertedAndForAnEmptyCompile)
{
    const int engine = 0;
    QProgressBar bar;
    QLabel label;
    {
        PLMCompileProgress progress(&bar, &label, &engine);
        progress.start(5, true);
        EXPECT_TRUE(progress.isIndeterminate());
        postItemDone(&engine); // items done while converting do not count
        EXPECT_EQ(progress.numberOfDocsCompiled(), 0);
        platform::NotificationCenter::defaultCenter().post(PLMCompileDraftWillStartProcessingBinderDocuments, &engine);
        EXPECT_FALSE(progress.isIndeterminate());
        postItemDone(&engine);
        EXPECT_EQ(progress.value(), 1);
        progress.stop();
        progress.changeToIndeterminate(true); // an outside converter writes: the label shows
        EXPECT_FALSE(label.isHidden());
        progress.finishUpAndHide();
        EXPECT_TRUE(label.isHidden());
    }
    // An engine that reports no items: the first item notification goes straight to the writing phase.
    PLMCompileProgress progress(&bar, &label, &engine);
    progress.start(0, false);
    EXPECT_EQ(progress.maximum(), 0);
    postItemDone(&engine);
    EXPECT_TRUE(progress.isIndeterminate());
}
