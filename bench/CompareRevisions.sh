#!/bin/bash
# Two builds side by side: a base revision (built in a git worktree under a temporary folder) and this work
# tree (built in its own folder, TREE_BUILD, default build-release), both Release, their benchmark programs run in turn on the same
# cores (taskset) so that both meet the same load. Prints each launch's or run's figure with the 1-minute load,
# then one row per figure: the median of each build, the ratio (work tree / base) and the loads seen.
# Figures (each a process of its own per build and run):
#   start_500, start_5000, start_20000  ms from the program's start to its "Shown:" line under Xvfb, on a
#                                       project of that many items (bench_ProjectOpenBench's packages)
#   joined_1M_kB, joined_4M_kB          peak memory (VmHWM, kB) of the window benchmark joining the Draft of
#                                       1M and 4M words under Xvfb (bench_JoinedDraftTypingBench)
#   program_1M_kB                       peak memory of the program opening the 1M-word project with its
#                                       Draft joined, once settled (as bench/JoinedDraftXvfb.sh measures it)
#   pdf_ms                              the finished PDF of the 200k-word book (BM_CompileToFinishedPDF)
#   rtf_ms, docx_ms                     the finished RTF and DOCX of the same book
#   epub_ms                             the finished ePub 3 of the same book (BM_CompileToFinishedEPub3)
#   pandoc_epub3_ms, pandoc_docx_ms     pandoc's md -> epub3 and md -> docx of the same words, run beside each
#                                       build alike (both columns are pandoc; the summary gives how many times
#                                       the work tree's epub_ms and docx_ms are ahead of it)
#   rtf_1000_ms, rtf_20000_ms           the RTF compile per 1,000 items at 1,000 and 20,000 items
#                                       (BM_CompileItemsWithNotes); rtf_growth is their quotient
#   open_20000_ms                       opening the 20,000-item project headless (BM_OpenLargeProject/200)
#   keystroke_ms                        a keystroke in the joined text of 200,000 words
#   docx_import_ms                      reading the DOCX of 200k words (BM_DocxReader200kWords500Footnotes)
#   format_editor_ms                    the format editor loading a twelve-layout format
# Usage: bench/CompareRevisions.sh [base revision, default 94de00dd] [runs, default 5] [figures, default all]
# CORES (default "13,14") are the cores every run is pinned to. KEEP_BUILDS=folder keeps the base's worktree
# and build there between calls (ccache makes a fresh build quick, but not free).
set -euo pipefail
base_revision=${1:-94de00dd}
runs=${2:-5}
figures=${3:-"start_500 start_5000 start_20000 joined_1M_kB joined_4M_kB program_1M_kB pdf_ms rtf_ms docx_ms epub_ms rtf_1000_ms rtf_20000_ms open_20000_ms keystroke_ms docx_import_ms format_editor_ms"}
cores=${CORES:-13,14}
jobs=${JOBS:-8}
tree=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
base_home=${KEEP_BUILDS:-$work/base}
cleanup() {
    if [ -z "${KEEP_BUILDS:-}" ] && [ -d "$base_home/source" ]; then
        git -C "$tree" worktree remove --force "$base_home/source" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

configure_and_build() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLM_BUILD_TESTS=OFF \
        -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
    cmake --build "$2" -j "$jobs" >"$2/compare-build.log" 2>&1 || { tail -30 "$2/compare-build.log" >&2; exit 1; }
}

base_commit=$(git -C "$tree" rev-parse "$base_revision^{commit}")
mkdir -p "$base_home"
if [ "$(git -C "$base_home/source" rev-parse HEAD 2>/dev/null || true)" != "$base_commit" ]; then
    git -C "$tree" worktree remove --force "$base_home/source" >/dev/null 2>&1 || rm -rf "$base_home/source"
    git -C "$tree" worktree add --detach "$base_home/source" "$base_commit" >/dev/null 2>&1
    rm -rf "$base_home/build"
fi
echo "building the base ($base_revision) and the work tree ($(git -C "$tree" rev-parse --short HEAD)$(git -C "$tree" diff --quiet HEAD || echo ', with changes'))"
configure_and_build "$base_home/source" "$base_home/build"
tree_build=${TREE_BUILD:-$tree/build-release}
configure_and_build "$tree" "$tree_build"
builds=("$base_home/build" "$tree_build")
names=(base tree)
fresh=${builds[1]}

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work/home"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Plumener"
# A writer's settings: the welcome panel of a first launch was answered (left open, it holds up the launch).
cp "$tree/bench/WriterSettings.plist" "$XDG_CONFIG_HOME/Plumener/UserDefaults.plist"
pin="taskset -c $cores"
load() { cut -d' ' -f1 /proc/loadavg; }
wants() { case " $figures " in *" $1 "*) return 0 ;; esac; return 1; }

