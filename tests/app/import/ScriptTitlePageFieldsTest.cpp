// The Fountain title page fields after a script import: filled only over a new project's two default rows (else
// the writer is asked, the fields named), put back by undo, and the "Title Page" item is their one source for
// the next Fountain compile.
#include "ImportTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScreenplayOutputs.h"
#include "app/compile/PLMScriptTitlePageFields.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileWriting.h"

namespace scripttitlepagefieldstest {

QVariantMap fieldRow(const QString& key, const QString& value)
{
    return {{PLMFountainTitlePageRowKeyKey, key}, {PLMFountainTitlePageRowValueKey, value}};
}

const QByteArray script = "Title: Night Train\nAuthor: Ann Writer\n\nINT. CARRIAGE - NIGHT\n\nRain.\n";

} // namespace scripttitlepagefieldstest

using namespace scripttitlepagefieldstest;

class ScriptTitlePageFields : public ScriptImportTest {
protected:
    PLMCompileDraftHelper& engine() { return document->compileDraftHelper(); }
    // The rows the project's settings file holds.
    QVariantList storedRows()
    {
        engine().loadLastUsedSettings();
        return engine().projectCompileOptions().value(PLMCompileProjectFountainTitlePageMetaData).toList();
    }
    void setStoredRows(const QVariantList& rows)
    {
        PLMProjectCompileSettingsDataManager settings;
        settings.setCompileDraftHelper(&engine());
        settings.readFromURL(QUrl::fromLocalFile(engine().projectCompileOptionsPath()));
        QVariantMap options = settings.projectCompileOptions();
        options.insert(PLMCompileProjectFountainTitlePageMetaData, rows);
        settings.setProjectCompileOptions(options);
        QDir().mkpath(QFileInfo(engine().projectCompileOptionsPath()).absolutePath());
        ASSERT_TRUE(platform::writeDataToFileAtomically(settings.xmlData(), engine().projectCompileOptionsPath()));
        engine().setProjectCompileOptions(options);
    }
    void importIntoDraft(bool split)
    {
        const QString path = writeFile(QStringLiteral("Night.fountain"), script);
        if (split)
            importer().importAndSplitFile_intoParent_atIndex(path, binder().draftFolder(), 0);
        else
            importer().importFiles_intoParent_atIndex({path}, binder().draftFolder(), 0);
        ASSERT_EQ(binder().draftFolder()->binderChildAtIndex(0)->title(), QStringLiteral("Title Page"));
    }
    QString fountain()
    {
        engine().loadLastUsedSettings();
        engine().setCompileFileType(quint64(PLMCompileOutputType::Fountain));
        const platform::MutableAttributedString text = engine().compiledAttributedString();
        return PLMCompileScreenplayOutputs::fountainStringForCompiledText(engine(), text);
    }
};

// Over the default rows the import fills the fields unasked; over the writer's own it asks, naming them, and
// keeps or replaces them by the answer. Undo puts back what was there.
TEST_F(ScriptTitlePageFields, ImportFillsOnlyDefaultRowsAndUndoRestoresThem)
{
    const QVariantList imported {fieldRow(QStringLiteral("Title"), QStringLiteral("Night Train")),
        fieldRow(QStringLiteral("Author"), QStringLiteral("Ann Writer"))};
    const QVariantList own {fieldRow(QStringLiteral("Title"), QStringLiteral("My Own Play")),
        fieldRow(QStringLiteral("Contact"), QStringLiteral("me@example.org"))};
    const QVariantList defaults {fieldRow(QStringLiteral("Title"), QStringLiteral("<$projecttitle>")),
        fieldRow(QStringLiteral("Author"), QStringLiteral("<$author>"))};
    const struct {
        const char* name;
        QVariantList before;
        bool split;
        std::optional<qint64> answer; // none: no question
        QVariantList after;
    } rows[] = {
        {"default rows, whole", defaults, false, std::nullopt, imported},
        {"default rows, split", defaults, true, std::nullopt, imported},
        {"own rows kept, whole", own, false, platform::AlertSecondButtonReturn, own},
        {"own rows kept, split", own, true, platform::AlertSecondButtonReturn, own},
        {"own rows replaced", own, false, platform::AlertFirstButtonReturn, imported},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setStoredRows(row.before);
        alerts.clear();
        alertAnswers.clear();
        if (row.answer)
            alertAnswers << *row.answer;
        importIntoDraft(row.split);
        EXPECT_EQ(storedRows(), row.after);
        if (row.answer) {
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_TRUE(alerts.first().text.contains(QLatin1String("My Own Play"))
                && alerts.first().text.contains(QLatin1String("me@example.org")))
                << alerts.first().text.toStdString();
        } else {
            EXPECT_TRUE(alerts.isEmpty());
        }
        // Undo puts the fields (and the first-page option) back as they were.
        platform::UndoManager* undo = document->undoManager();
        ASSERT_TRUE(undo);
        if (row.after != row.before) {
            ASSERT_TRUE(undo->canUndo());
            undo->undo();
            EXPECT_EQ(storedRows(), row.before);
            undo->redo();
            EXPECT_EQ(storedRows(), row.after);
            undo->undo();
        }
        // The next row imports again into the draft's top.
        const PLMBinderDocumentPointer draft = binder().draftFolder();
        while (draft->childCount() > 0
            && (draft->binderChildAtIndex(0)->title() == QStringLiteral("Title Page")
                || draft->binderChildAtIndex(0)->title().startsWith(QLatin1String("Night"))
                || draft->binderChildAtIndex(0)->title().startsWith(QLatin1String("INT."))))
            draft->removeChildAtIndex(0);
    }
}

// An edit of the Title Page item, or of the title-page rows (written into the item as the compile window
// writes them), is what the next Fountain compile prints.
TEST_F(ScriptTitlePageFields, TheTitlePageItemIsTheOneSource)
{
    importIntoDraft(false);
    EXPECT_TRUE(fountain().startsWith(QLatin1String("Title: Night Train\nAuthor: Ann Writer\n")));
    const PLMBinderDocumentPointer item = binder().draftFolder()->binderChildAtIndex(0);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
    ASSERT_TRUE(storage);
    const struct {
        const char* name;
        std::function<void()> edit;
        QString printed;
    } rows[] = {
        {"the item edited",
            [&] {
                const qsizetype at = storage->string().indexOf(QLatin1String("Night Train"));
                storage->replaceCharacters(platform::Range(at, 11), QStringLiteral("Day Train"));
            },
            QStringLiteral("Title: Day Train\nAuthor: Ann Writer\n")},
        {"the rows edited",
            [&] {
                PLMScriptTitlePageFields::setFieldsOfItem(document.get(), item,
                    {fieldRow(QStringLiteral("Title"), QStringLiteral("Late Train")),
                        fieldRow(QStringLiteral("Author"), QStringLiteral("Ann Writer")),
                        fieldRow(QStringLiteral("Contact"), QStringLiteral("12 Long Road\nSmalltown"))});
            },
            QStringLiteral("Title: Late Train\nAuthor: Ann Writer\nContact:\n   12 Long Road\n   Smalltown\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.edit();
        const QString out = fountain();
        EXPECT_TRUE(out.startsWith(row.printed)) << out.toStdString();
        EXPECT_FALSE(out.contains(QLatin1String("Night Train"))) << out.toStdString();
    }
    // The rows the compile window shows are the item's.
    EXPECT_EQ(PLMScriptTitlePageFields::fieldsOfItem(document.get(), item)
                  ->first()
                  .toMap()
                  .value(PLMFountainTitlePageRowValueKey),
        QStringLiteral("Late Train"));
}
