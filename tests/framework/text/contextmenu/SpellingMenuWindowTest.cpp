/*
 * Drives a spelling correction through a shown window: a context menu event is sent to the text
 * view, a timer picks an entry by key, and the text and the undo title are checked afterwards. The
 * timers are started before the event is sent, because the checks right after it rely on the menu
 * having been seen and used by then. The expected word comes from the same shared checker, so no
 * particular guess is written into the test.
 */
#include "framework/text/JXBaseTextView.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;

namespace {

// A right click on a misspelled word opens the real menu; the keyboard picks the first guess. With
// PLM_SCREENSHOT_DIR set, the open menu is saved there as "spelling-menu.png" to be looked at.
TEST(SpellingMenuWindow, AGuessChosenWithTheKeyboardReplacesTheWord)
{
    platform::SpellChecker& checker = platform::SpellChecker::shared();
    if (checker.language() != QLatin1String("en_US") && !checker.setLanguage(QStringLiteral("en_US")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    JXBaseTextView view;
    view.resize(420, 160);
    view.layoutManager()->setBackgroundLayoutEnabled(false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(14);
    view.setAttributedString(AttributedString(
        QStringLiteral("The quick brown fox jumpd over the lazy dog."), {{platform::FontAttributeName, font}}));
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // value(0) gives an empty string when there are no guesses, and the assertion below then ends
    // the test before a menu is opened.
    const QString firstGuess = checker.guessesForWord(QStringLiteral("jumpd")).value(0);
    ASSERT_FALSE(firstGuess.isEmpty());

    bool sawMenu = false;
    QString firstItem;
    QTimer::singleShot(200, [&] {
        // Without an open menu the callback leaves sawMenu false, and the check after the event
        // reports it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        sawMenu = true;
        firstItem = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
        const QByteArray folder = qgetenv("PLM_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            menu->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("spelling-menu.png")));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Safety: a menu that did not take the keys is closed, so the test cannot hang.
    QTimer::singleShot(5000, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // "jumpd" starts at 20, so location 21 is its "u" and the click lands inside the word, not on
    // its edge.
    const QList<QRectF> rects
        = view.layoutManager()->rectsForCharacterRange(Range(21, 1), Range::notFound(), *view.textContainer());
    ASSERT_FALSE(rects.isEmpty());
    const QPoint point = view.viewRectFromContainerRect(rects.first()).center().toPoint();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, view.mapToGlobal(point));
    QApplication::sendEvent(&view, &click);

    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(firstItem, firstGuess);
    EXPECT_EQ(
        view.string(), QStringLiteral("The quick brown fox ") + firstGuess + QStringLiteral(" over the lazy dog."));
    QApplication::processEvents();
    EXPECT_EQ(view.undoManager()->undoMenuItemTitle(), QStringLiteral("Undo Spelling Correction"));
}

} // namespace
