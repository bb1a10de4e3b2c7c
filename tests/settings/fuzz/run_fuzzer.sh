#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the data file fuzzer for a fixed time from the checked-in seeds. New corpus entries and crash
# artifacts are written only under the scratch folder, which is emptied first; the seeds are read.
# Usage: run_fuzzer.sh FUZZER SEED_DIR SCRATCH_DIR [SECONDS]
set -euo pipefail
fuzzer=$1
seeds=$2
scratch=$3
seconds=${4:-30}

rm -rf "$scratch"
mkdir -p "$scratch/corpus" "$scratch/artifacts"
# libFuzzer writes new inputs into the first folder only. A 2 s limit per input of up to 64 KiB
# catches any reading that is worse than linear in the bytes read.
exec "$fuzzer" "$scratch/corpus" "$seeds" \
    -max_total_time="$seconds" -timeout=2 -max_len=65536 -rss_limit_mb=1024 \
    -artifact_prefix="$scratch/artifacts/" -print_final_stats=1
