#!/usr/bin/env bash
# Installs the build into a folder of its own and checks what a desktop starts: each desktop entry is valid, names an
# installed program and icon, and its launcher starts the program, without arguments, in the user's working folder.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$stage/usr" >/dev/null
[[ -f $stage/usr/lib/udev/rules.d/60-varo2-cable.rules ]] || fail "the cable's udev rule is not installed"
entries=("$stage"/usr/share/applications/*.desktop)
[[ -f ${entries[0]} ]] || fail "no desktop entry is installed"

# Each program is swapped for one that tells where it was started, and with how many arguments.
for program in "$stage"/usr/bin/varo2 "$stage"/usr/bin/varo_jex; do
    [[ -e $program ]] && printf '#!/bin/sh\necho "$(pwd) $#"\n' >"$program"
done

# The launcher is reached as a desktop reaches it: through the search path, from somewhere else.
export PATH="$stage/usr/bin:$PATH"
cd /
for entry in "${entries[@]}"; do
    desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    program=$(sed -n 's/^TryExec=//p' "$entry")
    [[ -x $stage/usr/bin/$program ]] || fail "$entry names $program, which is not installed"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [[ -f $stage/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "$entry names the icon $icon, which is not installed"
    read -ra command < <(sed -n 's/^Exec=//p' "$entry")

    for data_home in "" "$stage/data"; do
        folder=${data_home:-$stage/home/.local/share}/varo2
        started=$(HOME="$stage/home" XDG_DATA_HOME="$data_home" "${command[@]}")
        [[ $started == "$folder 0" ]] || fail "$entry started '$started', not '$folder 0'"
    done
done

# The launcher starts only the programs of this installation.
if varo2-start ../../../bin/sh 2>/dev/null; then
    fail "the launcher started a program that is not its own"
fi
echo "${#entries[@]} desktop entries start their programs in the working folder"
