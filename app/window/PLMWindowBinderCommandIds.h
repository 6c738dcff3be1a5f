/*
 * Holds the command ids as inline string constants, so the source files that include it share one
 * object for each id. Every value is spelled exactly like its constant, which also keeps the ids
 * distinct, since two constants of one name would not compile. Senders and owners meet through
 * this text, so both should use the constant, and a changed text must also be changed wherever it
 * is written out or stored.
 */
#pragma once

#include <QString>

// The ids of the project window's commands on the binder: adding, moving and arranging its items, and its
// sidebar's collections (the action names its menus, toolbar and shortcuts send), each defined once; the owner
// that does a command's work registers it under its id.
namespace plmcommand {

// Adding items, the binder's selection and its sidebar.
inline const QString addNewDefaultItemInBinder = QStringLiteral("addNewDefaultItemInBinder");
// QStringLiteral lays the characters out at compile time, so the ids need no copy of their text at
// start. The QString objects may still be initialised at run time: a static object that reads an
// id while being constructed should be defined after this header is included.
inline const QString addNewGroupItemInBinder = QStringLiteral("addNewGroupItemInBinder");
inline const QString addNewItemFromExternalTemplateInBinder = QStringLiteral("addNewItemFromExternalTemplateInBinder");
inline const QString addNewItemFromTemplateInBinder = QStringLiteral("addNewItemFromTemplateInBinder");
inline const QString addNewTextItemInBinder = QStringLiteral("addNewTextItemInBinder");
inline const QString importWebFilesInBinder = QStringLiteral("importWebFilesInBinder");
inline const QString changeDefaultChildTemplateForGroup = QStringLiteral("changeDefaultChildTemplateForGroup");
inline const QString convertBetweenGroupAndTextInBinder = QStringLiteral("convertBetweenGroupAndTextInBinder");
inline const QString copyBinderDocumentsToBinderAction = QStringLiteral("copyBinderDocumentsToBinderAction");
// Differs from copyBinderDocumentsToBinderAction by the one word Project and is an id of its own;
// a handler registered under one is not found under the other.
inline const QString copyBinderDocumentsToProjectBinderAction
    = QStringLiteral("copyBinderDocumentsToProjectBinderAction");
inline const QString moveBinderDocumentsToBinderAction = QStringLiteral("moveBinderDocumentsToBinderAction");
inline const QString deleteSelectedItemsInBinder = QStringLiteral("deleteSelectedItemsInBinder");
inline const QString duplicateSelectedItemsInBinder = QStringLiteral("duplicateSelectedItemsInBinder");
inline const QString groupInBinder = QStringLiteral("groupInBinder");
inline const QString ungroupInBinder = QStringLiteral("ungroupInBinder");
inline const QString openAsQuickReferenceInBinder = QStringLiteral("openAsQuickReferenceInBinder");
inline const QString openInCopyholderInBinder = QStringLiteral("openInCopyholderInBinder");
// Singular and without the InBinder ending, unlike deleteSelectedItemsInBinder and
// duplicateSelectedItemsInBinder; an id put together from a pattern would miss it.
inline const QString renameSelectedItem = QStringLiteral("renameSelectedItem");
inline const QString revealDraftFolder = QStringLiteral("revealDraftFolder");
inline const QString revealSearchOrCollectionSelectionInBinder
    = QStringLiteral("revealSearchOrCollectionSelectionInBinder");
inline const QString selectSubgroups = QStringLiteral("selectSubgroups");
inline const QString nextContainer = QStringLiteral("nextContainer");
inline const QString previousContainer = QStringLiteral("previousContainer");
inline const QString expandAll = QStringLiteral("expandAll");
inline const QString collapseAll = QStringLiteral("collapseAll");
inline const QString toggleBinder = QStringLiteral("toggleBinder");
inline const QString toggleCollections = QStringLiteral("toggleCollections");
inline const QString zoomToFitScreen = QStringLiteral("zoomToFitScreen");

// Moving and arranging items.
inline const QString moveBinderDocumentsUp = QStringLiteral("moveBinderDocumentsUp");
inline const QString moveBinderDocumentsDown = QStringLiteral("moveBinderDocumentsDown");
inline const QString moveBinderDocumentsLeft = QStringLiteral("moveBinderDocumentsLeft");
inline const QString moveBinderDocumentsRight = QStringLiteral("moveBinderDocumentsRight");
// Unlike the four ids before it, this one names no direction, so the text alone does not tell a
// handler which way to move.
inline const QString moveBinderDocumentsFromSegmentedControl
    = QStringLiteral("moveBinderDocumentsFromSegmentedControl");
// A second set of the four directions: moveSelectedItemsUp and moveBinderDocumentsUp are different
// strings, so registering one set does not cover the other.
inline const QString moveSelectedItemsUp = QStringLiteral("moveSelectedItemsUp");
inline const QString moveSelectedItemsDown = QStringLiteral("moveSelectedItemsDown");
inline const QString moveSelectedItemsLeft = QStringLiteral("moveSelectedItemsLeft");
inline const QString moveSelectedItemsRight = QStringLiteral("moveSelectedItemsRight");
inline const QString shuffleChildren = QStringLiteral("shuffleChildren");
// Easily confused with sortCurrentCollectionIntoBinderOrder below; they are separate ids, and
// using one for the other still compiles.
inline const QString sortCollectionByBinderOrder = QStringLiteral("sortCollectionByBinderOrder");

// Collections.
inline const QString insertNewCollection = QStringLiteral("insertNewCollection");
inline const QString closeCurrentCollection = QStringLiteral("closeCurrentCollection");
inline const QString deleteCurrentCollection = QStringLiteral("deleteCurrentCollection");
inline const QString changeCollectionColor = QStringLiteral("changeCollectionColor");
inline const QString convertSearchCollectionToStandardCollection
    = QStringLiteral("convertSearchCollectionToStandardCollection");
inline const QString nextCollection = QStringLiteral("nextCollection");
inline const QString previousCollection = QStringLiteral("previousCollection");
inline const QString showCollection = QStringLiteral("showCollection");
// Begins with the whole of showCollection, so a test by prefix would take this id for that one;
// the full text has to be compared.
inline const QString showCollectionOrHoistedContents = QStringLiteral("showCollectionOrHoistedContents");
inline const QString removeSelectedDocumentsFromCollection = QStringLiteral("removeSelectedDocumentsFromCollection");
inline const QString shuffleCurrentCollection = QStringLiteral("shuffleCurrentCollection");
inline const QString sortCurrentCollectionAscending = QStringLiteral("sortCurrentCollectionAscending");
inline const QString sortCurrentCollectionDescending = QStringLiteral("sortCurrentCollectionDescending");
inline const QString sortCurrentCollectionIntoBinderOrder = QStringLiteral("sortCurrentCollectionIntoBinderOrder");

} // namespace plmcommand
