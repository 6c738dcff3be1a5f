/*
 * Drives the look-up, encyclopaedia, sharing and speech commands of a text view, partly by calling
 * them directly and partly by filling menus and performing their items. A fixture swaps the
 * process-wide URL opener and beep handler for recorders, so a test reads what would have been
 * opened and how often a command refused, and puts the handlers back when it ends. The speech test
 * does the same with the shared synthesizer's engine. The word chosen from the selection feeds the
 * later tests, where a caret in trailing white space still has to reach the word before it.
 * Definition tests need WordNet data on the machine.
 */
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXDictionaryLookUp.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/SpeechSynthesizer.h"
#include "platform/appkit/Workspace.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/WordNet.h"
#include "support/ExternalTool.h"
#include "support/LanguageData.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrlQuery>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// Records what the view asks the speech engine to do.
class RecordingSpeechEngine : public platform::SpeechEngine {
public:
    // In call order, so a test can compare the whole list and also notice a text spoken once too
    // often.
    QStringList spoken;
    int stops = 0;
    bool speak(const QString& text) override
    {
        spoken.append(text);
        return true;
    }
    void stop() override { ++stops; }
    bool isSpeaking() const override { return false; }
};

// A view with a text, the opened URLs and beeps recorded.
struct LookUpFixture {
    JXBaseTextView view;
    QList<QUrl> opened;
    int beeps = 0;
    std::function<void()> previousBeep;
    // Both hooks capture this fixture by address, so it has to stay where it was built until the
    // destructor has taken them out again.
    explicit LookUpFixture(const QString& text = QString())
    {
        view.resize(400, 300);
        view.layoutManager()->setBackgroundLayoutEnabled(false);
        view.setString(text);
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            opened.append(url);
            // Reports the address as handled; nothing leaves the test process.
            return true;
        });
        // The handler that was in force is kept, which lets two fixtures be alive at once as long
        // as they end in reverse order.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    ~LookUpFixture()
    {
        // The opener is cleared rather than put back, unlike the beep handler, so an outer fixture
        // records no further URLs once an inner one has ended.
        platform::Workspace::setURLOpener(nullptr);
        platform::setBeepHandler(previousBeep);
    }
    // Searches depth first and returns the first match, testing an item before its submenu. The
    // recursion is needed because some commands, such as the speech ones, sit one level down.
    // Returns nullptr if no item has the action.
    platform::MenuItem* itemWithAction(platform::Menu& menu, const QString& action)
    {
        for (platform::MenuItem* item : menu.items()) {
            if (item->actionName().name() == action)
                return item;
            if (item->submenu()) {
                if (platform::MenuItem* inner = itemWithAction(*item->submenu(), action))
                    return inner;
            }
        }
        return nullptr;
    }
};

// A desktop application that takes "mailto:" addresses, for the length of a test.
struct MailHandlerScope {
    // Kept for the destructor, which removes this one file and leaves the folder in place.
    QString path;
    MailHandlerScope()
    {
        const QString folder
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
        // Creates missing parents too, and succeeds if the folder already exists.
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/plumener-test-mail.desktop");
        QFile file(path);
        // An expectation, not an assertion: the fatal kind returns from the function, which
        // GoogleTest does not allow in a constructor.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The MimeType line is what registers the entry for mailto addresses, and its command does
        // nothing if it is ever run. The file is closed and flushed when the local QFile goes out
        // of scope, so the entry is on disk before the test goes on.
        file.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=true %u\nMimeType=x-scheme-handler/mailto;\n");
    }
    ~MailHandlerScope() { QFile::remove(path); }
};

} // namespace

// A selection is returned as it stands, and a bare caret gives the word it touches or else the
// nearest one before it. The search never goes forward: in "  x" with the caret at 1 there is a
// word after the caret, yet the result is none.
TEST(JXBaseTextViewLookUpTest, LookUpStringIsTheSelectionOrTheWordAtOrBeforeTheInsertionPoint)
{
    struct Case {
        const char* text;
        Range selection;
        const char* expected; // nullptr: none
    };
    const Case cases[] = {
        {"", Range(0, 0), nullptr}, {"hello world", Range(2, 0), "hello"}, {"hello world", Range(6, 5), "world"},
        {"hello   ", Range(7, 0), "hello"}, // in the white space after a word
        {"hello\n\n", Range(6, 0), "hello"}, {"end", Range(3, 0), "end"}, // at the end of the text
        {"   ", Range(1, 0), nullptr}, {"  x", Range(1, 0), nullptr}, // white space before the first word
        {"tab\there", Range(1, 4), "ab\th"}, // drawing form keeps a tab
    };
    for (const Case& c : cases) {
        // A new view for each row, so no selection or text carries over from the row before.
        LookUpFixture f(QString::fromUtf8(c.text));
        f.view.setSelectedRange(c.selection);
        // A selection of Range(1, 4) in "tab\there" covers a, b, the tab and h, which shows that a
        // selection is not widened to whole words.
        const QString found = f.view.lookUpString();
        if (c.expected)
            EXPECT_EQ(found, QString::fromUtf8(c.expected)) << c.text;
        else
            EXPECT_TRUE(found.isNull()) << c.text << " gave " << found.toStdString();
    }
}

