# Reading and writing the host's pixels, with every stage off, beside the time that the host takes to serve them.
"$root/tools/wine-session" wine "$root/build/windows/bench/planes_bench.exe" </dev/null | cat
