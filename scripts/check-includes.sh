#!/usr/bin/env bash
# Fails when a file includes a header of a higher folder. Folders, lowest first: engine, core
# (its binding kit, then the Lua host, then core's exports), resources, net, platform, ui, audio,
# effects, battle, app; a subsystem's lua/ folder sits above its implementation. tools/ stands
# apart: nothing of the client includes the packer. tests/ and bench/ may include anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

git ls-files -- '*.h' '*.cpp' '*.inl' | grep -vE '^(tests|bench)/' |
    xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' |
    awk '
    function rank(path,    folder) {
        if (path ~ /^engine\//) return 0
        if (path ~ /^core\/lua\/bind\//) return 11
        if (path ~ /^core\/lua\/export\//) return 13
        if (path ~ /^core\/lua\//) return 12
        if (path ~ /^core\//) return 10
        if (path ~ /^tools\//) return 100
        folder = path
        sub(/\/.*/, "", folder)
        if (!(folder in level)) return -1
        return level[folder] + (path ~ ("^" folder "/lua/") ? 5 : 0)
    }
    BEGIN {
        split("resources net platform ui audio effects battle app", order, " ")
        for (i = 1; i in order; ++i) level[order[i]] = 10 * (i + 1)
        bad = 0
    }
    {
        split($0, parts, ":")
        file = parts[1]
        line = parts[2]
        header = $0
        sub(/^[^"]*"/, "", header)
        sub(/".*$/, "", header)
        from = rank(file)
        to = rank(header)
        if (from < 0 || to < 0 || to <= from) next
        printf "%s:%s includes %s, a header of a higher folder\n", file, line, header
        bad = 1
    }
    END { exit bad }
    ' || { echo "wrong-way includes: a lower folder reaches a higher one through a hook that app/ fills in" >&2; exit 1; }
echo "includes point downward only"