// Both "pt_BR" and "pt-BR" are cut to "pt", while "war" keeps its three letters, so the code is
// split at the separator and not after two characters. An empty list and "ga" both end at the
// English site.
TEST(JXBaseTextViewLookUpTest, EncyclopaediaAddressFollowsTheFirstLanguageAndEscapesTheWholeText)
{
    struct Case {
        QStringList languages;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {{"pt_BR", "en"}, "Saudade", "https://pt.wikipedia.org/wiki/Special:Search?search=Saudade"},
        {{"pt-BR"}, "x", "https://pt.wikipedia.org/wiki/Special:Search?search=x"},
        {{"ga"}, "x", "https://en.wikipedia.org/wiki/Special:Search?search=x"},
        {{}, "x", "https://en.wikipedia.org/wiki/Special:Search?search=x"},
        {{"war"}, "x", "https://war.wikipedia.org/wiki/Special:Search?search=x"},
        {{"en_GB"}, "R&D #1 50%+", "https://en.wikipedia.org/wiki/Special:Search?search=R%26D%20%231%2050%25%2B"},
        {{"de"}, "Straße", "https://de.wikipedia.org/wiki/Special:Search?search=Stra%C3%9Fe"},
    };
    for (const Case& c : cases) {
        // The text holds characters with a meaning of their own in a URL: an unescaped & would end
        // the value, # would start the fragment, and % would begin an escape.
        const QUrl url
            = JXBaseTextView::encyclopaediaSearchURLForString_languages(QString::fromUtf8(c.text), c.languages);
        // Compares the encoded bytes, because the readable form of a QUrl may show escapes decoded
        // and would hide a missing one.
        EXPECT_EQ(url.toEncoded(), QByteArray(c.expected)) << c.text;
    }
    // The escaped text comes back whole as the one query value.
    const QUrl url = JXBaseTextView::encyclopaediaSearchURLForString_languages(QStringLiteral("R&D"), {});
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), QStringLiteral("R&D"));
}

