/*
 * Runs the project statistics dialog: it builds the window on first use, counts the draft and the
 * selection, and shows figures and word frequencies for each. Opening and option changes both lead
 * to reloadStatistics, which either counts the documents' own texts or has the draft compiled and
 * pages laid out. Either way the plain texts stay in m_compiledText and m_selectedText, from which
 * a frequency table is made when it is shown. m_optionsChanged marks the figures as out of date
 * until the next count, and closeSheet hands the options to the project to be restored later.
 */
#include "app/statisticssheets/PLMProjectStatisticsSheetController.h"

#include "framework/controls/JXFrequencyBarView.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/MutableAttributedString.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using platform::localized;

namespace plmstatisticssheet {

// The figure fields of a tab, in their order, with their labels.
const struct {
    // Put after "draft" or "selection" to make the label's object name and its key in m_fields,
    // such as "draftWordsField". fillFields uses the same names, so a change here has to be made
    // there too.
    const char* name;
    const char* label;
} figureFields[] = {{"WordsField", "Words:"}, {"CharactersField", "Characters:"},
    {"CharactersNoSpacesField", "Characters (no spaces):"}, {"ParagraphsField", "Paragraphs:"},
    {"SentencesField", "Sentences:"}, {"AvgParaLenField", "Average paragraph length:"},
    {"AvgSentenceLenField", "Average sentence length:"}, {"DocCountField", "Documents:"},
    {"AvgDocLenField", "Average document length:"}, {"MaxDocLenField", "Longest document:"},
    {"MinDocLenField", "Shortest document:"}, {"PagesPaperbackField", "Paperback pages:"},
    {"PagesPrintedField", "Printed pages:"}, {"ReadingTimeField", "Reading time:"}};

// Groups digits by the default locale, so 12345 shows as 12,345 in US English. The result is for
// display; sorting and copying use the raw number.
QString count(qint64 number)
{
    return QLocale().toString(number);
}

} // namespace plmstatisticssheet

using namespace plmstatisticssheet;

PLMProjectStatisticsSheetController::PLMProjectStatisticsSheetController(PLMStatisticsProjectPort& project)
    : m_project(project)
{
}

PLMProjectStatisticsSheetController::~PLMProjectStatisticsSheetController()
{
    // The dialog has the project's window as parent and may already be gone with it; the pointer
    // is then null and the delete does nothing.
    delete m_window.data();
}

QString PLMProjectStatisticsSheetController::ignoreListPath()
{
    return QDir(JXFileManagerExtensions::processesApplicationSupportFolder(false))
        .filePath(QStringLiteral("word_frequency_ignore_list.txt"));
}

// Methods that touch the controls call this first, since none of them exists before windowDidLoad
// has run.
QDialog* PLMProjectStatisticsSheetController::window()
{
    if (!m_window)
        windowDidLoad();
    return m_window.data();
}