# One benchmark case of a build: the value (real time in ms, or the counter named) of the case matching the
# filter, from the program's JSON output. Nothing when the case failed.
bench_value() { # build program filter field [environment...]
    local build=$1 program=$2 filter=$3 field=$4
    shift 4
    env QT_QPA_PLATFORM=offscreen "$@" $pin "$build/bin/$program" --benchmark_filter="$filter" \
        --benchmark_out="$work/out.json" --benchmark_out_format=json >/dev/null 2>&1 || true
    python3 - "$work/out.json" "$field" <<'PY' 2>/dev/null || true
import json, sys
cases = [c for c in json.load(open(sys.argv[1]))["benchmarks"] if c.get("run_type", "iteration") == "iteration"]
field = sys.argv[2]
if cases and not cases[0].get("error_occurred"):
    c = cases[0]
    value = c[field] if field != "real_time" else c["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[c["time_unit"]]
    print(f"{value:.3f}")
PY
    rm -f "$work/out.json"
}

record() { # figure build-index value
    echo "$1 ${names[$2]} ${3:-failed} $(load)" | tee -a "$work/figures"
}

# The start-up projects of 500, 5,000 and 20,000 items, written (and opened once, which writes their search
# strings) by the work tree's build.
if wants start_500 || wants start_5000 || wants start_20000 || wants open_20000_ms; then
    PLM_BENCH_HOME="$work/projects" QT_QPA_PLATFORM=offscreen "$fresh/bin/bench_ProjectOpenBench" \
        --benchmark_filter='BM_OpenLargeProject/(5|50|200)/' --benchmark_min_time=0.01 >/dev/null 2>&1
fi
launch() { # build chapters
    rm -rf "$work/copy" && mkdir -p "$work/copy" && cp -a "$work/projects/Large$2.plum" "$work/copy/"
    xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb bash -c '
        start=$(date +%s%N)
        $1 "$2/bin/Plumener" --quit-after-launch --separate-instance "$3" 2>/dev/null |
            while IFS= read -r line; do
                case $line in Shown:*) echo $((($(date +%s%N) - start) / 1000000)) ;; esac
            done' sh "$pin" "$1" "$work/copy/Large$2.plum" 2>/dev/null || true
}

# The joined-Draft projects, written and indexed once by the work tree's build (as bench/JoinedDraftXvfb.sh).
joined_project() { # items words
    local name="Draft$1x$2.plum"
    if [ ! -f "$work/joined/$name/Files/search.indexes" ]; then
        PLM_JOINED_DRAFT_HOME="$work/joined" QT_QPA_PLATFORM=offscreen "$fresh/bin/bench_JoinedDraftTypingBench" \
            --benchmark_filter="BM_WriteJoinedDraftProject/items:$1/words:$2/" >/dev/null 2>&1
        rm -rf "$work/jcopy" && mkdir -p "$work/jcopy" && cp -a "$work/joined/$name" "$work/joined/$name.ids" "$work/jcopy/"
        PLM_JOINED_DRAFT_HOME="$work/jcopy" QT_QPA_PLATFORM=offscreen "$fresh/bin/bench_JoinedDraftTypingBench" \
            --benchmark_filter="BM_OpenProjectWindow/items:$1/words:$2/" >/dev/null 2>&1
        cp "$work/jcopy/$name/Files/search.indexes" "$work/joined/$name/Files/search.indexes"
    fi
    rm -rf "$work/jcopy" && mkdir -p "$work/jcopy" && cp -a "$work/joined/$name" "$work/joined/$name.ids" "$work/jcopy/"
}
joined_peak() { # build items words
    joined_project "$2" "$3"
    xvfb-run -a -s "-screen 0 1600x1200x24" env PLM_JOINED_DRAFT_HOME="$work/jcopy" QT_QPA_PLATFORM=xcb \
        $pin "$1/bin/bench_JoinedDraftTypingBench" --benchmark_filter="BM_JoinedDraftInWindow/items:$2/words:$3/" \
        --benchmark_out="$work/joined.json" --benchmark_out_format=json >/dev/null 2>&1 || true
    python3 -c 'import json,sys; c=json.load(open(sys.argv[1]))["benchmarks"][0]; print(round(c["VmHWM_MB"]*1024)) if not c.get("error_occurred") else None' \
        "$work/joined.json" 2>/dev/null || true
    rm -f "$work/joined.json"
}
# The program on the 1M-word project with its Draft joined: its peak once neither its resident memory nor its
# processor time changed for three seconds in a row.
program_peak() { # build
    joined_project 1000 1000
    rm -f "$work/program.pid"
    xvfb-run -a -s "-screen 0 1600x1200x24" bash -c \
        'QT_QPA_PLATFORM=xcb $1 "$2" --separate-instance "$3" >/dev/null 2>&1 & echo $! >"$4"; wait' \
        sh "$pin" "$1/bin/Plumener" "$work/jcopy/Draft1000x1000.plum" "$work/program.pid" >/dev/null 2>&1 &
    local runner=$! pid last="" same=0 waited=0 now
    while [ ! -s "$work/program.pid" ]; do sleep 0.2; done
    pid=$(cat "$work/program.pid")
    while [ $same -lt 3 ] && [ $waited -lt 120 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 1
        waited=$((waited + 1))
        now="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status") $(awk '{print $14 + $15}' "/proc/$pid/stat")"
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; last=$now; fi
    done
    awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true
    kill -KILL "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
}

