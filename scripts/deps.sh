# Sourced by run.sh and test.sh: installs the Debian packages Orlo needs,
# only those missing, so a second run costs a dpkg query and nothing more.

ORLO_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev qt6-base-dev fonts-dejavu-core)
ORLO_TEST_PACKAGES=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev ngircd inspircd)

orlo_missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || echo "$pkg"
    done
}

orlo_install_packages() {
    local missing
    missing=$(orlo_missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: $missing"
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