// In "alpha   beta gamma" Range(0, 5) is "alpha", Range(6, 2) is two of the spaces and Range(13,
// 5) is "gamma". The blank range adds neither text nor an empty line.
TEST(JXBaseTextViewLookUpTest, SharedTextSkipsBlankRangesAndJoinsTheOthersByLineFeeds)
{
    LookUpFixture f(QStringLiteral("alpha   beta gamma"));
    EXPECT_EQ(f.view.stringForSharingServices(), QStringLiteral("alpha   beta gamma")); // nothing selected
    f.view.setSelectedRanges({Range(0, 5), Range(6, 2), Range(13, 5)}, platform::SelectionAffinity::Downstream, false);
    EXPECT_EQ(f.view.stringForSharingServices(), QStringLiteral("alpha\ngamma"));
    // A selection of white space alone gives an empty string and does not fall back to the whole
    // text, as having no selection does.
    f.view.setSelectedRanges({Range(6, 2)}, platform::SelectionAffinity::Downstream, false);
    EXPECT_EQ(f.view.stringForSharingServices(), QString());
    // With nothing to share the command beeps once and opens no address.
    f.view.shareSelectedText(0);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(JXBaseTextViewLookUpTest, ShareMenuOffersEmailOnlyWhenTheDesktopHasAMailHandler)
{
    LookUpFixture f(QStringLiteral("One line\nand R&D #2"));
    {
        // Without a mail handler not even the separator is added, so the menu does not end in a
        // stray line.
        platform::Menu menu;
        f.view.addSharingServicesToMenu_superMenu(menu);
        EXPECT_EQ(menu.numberOfItems(), 0);
    }
    // Has to exist before the second menu is filled, since the item is offered according to the
    // handlers found at that time.
    MailHandlerScope mail;
    platform::Menu menu;
    f.view.addSharingServicesToMenu_superMenu(menu);
    ASSERT_EQ(menu.numberOfItems(), 2);
    EXPECT_TRUE(menu.itemAtIndex(0)->isSeparator());
    platform::MenuItem* share = menu.itemAtIndex(1);
    EXPECT_EQ(share->title(), QStringLiteral("Share"));
    ASSERT_TRUE(share->submenu());
    ASSERT_EQ(share->submenu()->numberOfItems(), 1);
    platform::MenuItem* email = share->submenu()->itemAtIndex(0);
    EXPECT_EQ(email->title(), QStringLiteral("Email"));
    EXPECT_TRUE(email->performAction());
    ASSERT_EQ(f.opened.size(), 1);
    EXPECT_EQ(f.opened.first().scheme(), QStringLiteral("mailto"));
    // Decoding the body gives back the line feed, the & and the #, so all three were escaped when
    // the address was built.
    EXPECT_EQ(QUrlQuery(f.opened.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
        QStringLiteral("One line\nand R&D #2"));
    // Services the desktop lacks beep.
    f.view.shareSelectedText(2);
    // The count covers the whole test, so one beep also shows that the Email item made none.
    EXPECT_EQ(f.beeps, 1);
}

TEST(JXBaseTextViewLookUpTest, SpeechItemsReachTheSpeechEngine)
{
    auto engine = std::make_unique<RecordingSpeechEngine>();
    // Taken before the move, which hands over ownership but leaves the object at the same address.
    // The pointer is good until the previous engine is put back.
    RecordingSpeechEngine* recording = engine.get();
    // The synthesizer is shared by the whole process, so the engine it had is kept and returned to
    // it at the end.
    auto previous = platform::SpeechSynthesizer::shared().setEngine(std::move(engine));
    {
        // The inner block destroys the view and menu while the recording engine is still
        // installed.
        LookUpFixture f(QStringLiteral("Read this aloud."));
        platform::Menu menu;
        f.view.addSpeechSubmenuToMenu(menu);
        ASSERT_EQ(menu.numberOfItems(), 1);
        EXPECT_EQ(menu.itemAtIndex(0)->title(), QStringLiteral("Speech"));
        platform::MenuItem* start = f.itemWithAction(menu, QStringLiteral("startSpeaking"));
        platform::MenuItem* stop = f.itemWithAction(menu, QStringLiteral("stopSpeaking"));
        ASSERT_TRUE(start && stop);
        EXPECT_EQ(start->title(), QStringLiteral("Start Speaking"));
        EXPECT_TRUE(start->performAction()); // nothing selected: all of it
        // Range(5, 4) is "this". The item created earlier is performed again, so the text is read
        // when the command runs and not when the menu is built.
        f.view.setSelectedRange(Range(5, 4));
        EXPECT_TRUE(start->performAction());
        // Only the difference is checked, so stops made while starting do not matter.
        const int stopsBefore = recording->stops;
        EXPECT_TRUE(stop->performAction());
        EXPECT_EQ(recording->stops, stopsBefore + 1);
        // The complete list: two starts gave two texts, and stopping added none.
        EXPECT_EQ(recording->spoken, (QStringList {QStringLiteral("Read this aloud."), QStringLiteral("this")}));
        EXPECT_EQ(f.beeps, 0);
    }
    platform::SpeechSynthesizer::shared().setEngine(std::move(previous));
}

TEST(JXBaseTextViewLookUpTest, LookUpItemsSearchTheWebAndTheEncyclopaediaAndAreDisabledWithoutAWord)
{
    LookUpFixture f(QStringLiteral("zebra  "));
    // The caret stands between the two trailing spaces, so the items have to find "zebra" before
    // it.
    f.view.setSelectedRange(Range(6, 0));
    platform::Menu menu;
    f.view.addLookUpItemsToMenu(menu);
    QStringList titles;
    for (platform::MenuItem* item : menu.items())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    ASSERT_EQ(titles.size(), 5);
    EXPECT_EQ(titles.at(0), QStringLiteral("Look Up in Dictionary and Thesaurus"));
    EXPECT_EQ(titles.at(1), QStringLiteral("-"));
    EXPECT_EQ(titles.at(2), QStringLiteral("Search with Spotlight"));
    // Just the beginning is checked, because the rest of the title depends on the search engine in
    // use.
    EXPECT_TRUE(titles.at(3).startsWith(QStringLiteral("Search with ")));
    EXPECT_EQ(titles.at(4), QStringLiteral("Search in Wikipedia"));

    EXPECT_FALSE(menu.itemAtIndex(2)->validate()); // no desktop search to send it to
    EXPECT_TRUE(menu.itemAtIndex(3)->performAction());
    EXPECT_TRUE(menu.itemAtIndex(4)->performAction());
    ASSERT_EQ(f.opened.size(), 2);
    // The search address is checked for the word alone, for the same reason as the title.
    EXPECT_TRUE(f.opened.at(0).toString().contains(QStringLiteral("zebra")));
    EXPECT_TRUE(f.opened.at(1).toString().contains(QStringLiteral("wikipedia.org/wiki/Special:Search?search=zebra")));

    // From here the hooks point to this second fixture, so later beeps and addresses are counted
    // in it and not in the first one.
    LookUpFixture empty;
    platform::Menu emptyMenu;
    empty.view.addLookUpItemsToMenu(emptyMenu);
    // Separators are left out, since they carry no command to validate.
    for (platform::MenuItem* item : emptyMenu.items())
        EXPECT_FALSE(!item->isSeparator() && item->validate()) << item->title().toStdString();
    // Called directly, past the disabled items: each of the three commands has to refuse by
    // itself, with one beep apiece and no address opened.
    empty.view.lookUpSelectedRangeInWikipedia();
    empty.view.lookUpSelectedRangeInDictionary();
    empty.view.lookUpSelectedRangeInPopover();
    EXPECT_EQ(empty.beeps, 3);
    EXPECT_TRUE(empty.opened.isEmpty());
}

// Separates two kinds of failure: a word missing from an installed dictionary, and a language with
// no dictionary at all. Each has its own message.
TEST(JXBaseTextViewLookUpTest, DefinitionsComeFromWordNetAndTheThesaurusOrSaySoWhenTheLanguageHasNone)
{
    if (!wordNetInstalled())
        SKIP_OR_FAIL_IN_CI() << "wordnet-base is not installed";
    // The plural has to be reduced to "dog" before the gloss can be found.
    const QString dogs
        = JXDictionaryLookUp::definitionHTMLForString_language(QStringLiteral("dogs"), QStringLiteral("en_US"));
    EXPECT_TRUE(dogs.contains(QStringLiteral("domesticated"))) << dogs.toStdString(); // the gloss of dog
    EXPECT_TRUE(dogs.contains(QStringLiteral("noun")));
    const QString dog
        = JXDictionaryLookUp::definitionHTMLForString_language(QStringLiteral("dog"), QStringLiteral("en_US"));
    EXPECT_TRUE(dog.contains(QStringLiteral("Canis familiaris"))) << dog.toStdString(); // a synonym

    const QString unknown
        = JXDictionaryLookUp::definitionHTMLForString_language(QStringLiteral("xqzzy"), QStringLiteral("en_US"));
    EXPECT_TRUE(unknown.contains(QStringLiteral("No entries found"))) << unknown.toStdString();
    const QString breton
        = JXDictionaryLookUp::definitionHTMLForString_language(QStringLiteral("ki"), QStringLiteral("br_FR"));
    EXPECT_TRUE(breton.contains(QStringLiteral("No dictionary or thesaurus is installed"))) << breton.toStdString();
}

TEST(JXBaseTextViewLookUpTest, PopoverShowsAtTheSelectedWordAndThePanelShowsTheSameDefinitions)
{
    if (!wordNetInstalled())
        SKIP_OR_FAIL_IN_CI() << "wordnet-base is not installed";
    LookUpFixture f(QStringLiteral("The quick fox jumps."));
    f.view.show();
    // Range(10, 3) is "fox" in "The quick fox jumps."
    f.view.setSelectedRange(Range(10, 3));
    f.view.lookUpSelectedRangeInPopover();
    // The popover is found as a child of the view, so this also checks which object it hangs from.
    auto* popover = f.view.findChild<platform::Popover*>();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    // Gives null for a content view of another class, which the assertion below catches before the
    // pointer is used.
    auto* browser = qobject_cast<QTextBrowser*>(popover->contentView());
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("fox"))) << browser->toPlainText().toStdString();
    popover->close();

    f.view.lookUpSelectedRangeInDictionary();
    JXDictionaryPanelController& panel = JXDictionaryPanelController::sharedInstance();
    ASSERT_TRUE(panel.window());
    EXPECT_TRUE(panel.window()->isVisible());
    EXPECT_EQ(panel.window()->windowTitle(), QStringLiteral("Look Up in Dictionary and Thesaurus"));
    // A phrase from the gloss of fox, so the panel received a definition and not merely the word.
    EXPECT_TRUE(panel.shownHTML().contains(QStringLiteral("alert carnivorous mammal")))
        << panel.shownHTML().toStdString();
    // The panel is a shared instance that outlives this test, so its window is closed here.
    panel.window()->close();
    EXPECT_EQ(f.beeps, 0);
}
