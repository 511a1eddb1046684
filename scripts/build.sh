# Shared by ./run, ./test, ./bench and the scripts, which set $root to the checkout before they read this file.

# packages_of SECTION...: the packages that packages.txt lists under those sections, one a line.
packages_of() {
    awk -v wanted=" $* " '
        {sub(/#.*/, "")}
        /^\[.*\]$/ {section = substr($0, 2, length($0) - 2); next}
        NF && index(wanted, " " section " ") {print $1}' "$root/packages.txt" | sort -u
}

# install_missing_packages SECTION...: installs those of the sections' packages that are missing.
install_missing_packages() {
    local missing=() package section sudo=()
    for section in "$@"; do
        if ! grep -qx "\[$section\]" "$root/packages.txt"; then
            echo "packages.txt has no section [$section]" >&2
            return 1
        fi
    done
    for package in $(packages_of "$@"); do
        [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing, and installing them needs root: ${missing[*]}" >&2
            echo "As root: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...], once the caller has installed what it needs. What the build prints goes to standard error,
# which keeps the callers' own output clean.
build() {
    local preset=$1
    shift
    (cd "$root" && cmake --preset "$preset" --log-level=WARNING >/dev/null &&
        cmake --build --preset "$preset" ${1:+--target "$@"}) >&2
}
