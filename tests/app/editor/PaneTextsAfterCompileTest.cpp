// A compile reads every text of the draft: afterwards the texts it loaded are let go, while those an editor
// pane shows (one text or joined ones) and those open before it stay loaded as they were.
#include "EditorPaneTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"

namespace {

class PaneTextsAfterCompile : public EditorPaneTest {
protected:
    QStringList loadedTitles() const
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& candidate : document->allBinderDocuments()) {
            if (document->areTextStoragesLoadedForBinderDocument(candidate))
                titles.append(candidate->title());
        }
        titles.sort();
        return titles;
    }
};

} // namespace

TEST_F(PaneTextsAfterCompile, TheCompileLetsGoOfTheTextsItLoadedAndKeepsThoseShown)
{
    const struct {
        const char* name;
        bool joined;
        QStringList shown;
    } cases[] = {
        {"one text", false, {"Scene 2"}},
        {"joined texts", true, {"Subscene B", "Loose 1"}},
    };
    pane->view()->show();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        pane->setEditorGroupsViewMode(entry.joined ? 1 : 0);
        pane->setBinderDocuments(items(entry.shown));
        ASSERT_TRUE(finishLoading());
        if (entry.joined)
            ASSERT_EQ(shownComponentTitles(), entry.shown);
        else
            ASSERT_EQ(pane->shownTextStorage(), document->mainTextStorageForBinderDocument(item("Scene 2")).get());
        // Open before the compile though shown nowhere: not the compile's to let go.
        document->textStoragesForDocument(item("Loose 2"));
        const QStringList before = loadedTitles();
        ASSERT_TRUE(before.contains(QStringLiteral("Loose 2")));
        for (const QString& title : {QStringLiteral("Scene 3"), QStringLiteral("Subscene A")})
            ASSERT_FALSE(before.contains(title)) << title.toStdString();

        PLMCompileDraftHelper& engine = document->compileDraftHelper();
        engine.setProjectCompileOptions(
            PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Pane")));
        engine.setCompileFileType(2);
        const QString compiled = engine.compiledAttributedString().string();
        for (const char* words : {"One.", "Two.", "Three.", "A.", "B.", "Loose one.", "Loose two."})
            EXPECT_TRUE(compiled.contains(QLatin1String(words))) << words;
        EXPECT_EQ(loadedTitles(), before);
        // The shown texts are still the very storages the pane edits.
        if (entry.joined) {
            for (const JXTextComponent& component : pane->aggregateTextStorage()->components())
                EXPECT_EQ(component.text,
                    document->mainTextStorageForBinderDocument(
                        document->binderDocumentForUniqueID(component.identifier)));
        } else {
            EXPECT_EQ(pane->shownTextStorage(), document->mainTextStorageForBinderDocument(item("Scene 2")).get());
        }
    }
}
