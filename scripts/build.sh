# Shared by ./run, ./test and ./bench, which set $root to the checkout before they read this file.

install_missing_packages() {
    local missing=() package sudo=()
    for package in $(sed 's/#.*//' "$root/packages.txt"); do
        [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]. What the build prints goes to standard error, which keeps the callers' own output clean.
build() {
    local preset=$1
    shift
    install_missing_packages
    (cd "$root" && cmake --preset "$preset" --log-level=WARNING >/dev/null &&
        cmake --build --preset "$preset" ${1:+--target "$@"}) >&2
}
