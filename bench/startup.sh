# The SDK's start-up, which may take 50 ms beyond the calibration of the time-stamp counter.
"$root/tools/wine-session" wine "$root/build/windows/bench/startup_bench.exe"
