# The ray-tracing tree beside Embree, natively. Its build may take 10 times as long, and its rays 4 times.
(cd "$root" && cmake --preset release --log-level=WARNING >/dev/null)
compile release bvh_bench
"$root/build/release/bench/bvh_bench"