void PLMProjectStatisticsSheetController::windowDidLoad()
{
    // Assigned before anything else, so a call to window() during the building returns this dialog
    // instead of starting a second one.
    m_window = new QDialog(m_project.sheetParentWindow());
    m_window->setObjectName(QStringLiteral("ProjectStatistics"));
    m_window->setWindowTitle(localized("Project Statistics"));
    auto* layout = new QVBoxLayout(m_window.data());
    m_statisticsTypePopup = new QComboBox(m_window.data());
    m_statisticsTypePopup->addItem(localized("Fast Statistics"));
    m_statisticsTypePopup->addItem(localized("Compiled Statistics (with Printed Pages)"));
    layout->addWidget(m_statisticsTypePopup);
    // activated reports a choice by the user and not setCurrentIndex, so restoring options or
    // falling back to fast counting in code starts no count of its own.
    connect(m_statisticsTypePopup, &QComboBox::activated, this, [this] { reloadStatistics(); });
    m_tabView = new QTabWidget(m_window.data());
    layout->addWidget(m_tabView);

    // Builds the draft and the selection tab alike. The toggle, table and model come in as
    // references to members, which this fills for the later methods.
    const auto countsTab = [this](const QString& prefix, const char* title, QPointer<QPushButton>& toggle,
                               QPointer<QTableView>& table, QPointer<QStandardItemModel>& model) {
        auto* tab = new QWidget(m_tabView);
        tab->setObjectName(prefix.toUpper());
        auto* tabLayout = new QVBoxLayout(tab);
        auto* grid = new QFormLayout;
        for (const auto& field : figureFields) {
            auto* label = new QLabel(tab);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            const QString name = prefix + QLatin1String(field.name);
            label->setObjectName(name);
            m_fields.insert(name, label);
            grid->addRow(localized(field.label), label);
        }
        tabLayout->addLayout(grid);
        toggle = new QPushButton(localized("Word Frequency"), tab);
        toggle->setCheckable(true);
        tabLayout->addWidget(toggle);
        model = new QStandardItemModel(0, 3, tab);
        model->setHorizontalHeaderLabels({localized("Word"), localized("Count"), localized("Frequency")});
        // Sorts by the raw values under Qt::UserRole. By the displayed text, "1,200" would sort
        // below "300".
        model->setSortRole(Qt::UserRole);
        table = new QTableView(tab);
        table->setModel(model);
        // The third column is drawn by its own delegate, which is why updateFrequencyTable stores
        // an unformatted number there.
        table->setItemDelegateForColumn(2, new JXFrequencyCell(table));
        table->setSortingEnabled(true);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        // Hidden until the toggle is pressed, so the words are not analysed for a table that
        // nobody has opened.
        table->hide();
        tabLayout->addWidget(table);
        m_tabView->addTab(tab, localized(title));
    };
    countsTab(QStringLiteral("draft"), "Draft", m_draftFrequencyToggleButton, m_draftFrequencyTable,
        m_draftWordFreqController);
    countsTab(QStringLiteral("selection"), "Selection", m_selectionFrequencyToggleButton, m_selectionFrequencyTable,
        m_selectionWordFreqController);
    connect(m_draftFrequencyToggleButton, &QPushButton::toggled, this,
        [this](bool on) { setDraftWordFrequencyVisible(on); });
    connect(m_selectionFrequencyToggleButton, &QPushButton::toggled, this,
        [this](bool on) { setSelectionWordFrequencyVisible(on); });

    auto* options = new QWidget(m_tabView);
    options->setObjectName(QStringLiteral("OPTIONS"));
    auto* form = new QFormLayout(options);
    // Makes a check box whose changes only mark the figures as out of date. toggled fires for
    // setChecked as well, so restoring options can set the mark too; the count on opening clears
    // it.
    const auto box = [this, options, form](QPointer<QCheckBox>& button, const char* title) {
        button = new QCheckBox(localized(title), options);
        form->addRow(button);
        connect(button, &QCheckBox::toggled, this, [this] { m_optionsChanged = true; });
    };
    box(m_currentCompileGroupOnlyButton, "Count current compile group only");
    box(m_countDraftFootnotesButton, "Count footnotes in draft statistics");
    // The data values 0, 1 and 2 are what selectionDocuments tests. They equal the positions,
    // which applySavedOptions relies on when it uses the saved value as an index.
    m_optionsMatrix = new QComboBox(options);
    m_optionsMatrix->addItem(localized("All selected documents"), 0);
    m_optionsMatrix->addItem(localized("Only documents included in compile"), 1);
    m_optionsMatrix->addItem(localized("Only documents excluded from compile"), 2);
    form->addRow(localized("Selection counts:"), m_optionsMatrix);
    connect(m_optionsMatrix, &QComboBox::activated, this, [this] { m_optionsChanged = true; });
    box(m_includeSubdocsButton, "Include subdocuments");
    box(m_excludeAnnotationsButton, "Exclude inline annotations");
    box(m_excludeFootnotesButton, "Exclude footnotes");
    auto* paperback = new QHBoxLayout;
    m_wordsOrCharsPerPaperbackPageTextField = new QLineEdit(QString::number(m_wordsOrCharsPerPaperbackPage), options);
    // The line edit holds back editingFinished until this accepts the text, so the handler below
    // gets a number from 1 to 1000000.
    m_wordsOrCharsPerPaperbackPageTextField->setValidator(
        new QIntValidator(1, 1000000, m_wordsOrCharsPerPaperbackPageTextField));
    m_paperbackPageUnitsPopUpButton = new QComboBox(options);
    m_paperbackPageUnitsPopUpButton->addItem(localized("words"), 0);
    m_paperbackPageUnitsPopUpButton->addItem(localized("characters"), 1);
    paperback->addWidget(m_wordsOrCharsPerPaperbackPageTextField);
    paperback->addWidget(m_paperbackPageUnitsPopUpButton);
    form->addRow(localized("Paperback page:"), paperback);
    connect(m_wordsOrCharsPerPaperbackPageTextField, &QLineEdit::editingFinished, this, [this] {
        const qint64 size = m_wordsOrCharsPerPaperbackPageTextField->text().toLongLong();
        // editingFinished also comes when the field merely loses focus, and an unchanged number
        // should not cause another count.
        if (size != m_wordsOrCharsPerPaperbackPage) {
            setWordsOrCharsPerPaperbackPage(size);
            m_optionsChanged = true;
        }
    });
    connect(m_paperbackPageUnitsPopUpButton, &QComboBox::activated, this, [this] { m_optionsChanged = true; });
    auto* ignoreList = new QPushButton(localized("Edit Word Frequency Ignore List..."), options);
    form->addRow(ignoreList);
    connect(ignoreList, &QPushButton::clicked, this, [this] { showWordFrequencyIgnoreList(); });
    m_tabView->addTab(options, localized("Options"));
    // Connected after all tabs are added, since adding the first one already changes the current
    // tab. Several changes made among the options cost a single count, taken when the user moves
    // to another tab.
    connect(m_tabView, &QTabWidget::currentChanged, this, [this](int index) {
        // Leaving the options with changes counts again.
        if (m_tabView->widget(index)->objectName() == QLatin1String("OPTIONS"))
            return;
        if (m_optionsChanged)
            reloadStatistics();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_window.data());
    layout->addWidget(buttons);
    // A Close button has the reject role, so pressing it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { closeSheet(); });
    auto* copyShortcut = new QAction(m_window.data());
    copyShortcut->setShortcut(QKeySequence::Copy);
    m_window->addAction(copyShortcut);
    connect(copyShortcut, &QAction::triggered, this, [this] { copy(); });

    // Comes last because it writes to controls from every part of the window.
    applySavedOptions();
}

void PLMProjectStatisticsSheetController::applySavedOptions()
{
    // Without a saved state the defaults set while building stay. In a saved state a missing flag
    // reads as false, so one without "useFastStats" selects compiled counting.
    const QVariantMap saved = m_project.UIStateForKey(autosaveName).toMap();
    if (saved.isEmpty())
        return;
    const auto flag = [&saved](const char* key) { return saved.value(QString::fromLatin1(key)).toBool(); };
    m_statisticsTypePopup->setCurrentIndex(flag("useFastStats") ? 0 : 1);
    m_currentCompileGroupOnlyButton->setChecked(flag("currentCompileGroupOnly"));
    m_countDraftFootnotesButton->setChecked(flag("countDraftFootnotes"));
    m_includeSubdocsButton->setChecked(flag("includeSubdocs"));
    m_excludeAnnotationsButton->setChecked(flag("excludeAnnots"));
    m_excludeFootnotesButton->setChecked(flag("excludeFN"));
    // Keeps the index within the three entries: a saved 7 selects the last, a saved -1 the first.
    m_optionsMatrix->setCurrentIndex(
        int(std::clamp<qint64>(saved.value(QStringLiteral("options")).toLongLong(), 0, 2)));
    // 0 also stands for a missing value and leaves the present size alone. A negative one goes
    // through the setter and becomes 350.
    if (const qint64 size = saved.value(QStringLiteral("wordsOrCharsPerPaperbackPage")).toLongLong(); size != 0)
        setWordsOrCharsPerPaperbackPage(size);
    m_paperbackPageUnitsPopUpButton->setCurrentIndex(flag("paperbackCountUsesChars") ? 1 : 0);
}

// Writes the keys applySavedOptions reads, so both must change together. Reads the controls
// directly and therefore needs the window to have been built.
QVariantMap PLMProjectStatisticsSheetController::optionsDictionary() const
{
    return {{QStringLiteral("useFastStats"), countsFast() ? 1 : 0},
        {QStringLiteral("currentCompileGroupOnly"), m_currentCompileGroupOnlyButton->isChecked() ? 1 : 0},
        {QStringLiteral("countDraftFootnotes"), m_countDraftFootnotesButton->isChecked() ? 1 : 0},
        {QStringLiteral("includeSubdocs"), m_includeSubdocsButton->isChecked() ? 1 : 0},
        {QStringLiteral("excludeAnnots"), m_excludeAnnotationsButton->isChecked() ? 1 : 0},
        {QStringLiteral("excludeFN"), m_excludeFootnotesButton->isChecked() ? 1 : 0},
        {QStringLiteral("options"), m_optionsMatrix->currentData().toLongLong()},
        {QStringLiteral("wordsOrCharsPerPaperbackPage"),
            m_wordsOrCharsPerPaperbackPage < 1 ? 350 : m_wordsOrCharsPerPaperbackPage},
        {QStringLiteral("paperbackCountUsesChars"), m_paperbackPageUnitsPopUpButton->currentData().toLongLong() == 1}};
}

// Before the window exists there is no popup to ask, and the answer is the fast way, the popup's
// first entry.
bool PLMProjectStatisticsSheetController::countsFast() const
{
    return !m_statisticsTypePopup || m_statisticsTypePopup->currentIndex() == 0;
}

// Moves the popup without counting; the figures change with the next reloadStatistics.
void PLMProjectStatisticsSheetController::setCountsFast(bool fast)
{
    window();
    m_statisticsTypePopup->setCurrentIndex(fast ? 0 : 1);
}

// Sizes below 1 become 350, which keeps zero out of the page calculation. The corrected number is
// written back to the field, and since setText does not emit editingFinished, this doesn't come
// round again.
void PLMProjectStatisticsSheetController::setWordsOrCharsPerPaperbackPage(qint64 size)
{
    m_wordsOrCharsPerPaperbackPage = size < 1 ? 350 : size;
    if (m_wordsOrCharsPerPaperbackPageTextField)
        m_wordsOrCharsPerPaperbackPageTextField->setText(QString::number(m_wordsOrCharsPerPaperbackPage));
}

// --- Showing and closing ------------------------------------------------------------------------------------------

void PLMProjectStatisticsSheetController::orderFront()
{
    window();
    // Done before didBeginSheet, which asks the project for its compilable documents.
    m_project.clearCachedCompileGroup();
    // The window flags are passed along because setParent without them would turn the dialog into
    // a plain child widget inside the parent. Moving it also hides it, so show has to follow.
    if (QWidget* parent = m_project.sheetParentWindow(); parent && m_window->parentWidget() != parent)
        m_window->setParent(parent, m_window->windowFlags());
    // Set while the dialog is still hidden, since a change of modality has no effect on a visible
    // window.
    m_window->setWindowModality(Qt::WindowModal);
    m_window->show();
    m_window->raise();
    didBeginSheet();
}

// Falls back to fast counting for a long draft, so that opening the sheet doesn't start a long
// compile. The test is made at opening only: a user who then picks compiled statistics gets them
// whatever the length.
void PLMProjectStatisticsSheetController::didBeginSheet()
{
    window();
    if (!countsFast() && useFastStatistics())
        m_statisticsTypePopup->setCurrentIndex(0);
    reloadStatistics();
}

// Hides the window and keeps it, so controls, figures and texts are still there at the next
// opening. The options are saved as they stand, including a switch to fast counting made by
// didBeginSheet.
void PLMProjectStatisticsSheetController::closeSheet()
{
    if (!m_window)
        return;
    m_project.setUIElementState_forKey(optionsDictionary(), autosaveName);
    m_window->hide();
}

void PLMProjectStatisticsSheetController::reloadStatistics()
{
    window();
    if (countsFast())
        reloadStatisticsWithoutPrintedCounts();
    else
        reloadAllStatistics();
}

// --- Counting ---------------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMProjectStatisticsSheetController::draftList()
{
    // The compile group option narrows the draft here, for both ways of counting and for the
    // length test in useFastStatistics.
    return m_project.compilableBinderDocuments(m_currentCompileGroupOnlyButton->isChecked());
}

bool PLMProjectStatisticsSheetController::useFastStatistics()
{
    window();
    qint64 words = 0;
    // Stops at the first document that takes the sum past the threshold, so a very long draft is
    // not counted to its end. A draft of exactly the threshold does not count as long.
    for (const PLMBinderDocumentPointer& item : draftList()) {
        words += m_project.wordCountForBinderDocument(item);
        if (words > fastStatisticsThreshold)
            return true;
    }
    return false;
}

// Lists each document once, in the order first met: a selected item, then its descendants if
// wanted. With a folder and its chapter both selected and subdocuments on, the chapter is met
// twice but counted once.
PLMBinderDocumentList PLMProjectStatisticsSheetController::selectionDocuments() const
{
    const qint64 tag = m_optionsMatrix->currentData().toLongLong();
    const bool subdocuments = m_includeSubdocsButton->isChecked();
    PLMBinderDocumentList list;
    // Documents are told apart by object, not by title or content.
    QSet<const PLMBinderDocument*> seen;
    const auto take = [&](const PLMBinderDocumentPointer& item) {
        if (item && !seen.contains(item.get())) {
            seen.insert(item.get());
            list.append(item);
        }
    };
    for (const PLMBinderDocumentPointer& item : m_project.selectedBinderDocuments()) {
        if (!item)
            continue;
        // The item's own inclusion decides only about the item. With tag 1, a selected folder left
        // out of compile is skipped, yet its included descendants are still gathered below.
        if (tag == 0 || (tag == 1 && item->includeInExport()) || (tag == 2 && !item->includeInExport()))
            take(item);
        if (!subdocuments)
            continue;
        const PLMBinderDocumentList descendants = tag == 1 ? item->exportableDescendants()
            : tag == 2                                     ? item->unexportableDescendants()
                                                           : item->binderDescendants();
        // The item had its own test above and must not come in again through its list of
        // descendants.
        for (const PLMBinderDocumentPointer& descendant : descendants)
            if (descendant != item)
                take(descendant);
    }
    return list;
}

// Counts every document's text on its own and adds the figures up, with no compile and no page
// layout. The frequency arrays are dropped first because they belong to the old texts.
void PLMProjectStatisticsSheetController::reloadStatisticsWithoutPrintedCounts()
{
    // Override cursors stack, so each needs its restore. An early return between the two would
    // leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_compiledText.clear();
    m_selectedText.clear();
    m_draftFrequencies.clear();
    m_selectionFrequencies.clear();
    m_draftFrequenciesMade = m_selectionFrequenciesMade = false;
    m_draftTotals = PLMStatisticsTotals();
    m_selectionTotals = PLMStatisticsTotals();

    const bool footnotes = m_countDraftFootnotesButton->isChecked();
    QStringList draftTexts;
    for (const PLMBinderDocumentPointer& item : draftList()) {
        // Inline annotations are left out of the draft in any case, while footnotes follow their
        // option. The last argument means exclude and the check box means count, hence the
        // negation.
        const QString text = m_project.textForCounting(item, true, !footnotes).string();
        m_draftTotals.addDocument(PLMTextFigures::forString(text));
        draftTexts.append(text);
    }
    // A line feed between the documents, so that the last word of one and the first of the next stay two.
    m_compiledText = draftTexts.join(QLatin1Char('\n'));

    const bool excludeAnnotations = m_excludeAnnotationsButton->isChecked();
    const bool excludeFootnotes = m_excludeFootnotesButton->isChecked();
    QStringList selectionTexts;
    for (const PLMBinderDocumentPointer& item : selectionDocuments()) {
        const QString text = m_project.textForCounting(item, excludeAnnotations, excludeFootnotes).string();
        // Figures come from the single texts and not from the joined one, so the line feeds
        // between documents are not counted as characters.
        m_selectionTotals.addDocument(PLMTextFigures::forString(text));
        selectionTexts.append(text);
    }
    m_selectedText = selectionTexts.join(QLatin1Char('\n'));

    m_draftPrintedPages = 0;
    // Printed pages are not worked out on this path, so the field shows 0 and is greyed.
    fillFields(QStringLiteral("draft"), m_draftTotals, QStringLiteral("0"), false);
    fillFields(QStringLiteral("selection"), m_selectionTotals, QStringLiteral("0"), false);
    QApplication::restoreOverrideCursor();
    // A table that is open is refilled at once; a closed one waits until setWordFrequencyVisible
    // shows it.
    if (m_draftFrequencyToggleButton->isChecked())
        updateFrequencyTable(true);
    if (m_selectionFrequencyToggleButton->isChecked())
        updateFrequencyTable(false);
    m_optionsChanged = false;
}

// Takes the draft's figures from the compiled text, so they can differ from the sum of its
// documents. The selection is not compiled: its documents are counted singly, as on the fast path,
// and joined for the page count.
void PLMProjectStatisticsSheetController::reloadAllStatistics()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_draftFrequencies.clear();
    m_selectionFrequencies.clear();
    m_draftFrequenciesMade = m_selectionFrequenciesMade = false;
    m_draftTotals = PLMStatisticsTotals();
    m_selectionTotals = PLMStatisticsTotals();

    const bool footnotes = m_countDraftFootnotesButton->isChecked();
    const PLMBinderDocumentList items = draftList();
    const PLMCompiledStatistics compiled = m_project.compiledStatistics(items, footnotes);
    m_compiledText = compiled.text.string();
    // Filled by position, so the order must stay that of the members of PLMTextFigures.
    m_draftTotals.figures = {
        compiled.words, compiled.characters, compiled.charactersWithoutSpaces, compiled.paragraphs, compiled.sentences};
    // The compiled text is one piece, so the longest, shortest and average document lengths are
    // taken from the documents' own texts.
    for (const PLMBinderDocumentPointer& item : items)
        m_draftTotals.addDocumentLength(
            PLMStatisticsFigures::wordCountForString(m_project.textForCounting(item, true, !footnotes).string()));

    const bool excludeAnnotations = m_excludeAnnotationsButton->isChecked();
    const bool excludeFootnotes = m_excludeFootnotesButton->isChecked();
    // Keeps the attributes of the texts for the page layout; the frequency table works from the
    // plain text gathered beside it.
    platform::MutableAttributedString joined;
    QStringList plainTexts;
    bool first = true;
    for (const PLMBinderDocumentPointer& item : selectionDocuments()) {
        const platform::AttributedString text = m_project.textForCounting(item, excludeAnnotations, excludeFootnotes);
        m_selectionTotals.addDocument(PLMTextFigures::forString(text.string()));
        if (!first)
            joined.append(platform::AttributedString(QStringLiteral("\n")));
        joined.append(text);
        first = false;
        plainTexts.append(m_project.textStringForBinderDocument(item));
    }
    m_selectedText = plainTexts.join(QLatin1Char('\n'));

    // Skips the layout for texts above the limit and returns a notice instead of a number, leaving
    // the page variable as it was. A text of exactly the limit is still laid out.
    const auto printed = [this](const platform::AttributedString& text, qint64 words, qint64* pages) {
        if (words > printedPagesLimit)
            return localized("- Not Calculated -");
        *pages = m_project.printedPageCount(text);
        return count(*pages);
    };
    qint64 selectionPages = 0;
    const QString draftPrinted = printed(compiled.text, m_draftTotals.figures.words, &m_draftPrintedPages);
    const QString selectionPrinted = printed(joined, m_selectionTotals.figures.words, &selectionPages);
    // The last argument repeats the limit test made in printed, so that the notice appears greyed
    // and a real page count does not. The two tests have to stay the same.
    fillFields(QStringLiteral("draft"), m_draftTotals, draftPrinted, m_draftTotals.figures.words <= printedPagesLimit);
    fillFields(QStringLiteral("selection"), m_selectionTotals, selectionPrinted,
        m_selectionTotals.figures.words <= printedPagesLimit);
    QApplication::restoreOverrideCursor();
    if (m_draftFrequencyToggleButton->isChecked())
        updateFrequencyTable(true);
    if (m_selectionFrequencyToggleButton->isChecked())
        updateFrequencyTable(false);
    m_optionsChanged = false;
}

