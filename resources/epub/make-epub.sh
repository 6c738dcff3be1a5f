#!/bin/sh
# Makes an ePub file from the source files beside this script: ./make-epub.sh [folder] [book.epub]
# The folder defaults to the one folder here; the book is written next to this script's folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
folder=${1:-}
if [ -z "$folder" ]; then
    for candidate in "$here"/*/; do
        folder=${candidate%/}
        break
    done
fi
[ -d "$folder" ] || { echo "No folder of ePub source files found." >&2; exit 1; }
folder=$(cd "$folder" && pwd)
book=${2:-$(dirname "$here")/$(basename "$folder").epub}
rm -f "$book"
cd "$folder"
# The mimetype entry comes first and is stored, as readers require.
zip -X0q "$book" mimetype
zip -Xr9Dq "$book" OPS META-INF -x '*.DS_Store'
echo "Wrote $book"
