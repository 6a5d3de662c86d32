# Shared by the tools: installs what the build needs and sets up Wine on Xvfb.
# Sourced, not run.

TARVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TARVEL_BUILD=${TARVEL_BUILD:-$TARVEL_ROOT/build}

TARVEL_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev mingw-w64-tools cmake make wine wine64 xvfb xauth
locales fonts-noto-cjk googletest libboost1.81-dev imagemagick xdotool x11-utils manpages-ja clang-format-14"

# The formatter of the C++ sources; another version lays out some lines differently.
TARVEL_CLANG_FORMAT=clang-format-14

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are missing (the given ones, or all the build needs); no apt
# call when all are present.
ensure_packages() {
    local missing=""
    for package in ${*:-$TARVEL_PACKAGES}; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing="$missing $package"
        fi
    done
    if [ -n "$missing" ]; then
        echo "installing:$missing"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
    fi
}

# Wine behaves as Japanese Windows (code page 932) only under a Japanese locale.
ensure_locale() {
    if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
        as_root sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen
        grep -q '^ja_JP.UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
        as_root locale-gen
    fi
}

# The C++ sources and headers that .clang-format lays out, NUL-separated and relative to the
# root: all of the tree but .git and the build folders. The generated tables (.inc) stay as
# their generator writes them.
list_sources() {
    local build=""
    case "$TARVEL_BUILD" in
        "$TARVEL_ROOT"/*) build="./${TARVEL_BUILD#"$TARVEL_ROOT"/}" ;;
    esac
    (cd "$TARVEL_ROOT" &&
        find . \( -path ./.git -o -path './build*' -o -path "${build:-./.git}" \) -prune -o -type f \
            \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' -o -name '*.inl' \) -printf '%P\0' |
        LC_ALL=C sort -z)
}

configure_and_build() {
    cmake -S "$TARVEL_ROOT" -B "$TARVEL_BUILD" \
        -DCMAKE_TOOLCHAIN_FILE="$TARVEL_ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$TARVEL_BUILD" -j "${TARVEL_JOBS:-$(nproc)}" "$@"
}

export_wine_environment() {
    export LANG=ja_JP.UTF-8
    export LC_ALL=ja_JP.UTF-8
    export WINEPREFIX="$TARVEL_BUILD/wineprefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No web engine here: keep Wine from offering to install one (and the .NET runtime).
    export WINEDLLOVERRIDES="mshtml=;mscoree="
}

# Windows faces the editor names that this machine lacks, mapped to the CJK fonts of
# fonts-noto-cjk so that layouts are stable.
substitute_fonts() {
    local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    local mono='Noto Sans Mono CJK JP'
    local proportional='Noto Sans CJK JP'
    for face in 'ＭＳ ゴシック' 'MS Gothic' 'ＭＳ 明朝' 'MS Mincho'; do
        wine reg add "$key" /v "$face" /t REG_SZ /d "$mono" /f >/dev/null
    done
    for face in 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS UI Gothic' 'Meiryo UI' 'Meiryo' 'メイリオ' 'ＭＳ Ｐ明朝'; do
        wine reg add "$key" /v "$face" /t REG_SZ /d "$proportional" /f >/dev/null
    done
}

# What a ready prefix holds in .tarvel-ready; a prefix made by an older setup holds another (or
# nothing) and is made again. Raise it whenever ensure_wine_prefix changes what it sets.
TARVEL_PREFIX_VERSION=2

# A Wine prefix inside the build folder, made once.
ensure_wine_prefix() {
    if [ "$(cat "$WINEPREFIX/.tarvel-ready" 2>/dev/null)" = "$TARVEL_PREFIX_VERSION" ]; then
        return
    fi
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    # Without a window manager every window close waits for one unless Wine manages nothing.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
    # A program that crashes (a test's plug-in does so on purpose) ends with its exception code
    # instead of waiting behind Wine's crash dialog; the debugger only writes its report.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    substitute_fonts
    wineserver -w
    echo "$TARVEL_PREFIX_VERSION" > "$WINEPREFIX/.tarvel-ready"
}

TARVEL_XVFB_PID=""

# Starts Xvfb on a free display unless one is given.
start_display() {
    if [ -n "${DISPLAY:-}" ] && [ -z "${TARVEL_FORCE_XVFB:-}" ]; then
        return
    fi
    local displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    TARVEL_XVFB_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$displayfile" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$displayfile")"
    rm -f "$displayfile"
}

stop_display() {
    if [ -n "$TARVEL_XVFB_PID" ]; then
        kill "$TARVEL_XVFB_PID" 2>/dev/null || true
        wait "$TARVEL_XVFB_PID" 2>/dev/null || true
        TARVEL_XVFB_PID=""
    fi
}

# One persistent wine server for the whole run (each later Wine start then costs ~0.1 s).
# Wine's own service processes are started here, away from CTest: started by the first
# test they would inherit its output pipes and keep CTest waiting for them to close.
start_wineserver() {
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

stop_wineserver() {
    wineserver -k 2>/dev/null || true
}

# Faults that the tests cannot make from inside Wine: a small volume that a test fills up and a
# volume mounted read-only, both tmpfs under the build folder. Only root mounts them (never
# through a password prompt); where mounting is not allowed the variables stay unset and the
# tests that need them skip.
TARVEL_FAULTS="$TARVEL_BUILD/faults"

release_fault_volumes() {
    [ "$(id -u)" -eq 0 ] || return 0
    for volume in "$TARVEL_FAULTS/small" "$TARVEL_FAULTS/readonly"; do
        if mountpoint -q "$volume" 2>/dev/null; then
            umount "$volume" 2>/dev/null || umount -l "$volume" 2>/dev/null || true
        fi
    done
}

prepare_fault_volumes() {
    [ "$(id -u)" -eq 0 ] || return 0
    mkdir -p "$TARVEL_FAULTS/small" "$TARVEL_FAULTS/readonly"
    if mountpoint -q "$TARVEL_FAULTS/small" ||
        mount -t tmpfs -o size=1m,mode=0777 tarvel-small "$TARVEL_FAULTS/small" 2>/dev/null; then
        export TARVEL_SMALL_VOLUME="$TARVEL_FAULTS/small"
    fi
    if ! mountpoint -q "$TARVEL_FAULTS/readonly" &&
        mount -t tmpfs -o size=1m,mode=0777 tarvel-readonly "$TARVEL_FAULTS/readonly" 2>/dev/null; then
        printf 'old\r\n' > "$TARVEL_FAULTS/readonly/既存.txt"
        mount -o remount,ro "$TARVEL_FAULTS/readonly" 2>/dev/null || umount "$TARVEL_FAULTS/readonly" || true
    fi
    if mountpoint -q "$TARVEL_FAULTS/readonly"; then
        export TARVEL_READONLY_VOLUME="$TARVEL_FAULTS/readonly"
    fi
}