for round in $(seq "$runs"); do
    for i in 0 1; do
        b=${builds[$i]}
        wants start_500 && record start_500 $i "$(launch "$b" 5)"
        wants start_5000 && record start_5000 $i "$(launch "$b" 50)"
        wants start_20000 && record start_20000 $i "$(launch "$b" 200)"
        wants joined_1M_kB && record joined_1M_kB $i "$(joined_peak "$b" 1000 1000)"
        wants joined_4M_kB && record joined_4M_kB $i "$(joined_peak "$b" 20000 200)"
        wants program_1M_kB && record program_1M_kB $i "$(program_peak "$b")"
        wants pdf_ms && record pdf_ms $i "$(bench_value "$b" bench_CompileBench 'BM_CompileToFinishedPDF/' real_time)"
        wants rtf_ms && record rtf_ms $i "$(bench_value "$b" bench_CompileBench 'BM_CompileToFinishedRTF/' real_time)"
        wants docx_ms && record docx_ms $i "$(bench_value "$b" bench_CompileBench 'BM_CompileToFinishedDOCX/' real_time)"
        wants epub_ms && record epub_ms $i "$(bench_value "$b" bench_EBookHTML5Bench 'BM_CompileToFinishedEPub3' real_time)"
        wants pandoc_epub3_ms && record pandoc_epub3_ms $i \
            "$(bench_value "$b" bench_EBookHTML5Bench 'BM_PandocEPub3OfTheSameText' real_time)"
        wants pandoc_docx_ms && record pandoc_docx_ms $i \
            "$(bench_value "$b" bench_CompileBench 'BM_PandocDOCXOfTheSameText' real_time)"
        wants rtf_1000_ms && record rtf_1000_ms $i \
            "$(bench_value "$b" bench_CompileScalingBench 'BM_CompileItemsWithNotes/1000/0/' ms_per_1000_items)"
        wants rtf_20000_ms && record rtf_20000_ms $i \
            "$(bench_value "$b" bench_CompileScalingBench 'BM_CompileItemsWithNotes/20000/0/' ms_per_1000_items)"
        wants open_20000_ms && record open_20000_ms $i \
            "$(bench_value "$b" bench_ProjectOpenBench 'BM_OpenLargeProject/200/' real_time PLM_BENCH_HOME="$work/projects")"
        wants keystroke_ms && record keystroke_ms $i \
            "$(bench_value "$b" bench_EditorKeystrokeBench 'BM_KeystrokeInJoinedTextOf200000Words' real_time)"
        wants docx_import_ms && record docx_import_ms $i \
            "$(bench_value "$b" bench_DocxReaderBench 'BM_DocxReader200kWords500Footnotes' real_time)"
        wants format_editor_ms && record format_editor_ms $i \
            "$(bench_value "$b" bench_CompileFormatEditorBench 'BM_FormatEditorLoadsATwelveLayoutFormat' real_time)"
    done
done

echo
echo "base $base_revision against the work tree, cores $cores, medians of $runs alternated runs"
python3 - "$work/figures" $figures <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    figure, build, value, load = line.split()
    entry = rows.setdefault(figure, {"base": [], "tree": [], "loads": []})
    entry["loads"].append(float(load))
    if value != "failed":
        entry[build].append(float(value))
med = lambda v: statistics.median(v) if v else float("nan")
print(f"{'figure':<18}{'base':>12}{'tree':>12}{'tree/base':>11}   load (1 min)")
result = {}
for figure in sys.argv[2:]:
    if figure not in rows:
        continue
    e = rows[figure]
    b, t = med(e["base"]), med(e["tree"])
    result[figure] = (b, t)
    shown = lambda v: f"{v:>12.0f}" if v >= 1000 else f"{v:>12.4g}"
    print(f"{figure:<18}{shown(b)}{shown(t)}{t / b:>11.3f}   {min(e['loads']):.1f}-{max(e['loads']):.1f}"
          f"   ({len(e['base'])}/{len(e['tree'])} runs)")
for own, pandoc in (("epub_ms", "pandoc_epub3_ms"), ("docx_ms", "pandoc_docx_ms")):
    if own in result and pandoc in result:
        p = med(rows[pandoc]["base"] + rows[pandoc]["tree"])
        print(f"{'pandoc/' + own:<18}{p / result[own][0]:>12.2f}{p / result[own][1]:>12.2f}   (times ahead of pandoc's {p:.0f} ms)")
if "rtf_1000_ms" in result and "rtf_20000_ms" in result:
    b = result["rtf_20000_ms"][0] / result["rtf_1000_ms"][0]
    t = result["rtf_20000_ms"][1] / result["rtf_1000_ms"][1]
    print(f"{'rtf_growth':<18}{b:>12.3f}{t:>12.3f}{t / b:>11.3f}")
PY
