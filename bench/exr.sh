# Reading an EXR G-buffer may take 1.5 times the library's own time, and 1.5 times the memory of the finished planes.
# Importing all its layers may take twice the library's time.
cd "$root/build/windows/bench"
trap 'rm -f exr_bench.exr exr_bench.peak' EXIT
"$root/tools/wine-session" bash -euo pipefail <<'SCRIPT'
for compression in zip none; do
    wine exr_bench.exe "write-$compression" exr_bench.exr </dev/null
    for round in 1 2 3; do
        for reader in library gbuffer import import-kept; do
            seconds=$(command time -f %M -o exr_bench.peak wine exr_bench.exe $reader exr_bench.exr </dev/null)
            echo "$reader $seconds $(cat exr_bench.peak)"
        done
    done | awk -v compression=$compression -v planes=$((3840 * 2160 * 40 * 2 / 1024)) '
        !($1 in best) || $2 < best[$1] { best[$1] = $2 }
        $1 == "gbuffer" && $3 > peak { peak = $3 }
        END {
            printf "%-4s  %.2f s, %.2f x the library (%.2f s); peak %d MiB, %.2f x the planes\n", compression,
                best["gbuffer"], best["gbuffer"] / best["library"], best["library"], peak / 1024, peak / planes
            printf "      import %.2f s, %.2f x the library; with a host that keeps every layer %.2f s, %.2f x\n",
                best["import"], best["import"] / best["library"],
                best["import-kept"], best["import-kept"] / best["library"]
        }'
done
SCRIPT
