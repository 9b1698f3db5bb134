# The filter's dialog, which has 50 ms to repaint its preview after a slider has moved.
"$root/tools/wine-session" wine "$root/build/windows/bench/preview_bench.exe"
