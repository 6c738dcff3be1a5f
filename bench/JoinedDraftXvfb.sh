#!/bin/sh
# The whole Draft joined in the project window, measured at three project sizes (10 × 100 words, 1,000 × 1,000
# = 1M words, 20,000 × 200 = 4M words), each in its own process so that its peak memory is its own:
#   0. each project is written by a process of its own and opened once (its first opening indexes it, as that
#      of an imported project does: that opening's peak is reported), so that what follows opens a project as
#      a writer has it, with its search strings, and no process pays for writing it;
#   1. bench_JoinedDraftTypingBench's window benchmark, under Xvfb (xcb) and offscreen: 40 characters typed
#      in the joined Draft (each from the key event to painted), the way back to one scene until the event
#      loop is idle, and the peak memory;
#   2. the program itself opening each project with its Draft joined (as the writer left it), under Xvfb:
#      its peak memory once it has settled, and what is resident by kind of mapping;
#   3. (part "heap", when heaptrack is installed) the window benchmark offscreen under heaptrack: the heap at
#      its peak and the places that held the most of it then, each with the first frames of its calls.
# Every opening works on a copy of the prepared project (a closing saves the window's state into it).
# Usage: bench/JoinedDraftXvfb.sh [build folder, default build-release] [sizes, default "10/100 1000/1000 20000/200"]
#        [parts, default "bench program"; "heap" adds the heaptrack run]
set -eu
build=$(cd "${1:-build-release}" && pwd)
sizes=${2:-"10/100 1000/1000 20000/200"}
parts=${3:-"bench program"}
bench="$build/bin/bench_JoinedDraftTypingBench"
program="$build/bin/Plumener"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work/home"
mkdir -p "$HOME"
# A writer's settings (bench/WriterSettings.plist): the welcome panel of a first launch was answered (left
# open, it holds up the rest of the launch).
mkdir -p "$XDG_CONFIG_HOME/Plumener"
cp "$(dirname "$0")/WriterSettings.plist" "$XDG_CONFIG_HOME/Plumener/UserDefaults.plist"

case " $parts " in *" bench "*) bench_sizes=$sizes ;; *) bench_sizes="" ;; esac
case " $parts " in *" program "*) program_sizes=$sizes ;; *) program_sizes="" ;; esac
case " $parts " in *" heap "*) heap_sizes=$sizes ;; *) heap_sizes="" ;; esac

# The project of a size written and indexed once under $work/projects; a fresh copy of it (with its list of
# identifiers) under $work/copy for each opening.
prepare_project() {
    name="Draft$1x$2.plum"
    [ -f "$work/projects/$name/Files/search.indexes" ] && return 0
    PLM_JOINED_DRAFT_HOME="$work/projects" QT_QPA_PLATFORM=offscreen "$bench" \
        --benchmark_filter="BM_WriteJoinedDraftProject/items:$1/words:$2/" >/dev/null
    copy_project "$1" "$2"
    echo "== first opening (indexing), $1 x $2 words, offscreen"
    PLM_JOINED_DRAFT_HOME="$work/copy" QT_QPA_PLATFORM=offscreen "$bench" \
        --benchmark_filter="BM_OpenProjectWindow/items:$1/words:$2/" | grep "^BM_"
    cp "$work/copy/$name/Files/search.indexes" "$work/projects/$name/Files/search.indexes"
}
copy_project() {
    rm -rf "$work/copy"
    mkdir -p "$work/copy"
    cp -a "$work/projects/Draft$1x$2.plum" "$work/projects/Draft$1x$2.plum.ids" "$work/copy/"
}

for size in $bench_sizes; do
    items=${size%/*}
    words=${size#*/}
    prepare_project "$items" "$words"
    filter="BM_JoinedDraftInWindow/items:$items/words:$words/"
    echo "== window benchmark, $items x $words words, Xvfb"
    copy_project "$items" "$words"
    xvfb-run -a -s "-screen 0 1600x1200x24" env PLM_JOINED_DRAFT_HOME="$work/copy" QT_QPA_PLATFORM=xcb "$bench" \
        --benchmark_filter="$filter"
    echo "== window benchmark, $items x $words words, offscreen"
    copy_project "$items" "$words"
    PLM_JOINED_DRAFT_HOME="$work/copy" QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter="$filter"
