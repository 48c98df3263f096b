#!/bin/bash
# The benchmarks of two builds side by side on one collection, for telling a change's cost from
# the machine's noise: the runs alternate between the builds (A B, B A, A B, ...), so a busy
# machine weighs on both alike. Each run's figures go to a file; the table gives, per figure, the
# median, minimum and maximum of each build and the median of the rounds' ratios B / A. The tests
# never run it.
#
#   bench/compare.sh [--rounds N] [--out FILE] A_BIN B_BIN [COLLECTION [COUNT]]
#       Find (bench_find, median of 3 searches a run), the open and the save (bench_document),
#       the first click on each column header (bench_list, in the list window) and each export
#       (bench_export) on COLLECTION (default /tmp/coins100k.tam, written with COUNT coins,
#       default 100000, when missing), N rounds (default 5).
#   bench/compare.sh --find-peak [--rounds N] [--out FILE] A_BIN B_BIN COLLECTION [COUNT]
#       The peak resident size of bench_find on COLLECTION (say a million coins), as
#       /usr/bin/time -v gives it for the program itself (inside xvfb-run, not around it).
#
# A_BIN and B_BIN are the bin folders of two Release builds with the benchmarks, e.g.
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVR_BUILD_TESTS=OFF
#   cmake --build build-bench --target bench_find bench_list bench_export bench_document
# (the same in a worktree of the older commit). Needs xvfb-run, /usr/bin/time and python3.
set -euo pipefail

rounds=5
out=
peak=0
while [ $# -gt 0 ]; do
    case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --find-peak) peak=1; shift ;;
    *) break ;;
    esac
done
if [ $# -lt 2 ] || { [ $peak = 1 ] && [ $# -lt 3 ]; }; then
    sed -n '8,16p' "$0" >&2
    exit 2
fi
a_bin=$1
b_bin=$2
collection=${3:-/tmp/coins100k.tam}
count=${4:-100000}
out=${out:-$(mktemp /tmp/bench-compare.XXXXXX)}
: >"$out"
# the collection is written once, by the first build, before any run is timed
if [ ! -e "$collection" ]; then
    "$a_bin/bench_document" --runs 1 --actions open "$collection" "$count" >/dev/null 2>&1
fi

display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

# Lines "figure<TAB>value" of one build's run, from the programs' own tables.
run_find() {
    display "$1/bench_find" "$collection" --runs 3 2>/dev/null |
        awk '/find, press to results painted/ { print "find: press to results painted, ms\t" $(NF-1) }
             /find, processor time/ { print "find: processor time, ms\t" $(NF-1) }
             /^  results/ { print "find: results\t" $NF }'
}
run_document() {
    "$1/bench_document" --runs 1 --actions open,save "$collection" "$count" 2>/dev/null |
        awk '$2 == "open" || $2 == "save" { print $2 ": time, s\t" $3; print $2 ": processor time, s\t" $5;
                                            print $2 ": peak, MiB\t" $6 }'
}
run_list() {
    display "$1/bench_list" "$collection" "$count" 1 2>/dev/null |
        awk '/^--- in the list window/ { window = 1 }
             window && /^first click on/ { sum += $(NF-1); if ($4 == "Comments") print "header click: Comments, ms\t" $(NF-1) }
             window && /^slowest:/ { print "header click: slowest column, ms\t" $(NF-1) }
             END { print "header click: all columns together, ms\t" sum }'
}
run_export() {
    "$1/bench_export" --runs 1 "$collection" "$count" 2>/dev/null |
        awk '$1 ~ /^[0-9]+$/ { print "export " $2 ": whole run, s\t" $3; print "export " $2 ": export alone, s\t" $5 }'
}
run_peak() {
    display /usr/bin/time -v "$1/bench_find" "$collection" --runs 3 2>&1 |
        awk '/Maximum resident set size/ { print "find: peak resident size, KiB\t" $NF }
             /find, press to results painted/ { print "find: press to results painted, ms\t" $(NF-1) }'
}

for ((round = 1; round <= rounds; round++)); do
    # A B, then B A: neither build always runs right after the other
    order="A B"
    [ $((round % 2)) = 0 ] && order="B A"
    for build in $order; do
        bin=$a_bin
        [ $build = B ] && bin=$b_bin
        if [ $peak = 1 ]; then
            run_peak "$bin"
        else
            run_find "$bin"
            run_document "$bin"
            run_list "$bin"
            run_export "$bin"
        fi | sed "s/^/$round\t$build\t/" | tee -a "$out"
    done
done >&2

echo "A: $a_bin"
echo "B: $b_bin"
echo "$rounds rounds on $collection, A and B alternating; every run: $out"
python3 - "$out" <<'EOF'
import statistics, sys
figures = {}
for line in open(sys.argv[1]):
    round_, build, figure, value = line.rstrip("\n").split("\t")
    figures.setdefault(figure, {}).setdefault(build, {})[round_] = float(value)
def shown(value):
    return f"{value:.0f}" if abs(value) >= 1000 else f"{value:.4g}"
print(f"{'figure':40} {'A median':>10} {'A min':>9} {'A max':>9} {'B median':>10} {'B min':>9} {'B max':>9} {'B/A':>6}")
for figure, builds in figures.items():
    row = f"{figure:40}"
    for build in "AB":
        values = list(builds.get(build, {}).values())
        if values:
            row += f" {shown(statistics.median(values)):>10} {shown(min(values)):>9} {shown(max(values)):>9}"
        else:
            row += f" {'-':>10} {'-':>9} {'-':>9}"
    # the median of the ratios of the runs of one round, which ran one after the other
    a, b = builds.get("A", {}), builds.get("B", {})
    ratios = [b[r] / a[r] for r in a if r in b and a[r]]
    print(row + (f" {statistics.median(ratios):6.3f}" if ratios else f" {'-':>6}"))
EOF
