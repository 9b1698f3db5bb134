# A whole run of the filter, the host's copying included, may take 2.5 times as long as the pipeline alone.
"$root/tools/wine-session" wine "$root/build/windows/bench/filter_bench.exe" </dev/null | cat
