#!/usr/bin/env python3
"""Writes a project package of the previous format, the way the previous edition laid it out.

usage: previous_format_package.py PACKAGE SYNC_FOLDER INDEX_VERSION VERSION_FILE

INDEX_VERSION is "1.0" or "1.5"; VERSION_FILE the text of "Files/version.txt" ("16" or "18"). Items by number:
0 draft, 1 research, 2 trash, 3 "Chapter One" (text, linked to 4 from a side file, a synopsis, notes, a snapshot,
icon "To Do.tiff"), 4 "Chapter Two" (text, page break before), 5 "Clipping" (web archive without extension),
6 "Paper" (PDF without extension), 7 "Part" (folder holding 3 and 4). The outside sync folder gets
"Chapter One-3-.rtf", "Letters-x-.rtf", "Unknown-99-.rtf" and "Single-3.rtf".
"""
import os
import plistlib
import sys

package, sync_folder, index_version, version_file = sys.argv[1:5]
docs = os.path.join(package, "Files", "Docs")
for folder in (docs, os.path.join(package, "Settings", "User"), os.path.join(package, "Files", "ProjectNotes"),
               os.path.join(package, "Snapshots", "3.snapshots"), sync_folder):
    os.makedirs(folder, exist_ok=True)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)


def rtf(text):
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 " + text + "}"


DATE = "2019-04-01 10:00:00 +0000"


def item(number, kind, title, inner="", children=""):
    kids = "<Children>%s</Children>" % children if children else ""
    return ('<BinderItem ID="%d" Type="%s" Created="%s" Modified="%s"><Title>%s</Title>%s%s</BinderItem>'
            % (number, kind, DATE, DATE, title, inner, kids))


chapter_one = item(3, "Text", "Chapter One",
                   "<MetaData><IncludeInCompile>Yes</IncludeInCompile><IconFileName>To Do.tiff</IconFileName>"
                   "</MetaData>")
chapter_two = item(4, "Text", "Chapter Two",
                   "<MetaData><IncludeInCompile>Yes</IncludeInCompile><PageBreakBefore>Yes</PageBreakBefore></MetaData>")
part = item(7, "Folder", "Part", "", chapter_one + chapter_two)
binder = ("<Binder>" + item(0, "DraftFolder", "Draft", "", part)
          + item(1, "ResearchFolder", "Research", "", item(5, "WebArchive", "Clipping") + item(6, "PDF", "Paper"))
          + item(2, "TrashFolder", "Trash") + "</Binder>")
index = ('<?xml version="1.0" encoding="UTF-8"?>\n'
         '<PlumenerProject Version="%s" Creator="PLM-2.9.9-1" Device="desk" Modified="%s" ModID="previous-mod-id">'
         % (index_version, DATE)
         + binder
         + '<Collections><Collection Type="Arbitrary" ID="col-1"><Title>Chapters</Title>'
           '<BinderIDs><BinderID>4</BinderID><BinderID>99</BinderID><BinderID>3</BinderID></BinderIDs></Collection>'
           '</Collections>'
         + '<LabelSettings><Title>Label</Title><DefaultLabelID>-1</DefaultLabelID><Labels>'
           '<Label ID="-1">No Label</Label></Labels></LabelSettings>'
         + '<StatusSettings><Title>Status</Title><DefaultStatusID>-1</DefaultStatusID><StatusItems>'
           '<Status ID="-1">No Status</Status></StatusItems></StatusSettings>'
         + '<ProjectProperties><ProjectTitle>The Long Book</ProjectTitle><FullName>Ann Author</FullName>'
           '<LastName>Author</LastName><FirstName>Ann</FirstName></ProjectProperties>'
         + '<Favorites><BinderID>3</BinderID><BinderID>4</BinderID></Favorites>'
         + '<ProjectReferences><Reference BinderID="4">Second chapter</Reference>'
           '<Reference Destination="https://example.org/">Example</Reference>'
           '<Reference BinderID="42">Gone</Reference></ProjectReferences>'
         + '<TemplateFolderID>0</TemplateFolderID>'
         + '<FullScreenBackdrop Type="BinderID">5</FullScreenBackdrop>'
         + "</PlumenerProject>\n")
write(os.path.join(package, os.path.splitext(os.path.basename(package))[0] + ".plumx"), index)
write(os.path.join(package, "Files", "version.txt"), version_file)

# Texts: "Chapter one goes to two." with "two" linked to item 4 by the side file, in the older form.
write(os.path.join(docs, "3.rtf"), rtf("Chapter one goes to two."))
write(os.path.join(docs, "3_notes.rtf"), rtf("Notes on one."))
write(os.path.join(docs, "3_synopsis.txt"), "One in short.")
write(os.path.join(docs, "3.links"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<Links><PlumenerLinks><TextLinks>'
      '<LinkID Range="{20, 3}">4</LinkID></TextLinks></PlumenerLinks></Links>\n')
# "alone" links to item 3 in the RTF itself, as early packages and anchored links keep it.
write(os.path.join(docs, "4.rtf"),
      rtf('Chapter two stands {\\field{\\*\\fldinst{HYPERLINK "plumlnk://3"}}{\\fldrslt{alone}}}.'))
write(os.path.join(docs, "5.webarchive"), b"bplist00 web archive")
write(os.path.join(docs, "6.pdf"), b"%PDF-1.4\n%%EOF\n")
write(os.path.join(docs, "12.rtf"), rtf("Belongs to no item."))

# A project note and its text.
write(os.path.join(package, "Files", "ProjectNotes", "index.xml"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<ProjectNotes Version="1.0"><Note ID="1" Modified="%s">'
      '<Title>Ideas</Title></Note></ProjectNotes>\n' % DATE)
write(os.path.join(package, "Files", "ProjectNotes", "Note-1.rtf"), rtf("A note for the whole book."))

# A snapshot of item 3.
write(os.path.join(package, "Snapshots", "3.snapshots", "index.xml"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<Snapshots Version="1.0"><Snapshot><Title>First</Title>'
      '<Date>2019-03-01 09:00:00 +0000</Date></Snapshot></Snapshots>\n')
write(os.path.join(package, "Snapshots", "3.snapshots", "2019-03-01-09-00-00+0000.rtf"), rtf("An older one."))

# Settings: the outside folder sync and the UI state, items by number.
with open(os.path.join(package, "Settings", "User", "folder-sync.plist"), "wb") as f:
    plistlib.dump({"folderPath": sync_folder, "importDestinationID": 7, "collectionIdentAutosaveName": "col-1",
                   "draftPlainTextExtension": "txt"}, f)
with open(os.path.join(package, "Settings", "ui.plist"), "wb") as f:
    plistlib.dump({"binderState": [3, -412, 77], "indexCardsAcross": 4,
                   "mainDocumentEditor.navigationHistory": {
                       "NavigationHistoryArray": [{"BinderDocIDs": [3]}, {"BinderDocIDs": [77]}],
                       "CurrentIndex": 5}}, f)
for name in ("Chapter One-3-.rtf", "Letters-x-.rtf", "Unknown-99-.rtf", "Single-3.rtf"):
    write(os.path.join(sync_folder, name), rtf(name))
