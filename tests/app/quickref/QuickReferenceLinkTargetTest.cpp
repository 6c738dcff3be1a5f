// Where a clicked link to an existing item opens from a single-item viewer.

#include "app/itemviews/PLMQuickReferenceLinkTarget.h"
#include "platform/appkit/Event.h"

#include <gtest/gtest.h>

namespace {

using T = PLMQuickReferenceLinkTarget;
using P = PLMQuickReferencePlacement;
// The modifier masks are 64-bit integers so that they can be joined with | and passed as one
// argument, as the Command plus Option case does.
const quint64 none = 0;
const quint64 ctrl = platform::ModifierFlag::Command;
const quint64 alt = platform::ModifierFlag::Option;

} // namespace

// Each row gives the expected target for one mode under three modifier states. The project window
// is checked against the row directly, the inspector against the same row after translation. Mode
// 7 stands for a value outside 0 to 3 and must give Nothing whichever modifier is held.
TEST(QuickReferenceLinkTarget, ModesAndModifiersInTheProjectWindowAndTheInspector)
{
    struct Row {
        qint64 mode;
        T plain, command, option;
    };
    const Row rows[] = {
        {0, T::ThisView, T::OtherEditor, T::QuickReferencePanel},
        {1, T::OtherEditor, T::QuickReferencePanel, T::ThisView},
        {2, T::QuickReferencePanel, T::OtherEditor, T::ThisView},
        {3, T::DockedCopyholder, T::QuickReferencePanel, T::ThisView},
        {7, T::Nothing, T::Nothing, T::Nothing},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(quickReferenceLinkTarget(P::ProjectWindow, row.mode, none, false), row.plain) << row.mode;
        EXPECT_EQ(quickReferenceLinkTarget(P::ProjectWindow, row.mode, ctrl, false), row.command) << row.mode;
        // With both keys held Command wins: in mode 0 the result is OtherEditor, not the
        // QuickReferencePanel that Option alone gives.
        EXPECT_EQ(quickReferenceLinkTarget(P::ProjectWindow, row.mode, ctrl | alt, false), row.command) << row.mode;
        EXPECT_EQ(quickReferenceLinkTarget(P::ProjectWindow, row.mode, alt, false), row.option) << row.mode;
        // In the inspector "here" is the current editor, or the panel while that editor is locked.
        auto inInspector = [](T target, bool locked) {
            // Only ThisView is translated. Mode 1 with Option becomes CurrentEditor, or
            // QuickReferencePanel when locked, while a plain click in mode 1 stays OtherEditor
            // either way.
            return target == T::ThisView ? (locked ? T::QuickReferencePanel : T::CurrentEditor) : target;
        };
        for (bool locked : {false, true}) {
            EXPECT_EQ(quickReferenceLinkTarget(P::Inspector, row.mode, none, locked), inInspector(row.plain, locked));
            EXPECT_EQ(quickReferenceLinkTarget(P::Inspector, row.mode, ctrl, locked), inInspector(row.command, locked));
            EXPECT_EQ(quickReferenceLinkTarget(P::Inspector, row.mode, alt, locked), inInspector(row.option, locked));
        }
    }
}

TEST(QuickReferenceLinkTarget, InAPanelCtrlShowsTheItemHereWhateverTheMode)
{
    // Mode 3 shows that the mode is ignored: a plain click gives DockedCopyholder in the project
    // window but QuickReferencePanel here.
    for (qint64 mode : {0, 1, 2, 3}) {
        EXPECT_EQ(quickReferenceLinkTarget(P::Panel, mode, none, false), T::QuickReferencePanel) << mode;
        EXPECT_EQ(quickReferenceLinkTarget(P::Panel, mode, alt, false), T::QuickReferencePanel) << mode;
        EXPECT_EQ(quickReferenceLinkTarget(P::Panel, mode, ctrl, false), T::ThisView) << mode;
    }
    // The composition window's inspector: mode 0 goes to the composition window itself.
    EXPECT_EQ(quickReferenceLinkTarget(P::CompositionInspector, 0, ctrl, false), T::CompositionWindow);
    // Command in mode 2 gives ThisView, as in a panel, where the project window gives OtherEditor.
    EXPECT_EQ(quickReferenceLinkTarget(P::CompositionInspector, 2, ctrl, false), T::ThisView);
    EXPECT_EQ(quickReferenceLinkTarget(P::CompositionInspector, 2, none, false), T::QuickReferencePanel);
}
