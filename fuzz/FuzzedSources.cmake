#The sources the fuzz targets read with, relative to the source folder(a folder stands for all of its files).
#The fuzz build compiles only these a second time, with the sanitizers and the coverage that guides the
#fuzzer; the rest of each library is linked as the test build compiled it.A new reader adds its files here.
set(PLM_FUZZED_SOURCES
    platform/foundation/PropertyList*.cpp
    platform/foundation/KeyedArchive.cpp
    platform/foundation/NonKeyedArchive*.cpp
    platform/text/io/Rtf*.cpp
    platform/text/io/HtmlReader.cpp
    platform/appkit/DesktopEntryLauncher.cpp
    platform/foundation/TextDecoding.cpp
    framework/conversion/JXExtendedRTF*.cpp
    framework/conversion/JXRTFStyleSheetImport.cpp
    framework/conversion/JXMutableStringRTF*.cpp
    framework/conversion/JXAttributedStringMarkdown.cpp
    framework/conversion/JXMutableAttributedStringMarkdown.cpp
    framework/conversion/JXStringMarkdownEmphasisSearching.cpp
    framework/conversion/JXOPMLStorage.cpp
    framework/notes/JXCommentsFile.cpp
    framework/notes/JXCommentedTextAdditions.cpp
    framework/styles/JXStylesFile.cpp
    framework/foundation/JXZip*.cpp
    framework/foundation/JXBaseNode.cpp
    framework/corkboard/PLMKeyword.cpp
    framework/docx/JXDocxParser*.cpp
    framework/docx/JXDocxElement.cpp
    framework/media/JXWebArchiver.cpp
    app/script/JXFCF*.cpp
    app/script/JXFDXConverter*.cpp
    app/script/JXFountainReader.cpp
    app/tools/PLMNameGenerator.cpp
    app/script/JXFountainLineFormatting.cpp
    app/script/JXInlineNoteBrackets.cpp
    app/script/PLMScriptFormatFile.cpp
    app/script/PLMScriptElementForms.cpp
    app/projectfiles/*.cpp
    app/compileformats/PLMCompileFormatDataManager*.cpp
    app/compileformats/PLMProjectCompileSettingsDataManager*.cpp
    app/compileformats/PLMCompileFormatElementCoding.cpp
    app/compilesheet/PLMCompileReplacementsPane.cpp
    app/compilesheet/PLMCompileDraftSheetControllerRows.cpp
    app/compileformateditor/PLMCompileFormatReplacementsPane.cpp
    app/compileformateditor/PLMCompileFormatStylesPane.cpp
    app/templates/PLMTemplateXMLGenerator.cpp
    app/document/PLMCrossPlatformUIStates*.cpp
    app/sync/PLMMobileSyncingController.cpp
    app/legacy/PLMLegacyCompileFormatConverter.cpp
    app/legacy/PLMLegacyCompileFormatKeyTables.cpp
    app/legacy/PLMOldFileFormatConverter*.cpp
    app/legacy/PLMFirstFormat*.cpp
    app/sync/PLMFolderSyncFileTypes.cpp
    app/sync/PLMFolderSyncFileNames.cpp
    app/sync/PLMFolderSyncTextEncoding.cpp
    framework/foundation/JXXMLDictionary*.cpp
    app/statistics/PLMStatisticsFigures.cpp
    app/nanowrimo/NaNoWriMoEndpoints.cpp
    app/nanowrimo/NaNoWriMoProject.cpp
    app/editor/PLMMindMapNotes.cpp
    app/editor/PLMSnapshotPasteboard.cpp
    app/binder/PLMArchiveValues.cpp
    app/inspector/PLMBookmarkRecords.cpp
    app/composition/PLMCompositionPicturePasteboard.cpp
    app/binder/PLMFlatRTFD.cpp
    framework/conversion/JXFormattedTextPasteboard.cpp
    framework/foundation/JXAttributedStringAttachmentsMac.cpp
    app/preferences/PLMPreferenceFiles.cpp
)

# Of those, the sources the fuzzers spend their time in, compiled optimised (PLM_FUZZ_OPTIMIZATION); the others
# compile faster without optimisation (PLM_FUZZ_PLAIN_OPTIMIZATION). A reader whose target runs several times as
# fast optimised (compare stat::number_of_executed_units) belongs here.
set(PLM_FUZZ_HOT_SOURCES
    platform/text/io/Rtf*.cpp
    framework/conversion/JXExtendedRTF*.cpp
    framework/conversion/JXRTFStyleSheetImport.cpp
    framework/notes/JXCommentsFile.cpp
    framework/styles/JXStylesFile.cpp
)