// Writes the figures of one tab, chosen by the prefix. Both ways of counting end here, so they
// differ in the numbers and the printed pages but not in what is shown.
void PLMProjectStatisticsSheetController::fillFields(
    const QString& prefix, const PLMStatisticsTotals& totals, const QString& printedPages, bool printedEnabled)
{
    const PLMTextFigures& f = totals.figures;
    const bool perPageInCharacters = m_paperbackPageUnitsPopUpButton->currentData().toLongLong() == 1;
    // A name without a label is passed over silently, so a misspelt one shows up only as a field
    // that stays empty.
    const auto set = [&](const char* name, const QString& text) {
        if (QLabel* field = m_fields.value(prefix + QLatin1String(name)))
            field->setText(text);
    };
    set("WordsField", count(f.words));
    set("CharactersField", count(f.characters));
    set("CharactersNoSpacesField", count(f.charactersWithoutSpaces));
    set("ParagraphsField", count(f.paragraphs));
    set("SentencesField", count(f.sentences));
    set("AvgParaLenField", count(totals.averageParagraphLength()));
    set("AvgSentenceLenField", count(totals.averageSentenceLength()));
    set("DocCountField", count(totals.documents));
    set("AvgDocLenField", count(totals.averageDocumentLength()));
    set("MaxDocLenField", count(totals.longestDocument));
    set("MinDocLenField", count(totals.shortestDocument));
    set("PagesPaperbackField",
        count(PLMStatisticsFigures::paperbackPages(f.characters, m_wordsOrCharsPerPaperbackPage, perPageInCharacters)));
    set("PagesPrintedField", printedPages);
    set("ReadingTimeField", PLMStatisticsFigures::readingTimeStringForWordCount(f.words));
    if (QLabel* field = m_fields.value(prefix + QStringLiteral("PagesPrintedField")))
        field->setEnabled(printedEnabled);
}

