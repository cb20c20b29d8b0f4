# Shared by run.sh, test.sh and .ci/run, which source it from the project's root.

# How many jobs to build, bake and test with: CMAKE_BUILD_PARALLEL_LEVEL, which cmake --build and the baker
# also take, or else one for each core.
parallel_level() {
    echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(getconf _NPROCESSORS_ONLN)}"
}

# Prints the packages in the given sections of packages.txt.
packages_of() {
    awk -v wanted=" $* " '
        /^\[/ { listed = index(wanted, " " substr($0, 2, length($0) - 2) " "); next }
        listed && /^[a-z]/ { print $1 }' packages.txt
}

# Installs whichever of those packages are missing. On a system without apt it only lists them.
install_packages() {
    local wanted missing sudo=()
    mapfile -t wanted < <(packages_of "$@")

    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "Plinkaroo needs what Debian 12 calls: ${wanted[*]}" >&2
        return
    fi

    mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted[@]}" | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort -u))
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    if ! "${sudo[@]}" apt-get update -qq || ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "Could not install them; trying to build all the same." >&2
    fi
}

# Configures build/, unless it is configured already and has each of the given NAME=VALUE settings.
configure() {
    local setting current=true
    [[ -f build/build.ninja ]] || current=false
    for setting in "$@"; do
        grep -qsx "${setting%%=*}:[A-Z]*=${setting#*=}" build/CMakeCache.txt || current=false
    done
    $current || cmake --preset default "${@/#/-D}"
}