done

# What is resident in process $1 by kind of mapping: the program's own libraries (in folder $2), Qt's, the
# other libraries, font files, other files, and the heap with the other anonymous memory.
resident_parts() {
    awk -v folder="$2" '
        /^[0-9a-f]+-[0-9a-f]+ / {
            path = $6
            if (path == "" || path ~ /^\[/) kind = "anonymous"
            else if (index(path, folder) == 1) kind = "program"
            else if (path ~ /libQt6/) kind = "qt"
            else if (path ~ /\.so/) kind = "libraries"
            else if (path ~ /\/fonts\//) kind = "fonts"
            else kind = "files"
        }
        /^Rss:/ { rss[kind] += $2 }
        END { for (k in rss) printf "  %-10s %7.1f MB\n", k, rss[k] / 1024 }' "/proc/$1/smaps"
}

# The program on each project, opened with its Draft joined: its peak memory once its resident memory has
# stayed the same for 3 s (at most 180 s).
for size in $program_sizes; do
    items=${size%/*}
    words=${size#*/}
    prepare_project "$items" "$words"
    copy_project "$items" "$words"
    project="$work/copy/Draft${items}x${words}.plum"
    echo "== the program, $items x $words words joined, Xvfb"
    rm -f "$work/program.pid"
    xvfb-run -a -s "-screen 0 1600x1200x24" sh -c \
        'QT_QPA_PLATFORM=xcb "$1" --separate-instance "$2" >"$3/program.log" 2>&1 & echo $! >"$3/program.pid"; wait' \
        sh "$program" "$project" "$work" &
    runner=$!
    while [ ! -s "$work/program.pid" ]; do sleep 0.2; done
    pid=$(cat "$work/program.pid")
    # Settled: for three seconds in a row neither its resident memory nor its processor time changed (a
    # long step on the main thread can leave the memory as it is for seconds while it works).
    last=""; same=0; waited=0
    while [ $same -lt 3 ] && [ $waited -lt 300 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 1; waited=$((waited + 1))
        now="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status") $(awk '{print $14 + $15}' "/proc/$pid/stat")"
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; last=$now; fi
    done
    echo "settled after $waited s"
    grep -E "^(VmHWM|VmRSS)" "/proc/$pid/status"
    resident_parts "$pid" "$(dirname "$program")"
    # The program is stopped as it is: the throwaway project needs no close.
    kill -KILL "$pid"
    wait "$runner" 2>/dev/null || true
done

# Where the heap goes at the peak of the joined window (offscreen, so that no X server's share is counted): the
# peak, then the largest holders at that moment, each with the first six frames of the program's own code on
# its largest call path (the allocator's and Qt's frames left out).
for size in $heap_sizes; do
    command -v heaptrack >/dev/null || { echo "heaptrack is not installed: no heap part"; break; }
    items=${size%/*}
    words=${size#*/}
    prepare_project "$items" "$words"
    copy_project "$items" "$words"
    echo "== heap at the peak, $items x $words words joined, offscreen"
    PLM_JOINED_DRAFT_HOME="$work/copy" QT_QPA_PLATFORM=offscreen heaptrack -o "$work/heap" "$bench" \
        --benchmark_filter="BM_JoinedDraftInWindow/items:$items/words:$words/" >/dev/null 2>&1 || true
    heaptrack_print -f "$work/heap.zst" --print-peaks 1 --print-allocators 0 --print-temporary 0 \
        --print-leaks 0 --peak-limit 12 --sub-peak-limit 1 2>/dev/null |
        awk -v folder="$build" '
            /^peak heap memory/ { print; next }
            / peak memory consumed over / { print; frames = 0; next }
            /consumed over .* calls from:$/ { frames = 6; next }
            /^ +in / { if (frames > 0 && index($2, folder) == 1) { print "    " frame; frames-- } next }
            /^ +at / { next }
            { frame = $0; sub(/^ +/, "", frame) }'
    rm -f "$work/heap.zst"
done
