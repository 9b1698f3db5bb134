# The keyed stream beside a plain read, on a file of 1 GiB in the system's cache.
cd "$root/build/windows/bench"
"$root/tools/wine-session" wine stream_bench.exe stream_bench.tmp