// Takes the full name with its prefix, such as "selectionDocCountField". An unknown name, or a
// window not yet built, gives an empty string.
QString PLMProjectStatisticsSheetController::fieldText(const QString& name) const
{
    const QLabel* field = m_fields.value(name);
    return field ? field->text() : QString();
}

// --- Word frequency -------------------------------------------------------------------------------------------------

QSet<QString> PLMProjectStatisticsSheetController::wordsToIgnore() const
{
    // Read afresh whenever a frequency array is made, so an edited list needs no other notice. A
    // file that can't be opened means that no word is ignored.
    QFile file(ignoreListPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PLMStatisticsFigures::wordsToIgnoreFromText(QString::fromUtf8(file.readAll()));
}

// Makes the array of words once per count and keeps it, so hiding and showing the table again only
// refills the model. Each refill ends sorted by count with the highest first, whatever order the
// user had chosen before.
void PLMProjectStatisticsSheetController::updateFrequencyTable(bool draft)
{
    // References to the members of the chosen side, so setting them below updates the cache
    // itself.
    bool& made = draft ? m_draftFrequenciesMade : m_selectionFrequenciesMade;
    QList<PLMWordFrequencyRow>& rows = draft ? m_draftFrequencies : m_selectionFrequencies;
    if (!made) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        rows
            = PLMStatisticsFigures::wordFrequencyArrayForText(draft ? m_compiledText : m_selectedText, wordsToIgnore());
        QApplication::restoreOverrideCursor();
        made = true;
    }
    QStandardItemModel* model = draft ? m_draftWordFreqController : m_selectionWordFreqController;
    model->removeRows(0, model->rowCount());
    model->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const PLMWordFrequencyRow& row = rows.at(i);
        auto* word = new QStandardItem(row.word);
        word->setData(row.word, Qt::UserRole);
        // Shows the grouped number but keeps the raw one under Qt::UserRole, which both the sort
        // and copy read.
        auto* number = new QStandardItem(count(row.count));
        number->setData(row.count, Qt::UserRole);
        auto* frequency = new QStandardItem;
        frequency->setData(row.frequency, Qt::DisplayRole);
        frequency->setData(row.frequency, Qt::UserRole);
        model->setItem(i, 0, word);
        model->setItem(i, 1, number);
        model->setItem(i, 2, frequency);
    }
    (draft ? m_draftFrequencyTable : m_selectionFrequencyTable)->sortByColumn(1, Qt::DescendingOrder);
}

