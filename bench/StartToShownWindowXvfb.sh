#!/bin/sh
# The program started on a project of 5,000 items (50 chapters of 99 scenes, bench_ProjectWindowBench's) until
# its window is shown, under Xvfb: the wall time from the start of the process to the line "Shown: …" that
# --quit-after-launch prints once the launch has shown its windows (the close that follows is left out).
# The whole start is in it: loading the program, the application object, the default preferences, the
# project's open, the window made, laid out and painted. Target: under 200 ms.
# Each build given is started in turn, `runs` times over, on a fresh copy of the same project (a launch saves
# the window's state into it); pass the builds to compare in one run, e.g. the build before a change beside
# the build after it. Prints each launch's figure with the machine's load, then the median of each build.
# Figures (Release, cores 13-14 shared with another benchmark, load 14-16, median of 5 launches each, the builds
# in turn): 336 ms before, 296 ms at bec5e4fd (which drew no theme icons), 275 ms (min 256) with the
# spelling dictionary read on a worker, theme images drawing their larger sizes when needed, the artwork read
# once and the binder's open folders restored without rebuilding its rows. With the check for stray files of
# a large package run after the window instead of waiting for the listing of its item folders (30-90 ms),
# on a quieter machine (cores 13-14, load 3.3-3.4, median of 5): 279 ms before, 216 ms (min 210). Target
# missed. Of the main thread's time now: the project's read (about a sixth), the window's views (the two
# editor panes and their hidden corkboard, outliner and filter bar, the inspector's panes, the toolbar; a
# third), loading the program and Qt (a tenth).
# With the panes' corkboard and outliner made when first shown, the inspector's bookmarks pane when its page
# first shows, the filter field's style icon when the bar first shows and the targets panel's first count of
# the draft after the window (together about a seventh of the main thread's work before the window): median of 5
# beside main in the same run, 202 ms (min 194) against 228 ms (min 212) at load 10-11.6; 328 against 346 ms at
# load 12.5-16.4; median of 7 at load 15-16.6, 299 against 325 ms; median of 9 at load 9.5-10, 269 (min 221)
# against 323 ms (min 262). The launches of one build spread by 100 ms and more at such loads. Of what is left:
# both panes' text editors (the screenplay helper and its element menus are a third of them), the header bars,
# the corkboard footers' buttons, the toolbar, the collections sidebar's style icons (QCommonStyle::standardIcon
# decodes every size of a built-in icon, some 4 ms each), the default preferences and the project's read; icon
# drawing at twice the pixels for every button (drawn when a screen first asks for it would save its share).
# With button, toolbar and style icons drawn at each scale when a screen first asks for them (nothing is painted
# before the "Shown:" line, so a window's icons now draw after it), named theme images drawing their smallest size
# when needed too, font families answered from one list, the image readers loaded on a worker while the project is
# read and the spelling dictionary read at a lower priority than the main thread (on two cores it took half of
# them during the read): three runs of 5 launches each beside main, cores 9-10, load 6-10: 182 / 173 / 173 ms
# (min 161) against 209 / 200 / 197 ms (min 186). Target met. Of the main thread's time left: the project's read
# (a fifth), the application object and the default preferences' first font (a tenth), the inspector's panes and
# both panes' text editors with the screenplay helper's element menus.
# Usage: bench/StartToShownWindowXvfb.sh [runs, default 5] [build folders, default build-release]
# CORES (e.g. "13,14") pins every launch to those cores; LOCK names a file to hold with flock while launching.
set -eu
runs=${1:-5}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- build-release
builds=""
for folder in "$@"; do
    builds="$builds $(cd "$folder" && pwd)"
done
first=${builds# }
first=${first%% *}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work/home"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Plumener"
# A writer's settings (bench/WriterSettings.plist): the welcome panel of a first launch was answered.
cp "$(dirname "$0")/WriterSettings.plist" "$XDG_CONFIG_HOME/Plumener/UserDefaults.plist"

# The project written, opened and closed once by the window benchmark (its first opening writes the search
# strings, its close the window's state with the chapters expanded), so that every launch opens it as a
# writer left it.
PLM_BENCH_HOME="$work/projects" QT_QPA_PLATFORM=offscreen "$first/bin/bench_ProjectWindowBench" \
    --benchmark_filter='BM_OpenProjectToShownWindow' >/dev/null 2>&1
[ -d "$work/projects/Window.plum" ] || { echo "the project was not written" >&2; exit 1; }

pin=""
[ -n "${CORES:-}" ] && pin="taskset -c $CORES"
export work pin

# One launch of the build in $1, run inside the X server's session: milliseconds from the start of the
# process to its "Shown:" line (nothing when none came).
cat >"$work/launch.sh" <<'LAUNCH'
rm -rf "$work/copy" && mkdir -p "$work/copy" && cp -a "$work/projects/Window.plum" "$work/copy/"
start=$(date +%s%N)
# shellcheck disable=SC2086
$pin "$1/bin/Plumener" --quit-after-launch --separate-instance "$work/copy/Window.plum" 2>/dev/null |
    while IFS= read -r line; do
        case $line in Shown:*) echo $((($(date +%s%N) - start) / 1000000)) ;; esac
    done
LAUNCH

for round in $(seq "$runs"); do
    for build in $builds; do
        load=$(cut -d' ' -f1-3 /proc/loadavg)
        if [ -n "${LOCK:-}" ]; then
            shown=$(flock "$LOCK" xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb \
                sh "$work/launch.sh" "$build" 2>/dev/null || true)
        else
            shown=$(xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb \
                sh "$work/launch.sh" "$build" 2>/dev/null || true)
        fi
        echo "$build round $round: ${shown:-no window} ms (load $load)" | tee -a "$work/figures"
    done
done
for build in $builds; do
    grep "^$build round" "$work/figures" | awk '{print $4}' | grep -v '^no$' | sort -n |
        awk -v b="$build" '{v[NR] = $1} END {if (NR) printf "%s: median %d ms (min %d, max %d, %d launches)\n", b, v[int((NR + 1) / 2)], v[1], v[NR], NR}'
done
