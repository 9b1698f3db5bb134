# The pipeline of the Windows build beside OpenCV, pfstmo and SciPy. Debian's own Python has the peers.
"$root/tools/wine-session" /usr/bin/python3 "$root/bench/pipeline.py" "$root/build/windows/bench/pipeline_bench.exe"