void PLMProjectStatisticsSheetController::setDraftWordFrequencyVisible(bool visible)
{
    setWordFrequencyVisible(true, visible);
}

void PLMProjectStatisticsSheetController::setSelectionWordFrequencyVisible(bool visible)
{
    setWordFrequencyVisible(false, visible);
}

void PLMProjectStatisticsSheetController::setWordFrequencyVisible(bool draft, bool visible)
{
    // The setters for either side may be called before the window has been shown, and the toggle
    // is needed next.
    window();
    QPushButton* toggle = draft ? m_draftFrequencyToggleButton : m_selectionFrequencyToggleButton;
    // setChecked emits toggled, which enters this method again. The button has its new state by
    // then, so the inner call skips this step and the recursion ends there. The outer call then
    // fills the table a second time, cheaply, as the array is already made.
    if (toggle->isChecked() != visible)
        toggle->setChecked(visible);
    if (visible)
        updateFrequencyTable(draft);
    (draft ? m_draftFrequencyTable : m_selectionFrequencyTable)->setVisible(visible);
}

// Copies the selected rows of the frequency table that has the keyboard focus. Without such a
// table or without a selection it beeps and leaves the clipboard alone.
void PLMProjectStatisticsSheetController::copy()
{
    QTableView* table = nullptr;
    for (QTableView* candidate : {m_draftFrequencyTable.data(), m_selectionFrequencyTable.data()})
        if (candidate && candidate->hasFocus())
            table = candidate;
    const QModelIndexList selected = table ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    QStringList lines;
    // Takes the raw values, so a count shown as 1,200 is copied as 1200 after the word and a tab.
    for (const QModelIndex& index : selected)
        lines << QStringLiteral("%1\t%2").arg(
            index.data(Qt::UserRole).toString(), index.siblingAtColumn(1).data(Qt::UserRole).toString());
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// Edits the ignore list in a modal panel that lives on the stack; its controls are its children
// and go with it. If the file can't be read, the editor starts empty.
void PLMProjectStatisticsSheetController::showWordFrequencyIgnoreList()
{
    QDialog panel(m_window.data());
    panel.setObjectName(QStringLiteral("ignoreListPanel"));
    panel.setWindowTitle(localized("Word Frequency Ignore List"));
    auto* layout = new QVBoxLayout(&panel);
    layout->addWidget(new QLabel(localized("Words to leave out of the frequency tables, one a line:"), &panel));
    auto* editor = new QPlainTextEdit(&panel);
    QFile file(ignoreListPath());
    if (file.open(QIODevice::ReadOnly))
        editor->setPlainText(QString::fromUtf8(file.readAll()));
    layout->addWidget(editor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &panel);
    layout->addWidget(buttons);
    // The panel closes only once the list is written, so a failed write keeps the words typed.
    connect(buttons, &QDialogButtonBox::accepted, &panel, [&panel, editor] {
        // The folder may not exist yet when a list is first saved, and the file can't be written
        // without it.
        QDir().mkpath(QFileInfo(ignoreListPath()).absolutePath());
        platform::Error error;
        if (platform::writeDataToFileAtomically(editor->toPlainText().toUtf8(), ignoreListPath(), &error)) {
            panel.accept();
            return;
        }
        JXRunAlertPanel(localized("The ignore list could not be saved."), error.localizedFailureReason(), QString(),
            QString(), QString(), QString());
    });
    connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
    // A cancelled panel leaves the figures marked as they were, so it causes no new count.
    if (panel.exec() != QDialog::Accepted)
        return;
    // The frequency arrays still reflect the old list. The mark makes leaving the options tab
    // count again, which discards them and reads the new list.
    m_optionsChanged = true;
}
